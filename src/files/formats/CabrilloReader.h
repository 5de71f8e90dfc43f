#pragma once

#include "CabrilloContent.h"
#include "ContestLog.h"

#include <string>
#include <string_view>

namespace zelvik {

// Reads the bytes of a Cabrillo file over the header the log holds now. Header fields without a line in
// the file keep their values; the soapbox is replaced.
CabrilloContent readCabrillo(std::string_view bytes, const CabrilloHeader& current);
// The same for bytes that only this program's writer wrote (the recovery copy): they are read by the
// writer's rules whatever their first line reads, so every line comes back as it was written.
CabrilloContent readOwnCabrillo(std::string_view bytes, const CabrilloHeader& current);

// Reads a Cabrillo file on the disk (its path in UTF-8) as readCabrillo reads its bytes. The file is read
// in pieces, each split into lines as it comes, so that the file's bytes are never in memory whole beside
// the lines they give. A device, a pipe or a file that cannot be read throws FileError.
CabrilloContent readCabrilloFile(const std::string& path, const CabrilloHeader& current);

} // namespace zelvik
