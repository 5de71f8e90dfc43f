#pragma once

#include "CabrilloContent.h"

#include <QString>

#include <optional>
#include <ostream>

namespace zelvik {

// A log file named on the command line, read over the given header as the load reads it. Nothing, with the
// cause on the error stream, for a file that cannot be read or holds no Cabrillo log at all (an empty file,
// binary bytes, an ADIF file). Lines the reading left out are said on the error stream in the words of the
// window's note, with the numbers of the QSO lines among them, so that nothing is lost unsaid.
std::optional<CabrilloContent> readCommandLineLog(const QString& path, const CabrilloHeader& current,
                                                  std::ostream& error);

} // namespace zelvik
