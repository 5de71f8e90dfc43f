#include "LogSummary.h"

#include "BandModeTables.h"
#include "CorrectionMessages.h"

namespace zelvik {

// The rate comes right after the count: a line too long for its place loses bands at its end, not the
// figure an operator looks at most.
std::string logSummaryText(const ContestLog& log) {
    std::string text = msg::kSummaryQsos + std::to_string(log.LogLines.size()) + "   " +
                       msg::kSummaryLastHour + std::to_string(log.QsoMinutes.inLastHour());
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band)
        if (const int qsos = log.Worked.qsosOnBand(band))
            text += "   " + std::string(kBands[static_cast<std::size_t>(band)].name) + ": " +
                    std::to_string(qsos);
    if (const int unknown = log.Worked.qsosOnBand(-1))
        text += "   ?: " + std::to_string(unknown);
    return text;
}

} // namespace zelvik
