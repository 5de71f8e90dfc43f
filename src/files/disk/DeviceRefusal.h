#pragma once

#include <QString>

namespace zelvik {

// Refuses a path that names an existing device or pipe, for reading and for writing alike: /dev/zero read
// never ends, a pipe blocks the program until something is written into it, and a log saved there would
// replace the device with a regular file. A folder or a missing path is left to the caller. Throws
// FileError.
void refuseDeviceOrPipe(const QString& path);

} // namespace zelvik
