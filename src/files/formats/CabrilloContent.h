#pragma once

#include "ContestLog.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvik {

// What a Cabrillo file gives: the header as it stands after the file's header lines, the own call of its
// CALLSIGN line for the main window, and its QSO lines in order.
struct CabrilloContent {
    CabrilloHeader header;
    std::optional<std::string> entryOwnCall;
    std::vector<std::string> qsoLines;
    // Lines of a Cabrillo 3.0 file the log has no place for: header lines whose tag it does not keep, and
    // QSO lines it cannot read or that the file itself leaves out (X-QSO). Files of any other form count
    // none.
    int ignoredHeaderLines = 0;
    int skippedQsoLines = 0;
    // The numbers of those QSO lines in the file, from 1, in order.
    std::vector<int> skippedQsoLineNumbers;
    // Whether any line was known as a Cabrillo log's: a QSO line, a line that begins with a head or key of
    // the header, or the first line of a 3.0 log. An empty file, binary bytes or an ADIF file have none.
    bool holdsCabrillo = false;
};

} // namespace zelvik
