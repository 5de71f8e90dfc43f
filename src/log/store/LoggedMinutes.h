#pragma once

#include "LogLineList.h"
#include "QsoLineLayout.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace zelvik {

// Minutes since 1970 of a date and time; the date is taken as valid.
long long minutesSince1970(int year, int month, int day, int hour, int minute);

// How many QSO lines were logged in each minute, by the date and time the lines hold, kept beside the lines
// like the dupe index, so that the QSOs of the last hour are counted from at most sixty minutes whatever the
// length and the rate of the log. Lines without a valid date or time are not counted.
class LoggedMinutes {
public:
    LoggedMinutes() = default;
    LoggedMinutes(const LoggedMinutes&) = default;
    LoggedMinutes(LoggedMinutes&&) = default;

    // QSOs logged within the 60 minutes that end with the newest logged minute.
    int inLastHour() const;
    // QSOs logged within the 60 minutes that end with the given minute since 1970.
    int inHourEndingAt(long long minute) const;

    // A minute whose last QSO went is taken out, so equal counts are equal maps; the last line's minute
    // kept for the next line is no part of the counts.
    bool operator==(const LoggedMinutes& other) const { return m_qsos == other.m_qsos; }

private:
    // Counted as the lines change, by the store that changes them.
    friend class LogLineStore;
    // A whole log taken for another keeps its lines and their counts together.
    friend struct ContestLog;

    LoggedMinutes& operator=(const LoggedMinutes&) = default;
    LoggedMinutes& operator=(LoggedMinutes&&) = default;

    void add(std::string_view line);
    void remove(std::string_view line);
    void clear() { m_qsos.clear(); }

    // QSOs per minute since 1970.
    using Counts = std::map<long long, int>;

    // Where the minute stands, or the place before which it would go.
    Counts::iterator placeOf(long long minute);
    std::optional<long long> minuteOf(std::string_view line);

    Counts m_qsos;
    // The columns of the date and time, all a line's minute is read from.
    static constexpr LineColumns kStamp{columnsOf(LineField::Date).first, columnsOf(LineField::Time).last};

    // The date and time columns of the last line read and its minute: lines of one minute mostly stand
    // together, and their minute is worked out once. It starts as zeros, which give no minute either.
    std::array<char, kStamp.width()> m_lastStamp{};
    std::optional<long long> m_lastMinute;
};

} // namespace zelvik
