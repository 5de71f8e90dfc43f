/*
 * Keeps a sorted map from minute to number of QSOs, so that the QSOs of an hour are summed without
 * reading the lines again. A line's date and time columns become one minute number, which add,
 * remove and rebuild all use as the key. A line whose date or time can't be read is left out on
 * the way in and again on the way out.
 */
#include "LoggedMinutes.h"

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

// Minutes since 1970 of the line's date and time.
std::optional<long long> loggedMinute(std::string_view line) {
    // The minute's last digit is at index 28, so with 29 characters each substr below gets its
    // full width.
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
    // Turns away days that the calendar lacks, such as 2023-02-30.
    if (!date.ok())
        return std::nullopt;
    return minutesSince1970(*year, *month, *day, *hour, *minute);
}
} // namespace

void LoggedMinutes::add(std::string_view line) {
    if (const auto minute = loggedMinute(line))
        ++m_qsos[*minute];
}

void LoggedMinutes::remove(std::string_view line) {
    const auto minute = loggedMinute(line);
    if (!minute)
        return;
    const auto it = m_qsos.find(*minute);
    // A minute that falls to 0 leaves the map, because inLastHour takes the last key as the newest
    // minute that has a QSO.
    if (it != m_qsos.end() && --it->second == 0)
        m_qsos.erase(it);
}

// Lines are mostly in the order of logging, so each minute goes in at the end of the map.
void LoggedMinutes::rebuild(const LogLineList& lines) {
    m_qsos.clear();
    for (const std::string& line : lines)
        if (const auto minute = loggedMinute(line))
            ++m_qsos.try_emplace(m_qsos.end(), *minute, 0)->second;
}

int LoggedMinutes::inLastHour() const {
    // The hour ends at the newest logged minute, not at the present time.
    return m_qsos.empty() ? 0 : inHourEndingAt(m_qsos.rbegin()->first);
}

int LoggedMinutes::inHourEndingAt(long long minute) const {
    int count = 0;
    for (auto it = m_qsos.upper_bound(minute); it != m_qsos.begin();) {
        --it;
        // The hour is 60 minutes with its end included: for minute 600 it takes 541 to 600 and
        // stops at 540.
        if (it->first <= minute - kHourMinutes)
            break;
        count += it->second;
    }
    return count;
}

long long minutesSince1970(int year, int month, int day, int hour, int minute) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    return std::chrono::sys_days{date}.time_since_epoch().count() * 24 * 60 + hour * 60 + minute;
}

} // namespace zelvik
