#pragma once

#include "OwnZoneByHand.h"

#include <QString>

#include <ostream>

namespace zelvik {

class CountryFileSource;

// The score of a finished log without a window: the table of the score per band and in all for the file,
// counted with the country file the program finds and the own ITU zone set by hand, where it was set for
// the log's own call. Returns the program's exit code: 0 once the table is written, 1 with the reason on
// the error stream when the file cannot be read. Texts go out in the system's 8-bit encoding.
int printScore(const QString& path, const CountryFileSource& countries, const OwnZoneByHand& ownItuZone,
               std::ostream& out, std::ostream& error);

} // namespace zelvik
