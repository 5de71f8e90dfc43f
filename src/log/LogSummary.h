#pragma once

#include "ContestLog.h"

#include <string>

namespace zelvik {

// QSOs logged within the last 60 minutes before the newest logged time (the last line's), by the dates
// and times the lines hold. Lines whose date or time is no date or time are not counted.
int qsosInLastHour(const std::vector<std::string>& lines);

// The line under the log list: the number of QSOs, the QSOs per band and those of the last hour.
std::string logSummaryText(const ContestLog& log);

} // namespace zelvik
