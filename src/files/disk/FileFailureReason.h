#pragma once

#include <QFileDevice>

#include <string>

namespace zelvik {

// Why a file could not be opened, read or written, in the program's own words (Windows-1250): from the
// system's error number the failing call left, where it left one the table knows, else from the kind of
// failure Qt reports. The platform's own texts are English; these are what the command line and the
// Cabrillo 3.0 export say.
std::string fileFailureReason(int systemError, QFileDevice::FileError kind);

} // namespace zelvik
