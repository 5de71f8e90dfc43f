#pragma once

#include "ContestLog.h"
#include "WallClock.h"

namespace zelvik {

// Date, time and minute counter of the entry set to the clock's UTC minute; texts are written only when
// they change, so a field being looked at does not flicker.
void FollowUtcClock(ContestLog& log, WallClock& clock);
// The live-time check box: on, the entry follows the clock at once; off, the fields keep what they show.
void SetLiveTime(ContestLog& log, WallClock& clock, bool on);

} // namespace zelvik
