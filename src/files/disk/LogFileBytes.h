#pragma once

#include <QByteArray>
#include <QString>

namespace zelvik {

// The whole of a log file read without a window. A folder, a device, a pipe or a file that cannot be read
// throws FileError with the cause.
QByteArray logFileBytes(const QString& path);

} // namespace zelvik
