#pragma once

#include "BandModeTables.h"
#include "IaruHfRules.h"

#include <array>
#include <optional>
#include <string_view>

namespace zelvik {

// A contest's rules as the score counts them: a row of the table below. A contest is one more row, with a
// few functions of its own for what its exchange is and what a QSO scores.
struct ContestRules {
    std::string_view name;                 // as the header's contest name holds it
    std::array<bool, kBands.size()> bands; // the bands of the table that count
    std::array<bool, kModes.size()> modes;
    ReceivedExchange (*readExchange)(std::string_view exchange);
    // The own ITU zone a QSO line's sent exchange gives, 0 for none: the zone the station told the other
    // is the one its QSO is judged by.
    int (*zoneSent)(std::string_view exchangeSent);
    // The points of a QSO in the contest: the own place as its line gives it, the worked station's place
    // (nullptr for a maritime or aeronautical mobile) and a valid exchange; nothing when the points cannot be
    // told without the worked station's place.
    std::optional<int> (*points)(const CountryLocation& own, const CountryLocation* worked,
                                 const ReceivedExchange& exchange);
    MultiplierKey (*multiplier)(const ReceivedExchange& exchange);

    // Whether a QSO on the band and mode (indices of the tables, -1 for none) takes part.
    bool counts(int band, int mode) const;
};

// The rules of the header's contest name, read without the blanks at its ends and in capitals; nothing
// for a contest with no rules here, whose score counts its QSOs alone.
const ContestRules* contestRulesFor(std::string_view contestName);

} // namespace zelvik
