#pragma once

#include "ContestLog.h"

#include <string>
#include <vector>

namespace zelvik {

// What the log says of the call being typed: whether it is a dupe on the chosen band and mode, and the
// bands and modes it was worked on.
struct WorkedBefore {
    bool dupe = false;
    std::vector<BandMode> bandModes;
};

WorkedBefore workedBefore(const ContestLog& log);

// The mark shown beside the call field: empty for a call never worked.
std::string workedMarkText(const WorkedBefore& worked);

} // namespace zelvik
