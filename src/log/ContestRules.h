#pragma once

#include "BandModeTables.h"
#include "IaruHfRules.h"

#include <array>
#include <string_view>

namespace zelvik {

// A contest's rules as the score counts them: a row of the table below. A contest is one more row, with a
// few functions of its own for what its exchange is and what a QSO scores.
struct ContestRules {
    std::string_view name;                 // as the header's contest name holds it
    std::array<bool, kBands.size()> bands; // the bands of the table that count
    std::array<bool, kModes.size()> modes;
    ReceivedExchange (*readExchange)(std::string_view exchange);
    // The points of a QSO in the contest: both locations are known and the exchange is valid.
    int (*points)(const CountryLocation& own, const CountryLocation& worked,
                  const ReceivedExchange& exchange);
    MultiplierKey (*multiplier)(const ReceivedExchange& exchange);

    // Whether a QSO on the band and mode (indices of the tables, -1 for none) takes part.
    bool counts(int band, int mode) const;
};

// The rules of the header's contest name, read without the blanks at its ends and in capitals; nothing
// for a contest with no rules here, whose score counts its QSOs alone.
const ContestRules* contestRulesFor(std::string_view contestName);

} // namespace zelvik
