#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <string>

namespace zelvik {

// The line under the log list: the number of QSOs, those of the last hour and the QSOs per band, the
// band with the most QSOs first. The last hour ends at the clock's minute while the time is live, at the
// newest logged minute otherwise.
std::string logSummaryText(const ContestLog& log, const UtcMinute& now);
// Which end the last hour counts back from, for the line's tool tip (Windows-1250).
std::string lastHourBasis(const ContestLog& log);

} // namespace zelvik
