/*
 * Reads a whole log file into memory, refusing devices and pipes before an open that could block.
 */
#include "LogFileBytes.h"

#include "DeviceRefusal.h"
#include "Errors.h"
#include "SafeFileWriter.h"

#include <QFile>

#include <cerrno>

namespace zelvik {

QByteArray logFileBytes(const QString& path) {
    refuseDeviceOrPipe(path);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        failWith(file);
    // Cleared again, so that no number left by the open passes for the read's.
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failWith(file);
    return bytes;
}

} // namespace zelvik
