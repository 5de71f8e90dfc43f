#pragma once

#include "ContestLog.h"

#include <QIODevice>

namespace zelvik {

// Writes the whole log as a Cabrillo file: header lines, soapbox lines, the QSO lines and END-OF-LOG,
// every line ending in CR LF, bytes as the fields hold them. Throws FileError when the device fails.
void writeCabrillo(const ContestLog& log, QIODevice& device);
// The same lines without the closing END-OF-LOG: a log still being written, to which QSO lines are
// appended as they come. The reader takes it as it takes a whole file.
void writeCabrilloWithoutEnd(const ContestLog& log, QIODevice& device);

} // namespace zelvik
