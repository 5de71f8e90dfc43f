#include "ContestRules.h"

#include "TextRules.h"

#include <algorithm>
#include <initializer_list>

namespace zelvik {

namespace {
constexpr std::array<bool, kBands.size()> bandsWhere(bool (*counts)(const Band&)) {
    std::array<bool, kBands.size()> bands{};
    for (std::size_t i = 0; i < kBands.size(); ++i)
        bands[i] = counts(kBands[i]);
    return bands;
}

constexpr std::array<bool, kModes.size()> modesOf(std::initializer_list<int> modes) {
    std::array<bool, kModes.size()> counted{};
    for (const int mode : modes)
        counted[static_cast<std::size_t>(mode)] = true;
    return counted;
}

// The HF bands 160 m to 10 m and the modes CW and SSB; the program also logs 2 m and FM, which count in
// no contest here.
constexpr std::array<ContestRules, 1> kContestRules{{
    {kIaruHfContest,
     bandsWhere([](const Band& band) { return band.hf; }),
     modesOf({kModeSsb, kModeCw}),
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
