#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

class RecoveryFile;

// A copy's bytes split at its last line end: the whole lines, and what an append cut short by a crash
// or a power cut left after them.
struct RecoveredBytes {
    std::string_view wholeLines;
    std::string_view tornLine;
};
RecoveredBytes splitTornLine(std::string_view bytes);

// A copy's lines sorted into those its writer could have written and those it could not: a byte below 32
// or 127 inside a line (a Ctrl-Z, a NUL of a block the disk never filled) marks that line as damaged, not
// the end of the copy.
struct SortedCopy {
    std::string writable;     // the lines the writer could have written, each with its CR LF
    std::vector<int> damaged; // numbers of the damaged lines, from 1
    std::string_view tornLine;
};
SortedCopy sortCopyLines(std::string_view bytes);

// At start-up, before the windows take input: when a run that did not end left its copy behind, says so
// and asks whether to restore it. Yes restores it as a load of that file would and marks the log as not
// saved; No moves the copy aside and the program starts as usual.
void OfferRecovery(ContestLog& log, Host& host, RecoveryFile& file);

} // namespace zelvik
