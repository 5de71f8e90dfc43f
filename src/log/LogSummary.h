#pragma once

#include "ContestLog.h"

#include <string>

namespace zelvik {

// The line under the log list: the number of QSOs, those of the last hour and the QSOs per band.
std::string logSummaryText(const ContestLog& log);

} // namespace zelvik
