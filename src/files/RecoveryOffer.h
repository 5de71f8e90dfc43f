#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <string>
#include <string_view>

namespace zelvik {

class RecoveryFile;

// A copy's bytes split at its last line end: the whole lines, and what an append cut short by a crash
// or a power cut left after them.
struct RecoveredBytes {
    std::string_view wholeLines;
    std::string_view tornLine;
};
RecoveredBytes splitTornLine(std::string_view bytes);

// At start-up, before the windows take input: when a run that did not end left its copy behind, says so
// and asks whether to restore it. Yes restores it as a load of that file would and marks the log as not
// saved; No moves the copy aside and the program starts as usual.
void OfferRecovery(ContestLog& log, Host& host, RecoveryFile& file);

} // namespace zelvik
