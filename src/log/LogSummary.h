#pragma once

#include "ContestLog.h"

#include <string>

namespace zelvik {

// The line under the log list: the number of QSOs, the QSOs per band and those of the last hour.
std::string logSummaryText(const ContestLog& log);

} // namespace zelvik
