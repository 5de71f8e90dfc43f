#include "ContestRules.h"

#include "TextRules.h"

#include <algorithm>

namespace zelvik {

namespace {
// The HF bands 160 m to 10 m and the modes CW and SSB; the program also logs 2 m and FM, which count in
// no contest here.
constexpr std::array<ContestRules, 1> kContestRules{{
    {"IARU-HF",
     {true, true, true, true, true, true, false},
     {true, true, false},
     readItuZoneExchange,
     iaruHfZoneSent,
     iaruHfPoints,
     iaruHfMultiplier},
}};
} // namespace

bool ContestRules::counts(int band, int mode) const {
    return bandAt(band) && modeAt(mode) && bands[std::size_t(band)] && modes[std::size_t(mode)];
}

const ContestRules* contestRulesFor(std::string_view contestName) {
    const std::string name = upperAscii(trimControl(contestName));
    const auto found = std::find_if(kContestRules.begin(), kContestRules.end(),
                                    [&](const ContestRules& rules) { return rules.name == name; });
    return found == kContestRules.end() ? nullptr : &*found;
}

} // namespace zelvik
