#pragma once

#include "CabrilloContent.h"
#include "ContestLog.h"
#include "Host.h"

namespace zelvik {

// The load button: reads a file chosen in the open dialog and continues the log from its last QSO line.
// Nothing of the log changes until the file has been read to its end.
void LoadCabrillo(ContestLog& log, Host& host);

// Replaces the log by what a file gave and continues the entry from its last QSO line.
void takeCabrillo(ContestLog& log, Host& host, CabrilloContent content);

} // namespace zelvik
