#pragma once

#include <QString>

#include <ostream>

namespace zelvik {

// The exports without a window, for scripts: the log file read, the other file written through the same
// safe save as from the windows. An existing output file is replaced without a question; a device or a
// pipe is refused, as the windows refuse it, and so is the input file itself under any name. Each returns the
// program's exit code: 0 once the file is written, 1 with the reason on the error stream (in the system's
// 8-bit encoding) otherwise.

// The Cabrillo 3.0 file, with the categories proposed for the log (its header's words, else its bands
// and modes).
int exportCabrillo3(const QString& input, const QString& output, std::ostream& error);

// The ADIF file with the export window's first choices: the contest's name and the given year as the
// comment, the own call as the operator, no frequency.
int exportAdif(const QString& input, const QString& output, int year, std::ostream& error);

} // namespace zelvik
