/*
 * Cuts the system clock, which counts UTC, down to whole minutes and splits that single reading
 * into date and time, so the two agree across midnight.
 */
#include "WallClock.h"

#include <chrono>

namespace zelvik {

UtcMinute systemUtcMinute() {
    using namespace std::chrono;
    const auto now = floor<minutes>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<minutes> time{now - day};
    return {{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
             static_cast<int>(static_cast<unsigned>(date.day()))},
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count())};
}

} // namespace zelvik
