#include "LogSummary.h"

#include "BandModeTables.h"
#include "LoggedMinutes.h"
#include "Messages.h"

#include <algorithm>
#include <vector>

namespace zelvik {

// The rate comes right after the count, and the busiest bands next: a line too long for its place loses
// the quiet bands at its end, not the figures an operator looks at most.
std::string logSummaryText(const ContestLog& log, const UtcMinute& now) {
    const int lastHour = log.Entry.LiveTime
                             ? log.QsoMinutes.inHourEndingAt(minutesSince1970(
                                   now.date.year, now.date.month, now.date.day, now.hour, now.minute))
                             : log.QsoMinutes.inLastHour();
    std::string text = msg::kSummaryQsos + std::to_string(log.LogLines.size()) + "   " +
                       msg::kSummaryLastHour + std::to_string(lastHour);
    std::vector<int> bands;
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band)
        if (log.Worked.qsosOnBand(band))
            bands.push_back(band);
    std::stable_sort(bands.begin(), bands.end(),
                     [&](int a, int b) { return log.Worked.qsosOnBand(a) > log.Worked.qsosOnBand(b); });
    for (const int band : bands)
        text += "   " + std::string(kBands[static_cast<std::size_t>(band)].name) + ": " +
                std::to_string(log.Worked.qsosOnBand(band));
    if (const int unknown = log.Worked.qsosOnBand(-1))
        text += "   ?: " + std::to_string(unknown);
    return text;
}

std::string lastHourBasis(const ContestLog& log) {
    return log.Entry.LiveTime ? msg::kLastHourFromClock : msg::kLastHourFromLog;
}

} // namespace zelvik
