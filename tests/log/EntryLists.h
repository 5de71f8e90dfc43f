#pragma once

#include "BandModeTables.h"

// The places of the bands and modes in the entry's lists, by their names, for the tests that set
// BandIndex and ModeIndex.
namespace zelvik::test::entry_lists {

inline constexpr int k160 = 0, k80 = 1, k40 = 2, k20 = 3, k15 = 4, k10 = 5, k2 = 6;
inline constexpr int kSsb = 0, kCw = 1, kFm = 2;

static_assert(kBands[k160].name == "160M" && kBands[k80].name == "80M" && kBands[k40].name == "40M" &&
              kBands[k20].name == "20M" && kBands[k15].name == "15M" && kBands[k10].name == "10M" &&
              kBands[k2].name == "2M");
static_assert(kModes[kSsb].name == "SSB" && kModes[kCw].name == "CW" && kModes[kFm].name == "FM");

} // namespace zelvik::test::entry_lists
