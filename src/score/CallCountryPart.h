#pragma once

#include <cstddef>
#include <string_view>

namespace zelvik {

// Which part of a call names its country, as loggers read calls with slashes:
// - a maritime or aeronautical mobile (/MM, /AM) is in no country;
// - what only tells how the station works (/P, /M, /A, /B, /QRP, /QRPP, /LH) is left out, and so is a single
//   digit, which is kept apart as the call area the station works from (UA9ABC/3): the call before them
//   counts;
// - of the two parts that remain (DL/SP9XYZ, SP9XYZ/DL, KH6/W1AW, W1ABC/YOTA), the shorter may be a prefix
//   that names the country, the other is the call; of two as long, the first may be the prefix. Whether
//   it is one only the country file can tell. A third part is not read.
struct CallCountryPart {
    enum class Kind {
        Call,      // the part is a whole call: an exact call of the country file, else its prefix
        Prefix,    // the part may be a prefix that names the country; if not, the call counts
        NoCountry, // maritime or aeronautical mobile
    };
    Kind kind;
    std::string_view part; // a view into the call; empty when no part remains
    // The whole call the station has at home: the part itself for a call, the other part beside a prefix.
    std::string_view call;
    // The call area digit written after the call; 0 for none.
    char area = 0;

    bool operator==(const CallCountryPart&) const = default;
};

// The call as written, in capitals.
CallCountryPart countryPartOf(std::string_view call);

// The call with its call area moved: its last digit becomes the area's (UA9ABC in area 3 is UA3ABC), as
// far as the buffer reaches. Empty for a call without a digit.
std::string_view callInArea(std::string_view call, char area, char* buffer, std::size_t size);

} // namespace zelvik
