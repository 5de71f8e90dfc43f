#include "LogSummary.h"

#include "BandModeTables.h"
#include "CorrectionMessages.h"
#include "TextRules.h"

#include <chrono>
#include <optional>

namespace zelvik {

namespace {
constexpr long long kHourMinutes = 60;

std::optional<int> digitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Minutes since 1970 of the line's date (columns 15-24) and time (26-29).
std::optional<long long> loggedMinute(std::string_view line) {
    if (line.size() < 29 || line[18] != '-' || line[21] != '-')
        return std::nullopt;
    const auto year = digitsValue(line.substr(14, 4));
    const auto month = digitsValue(line.substr(19, 2));
    const auto day = digitsValue(line.substr(22, 2));
    const auto hour = digitsValue(line.substr(25, 2));
    const auto minute = digitsValue(line.substr(27, 2));
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month(unsigned(*month)),
                                           std::chrono::day(unsigned(*day))};
    if (!date.ok())
        return std::nullopt;
    const long long days = std::chrono::sys_days{date}.time_since_epoch().count();
    return days * 24 * 60 + *hour * 60 + *minute;
}
} // namespace

// The lines are in the order of logging, so counting from the end stops at the first one older than the
// hour: the cost follows the rate, not the length of the log.
int qsosInLastHour(const std::vector<std::string>& lines) {
    std::optional<long long> newest;
    int count = 0;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const auto minute = loggedMinute(*it);
        if (!minute)
            continue;
        if (!newest)
            newest = minute;
        if (*minute <= *newest - kHourMinutes)
            break;
        ++count;
    }
    return count;
}

std::string logSummaryText(const ContestLog& log) {
    std::string text = msg::kSummaryQsos + std::to_string(log.LogLines.size());
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band)
        if (const int qsos = log.Worked.qsosOnBand(band))
            text += "   " + std::string(kBands[static_cast<std::size_t>(band)].name) + ": " +
                    std::to_string(qsos);
    if (const int unknown = log.Worked.qsosOnBand(-1))
        text += "   ?: " + std::to_string(unknown);
    return text + "   " + msg::kSummaryLastHour + std::to_string(qsosInLastHour(log.LogLines));
}

} // namespace zelvik
