/*
 * Reads a regular file whole into memory and turns each refusal or failure it checks for into an
 * empty optional.
 */
#include "LogFileBytes.h"

#include "DeviceRefusal.h"
#include "Errors.h"

#include <QFile>
#include <QFileInfo>

namespace zelvik {

std::optional<QByteArray> logFileBytes(const QString& path) {
    try {
        refuseDeviceOrPipe(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll returns the bytes it got before a failure, so only the error state reveals a partial
    // read.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace zelvik
