#pragma once

#include "CabrilloContent.h"
#include "ContestLog.h"
#include "Host.h"

#include <string_view>

namespace zelvik {

// Reads the bytes of a Cabrillo file over the header the log holds now. Header fields without a line in
// the file keep their values; the soapbox is replaced.
CabrilloContent readCabrillo(std::string_view bytes, const CabrilloHeader& current);
// The same for bytes that only this program's writer wrote (the recovery copy): they are read by the
// writer's rules whatever their first line reads, so every line comes back as it was written.
CabrilloContent readOwnCabrillo(std::string_view bytes, const CabrilloHeader& current);

// The load button: reads a file chosen in the open dialog and continues the log from its last QSO line.
// Nothing of the log changes until the file has been read to its end.
void LoadCabrillo(ContestLog& log, Host& host);

// Replaces the log by what a file gave and continues the entry from its last QSO line.
void takeCabrillo(ContestLog& log, Host& host, CabrilloContent content);

} // namespace zelvik
