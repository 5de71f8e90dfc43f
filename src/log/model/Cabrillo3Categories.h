#pragma once

#include "LogLineList.h"

#include <array>
#include <string>
#include <string_view>

namespace zelvik {

// The nine category lines a Cabrillo 3.0 log gives, each with the values the format allows (the bands
// those of the log), in the order they are written and offered. The last three are for the contests that
// ask for them: they may stay without a value, and a line without one is not written.
struct Cabrillo3CategoryList {
    std::string_view tag;
    std::array<std::string_view, 11> values; // empty ones end the list
    bool optional = false;
};

inline constexpr std::array<Cabrillo3CategoryList, 9> kCabrillo3CategoryLists{{
    {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
    {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "2M"}},
    {"CATEGORY-MODE", {"CW", "SSB", "FM", "RTTY", "DIGI", "MIXED"}},
    {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
    {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
    {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
    {"CATEGORY-STATION",
     {"FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED", "ROVER-UNLIMITED", "EXPEDITION", "HQ", "SCHOOL",
      "DISTRIBUTED", "EXPLORER"},
     true},
    {"CATEGORY-TIME", {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"}, true},
    {"CATEGORY-OVERLAY", {"CLASSIC", "ROOKIE", "TB-WIRES", "YOUTH", "NOVICE-TECH", "OVER-50"}, true},
}};

// One value of each list, in the lists' order.
using Cabrillo3Categories = std::array<std::string, kCabrillo3CategoryLists.size()>;

// The categories proposed for a log: a word of the header's free-text category that is a value of a
// list gives that list's value (the first such word wins); otherwise the band and the mode come from the
// QSO lines (one band or mode alone gives it, else ALL and MIXED) and the other lists take their usual
// value for one operator: SINGLE-OP, HIGH, NON-ASSISTED, ONE, and no station, time or overlay. So the
// category a Cabrillo 3.0 file gave is proposed again line by line.
Cabrillo3Categories proposedCabrillo3Categories(std::string_view category, const LogLineList& lines);

} // namespace zelvik
