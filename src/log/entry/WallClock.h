#pragma once

namespace zelvik {

struct CalendarDate {
    int year;
    int month;
    int day;
};

// A UTC date and minute.
struct UtcMinute {
    CalendarDate date;
    int hour;
    int minute;
};

// The computer's clock in UTC.
UtcMinute systemUtcMinute();

// The date and time as the operations read them.
class WallClock {
public:
    virtual ~WallClock() = default;

    // Today's local date.
    virtual CalendarDate today() const = 0;
    virtual UtcMinute utcNow() const { return systemUtcMinute(); }
};

} // namespace zelvik
