/*
 * Counts QSO lines per minute in an ordered map, from the date and time columns of each line.
 * Adding and removing a line go the same way: its text gives a minute, the minute gives a place in
 * the map, and the count there goes up or down. A line must therefore be removed with the same
 * date and time it was added with. The hourly figures walk back from the end of the hour and stop
 * at the first minute outside it.
 */
#include "LoggedMinutes.h"

#include "QsoLineLayout.h"
#include "TextRules.h"

#include <chrono>
#include <cstring>
#include <iterator>
#include <optional>

namespace zelvik {

namespace {
constexpr long long kHourMinutes = 60;

// Empty text gives 0, not a failure; a sign or a blank is refused.
std::optional<int> digitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A date of the line has a dash after its year and after its month.
bool datePartsApart(std::string_view line) {
    return line[columnsOf(LinePart::Year).last] == '-' && line[columnsOf(LinePart::Month).last] == '-';
}

// Minutes since 1970 of the line's date and time.
std::optional<long long> loggedMinute(std::string_view line) {
    // The length is tested first because the dash test indexes the line without a check of its
    // own.
    if (line.size() < columnsOf(LineField::Time).last || !datePartsApart(line))
        return std::nullopt;
    const auto year = digitsValue(cutPart(line, LinePart::Year));
    const auto month = digitsValue(cutPart(line, LinePart::Month));
    const auto day = digitsValue(cutPart(line, LinePart::Day));
    const auto hour = digitsValue(cutPart(line, LinePart::Hour));
    const auto minute = digitsValue(cutPart(line, LinePart::Minute));
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month(unsigned(*month)),
                                           std::chrono::day(unsigned(*day))};
    // All digits may still name no day, such as 31 April.
    if (!date.ok())
        return std::nullopt;
    return minutesSince1970(*year, *month, *day, *hour, *minute);
}
} // namespace

// A line too short for the whole date and time has no minute.
std::optional<long long> LoggedMinutes::minuteOf(std::string_view line) {
    const std::string_view stamp = cutColumns(line, kStamp);
    // The comparison and copy below take the full width of the stamp, so a shorter one must not
    // reach them.
    if (stamp.size() < m_lastStamp.size())
        return std::nullopt;
    // A stamp that gave no minute is remembered too. The minute depends on these columns alone, so
    // the kept one stays right when lines are removed or the counts cleared.
    if (std::memcmp(stamp.data(), m_lastStamp.data(), m_lastStamp.size()) != 0) {
        std::memcpy(m_lastStamp.data(), stamp.data(), m_lastStamp.size());
        m_lastMinute = loggedMinute(line);
    }
    return m_lastMinute;
}

// Lines come mostly in the order of logging, so a minute is most often the newest one or a newer one, and
// its place is found without a search.
LoggedMinutes::Counts::iterator LoggedMinutes::placeOf(long long minute) {
    if (m_qsos.empty() || m_qsos.rbegin()->first < minute)
        return m_qsos.end();
    if (m_qsos.rbegin()->first == minute)
        return std::prev(m_qsos.end());
    return m_qsos.lower_bound(minute);
}

void LoggedMinutes::add(std::string_view line) {
    const auto minute = minuteOf(line);
    if (!minute)
        return;
    const auto at = placeOf(*minute);
    // The place may hold a later minute, so its key is checked before it is counted up.
    if (at != m_qsos.end() && at->first == *minute)
        ++at->second;
    else
        m_qsos.emplace_hint(at, *minute, 1);
}

void LoggedMinutes::remove(std::string_view line) {
    const auto minute = minuteOf(line);
    if (!minute)
        return;
    const auto at = placeOf(*minute);
    // An entry is dropped at zero because inLastHour takes the last key as the newest minute that
    // still has a QSO.
    if (at != m_qsos.end() && at->first == *minute && --at->second == 0)
        m_qsos.erase(at);
}

int LoggedMinutes::inLastHour() const {
    return m_qsos.empty() ? 0 : inHourEndingAt(m_qsos.rbegin()->first);
}

int LoggedMinutes::inHourEndingAt(long long minute) const {
    int count = 0;
    // Starts past the given minute, so later entries are left out. For minute 1000 it adds 1000
    // down to 941 and stops at 940 or earlier.
    for (auto it = m_qsos.upper_bound(minute); it != m_qsos.begin();) {
        --it;
        if (it->first <= minute - kHourMinutes)
            break;
        count += it->second;
    }
    return count;
}

long long minutesSince1970(int year, int month, int day, int hour, int minute) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // Whole days are turned into minutes first: 2 January 1970, 01:05 gives 1440 + 60 + 5 = 1505.
    return std::chrono::sys_days{date}.time_since_epoch().count() * 24 * 60 + hour * 60 + minute;
}

} // namespace zelvik
