#pragma once

#include <string_view>

namespace zelvik {

// Which part of a call names its country, as loggers read calls with slashes:
// - a maritime or aeronautical mobile (/MM, /AM) is in no country;
// - what only tells how the station works (/P, /M, /A, /B, /QRP, /QRPP, /LH) and a single digit (a call
//   area, SP9XYZ/1) are left out: the call before them counts;
// - of the two parts that remain (DL/SP9XYZ, SP9XYZ/DL, KH6/W1AW), the shorter is a prefix and names the
//   country; of two as long, the first. A third part is not read.
struct CallCountryPart {
    enum class Kind {
        Call,      // the part is a whole call: an exact call of the country file, else its prefix
        Prefix,    // the part is a prefix that names the country
        NoCountry, // maritime or aeronautical mobile
    };
    Kind kind;
    std::string_view part; // a view into the call; empty when no part remains

    bool operator==(const CallCountryPart&) const = default;
};

// The call as written, in capitals.
CallCountryPart countryPartOf(std::string_view call);

} // namespace zelvik
