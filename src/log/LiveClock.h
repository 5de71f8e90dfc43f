#pragma once

#include "ContestLog.h"
#include "Host.h"

namespace zelvik {

// Date, time and minute counter of the entry set to the host's UTC minute; texts are written only when
// they change, so a field being looked at does not flicker.
void FollowUtcClock(ContestLog& log, Host& host);
// The live-time check box: on, the entry follows the clock at once; off, the fields keep what they show.
void SetLiveTime(ContestLog& log, Host& host, bool on);

} // namespace zelvik
