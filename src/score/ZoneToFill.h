#pragma once

#include "CountryFile.h"

#include <optional>
#include <string_view>

namespace zelvik {

struct ContestLog;

// The ITU zone to put into the empty received exchange of the call typed: the zone the country file gives
// the call as the score places it (an exact call, a prefix beside the call, a call area digit after it).
// Nothing for a call the file does not place, for a maritime or aeronautical mobile, and for a station
// the log already has as a headquarters station or an official (it sent letters): its exchange is not
// guessed.
std::optional<int> ituZoneToFill(const CountryFile& countries, const ContestLog& log, std::string_view call);

} // namespace zelvik
