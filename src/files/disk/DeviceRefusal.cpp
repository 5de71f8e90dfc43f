/*
 * Throws for an existing path that is neither a regular file nor a folder, links followed.
 */
#include "DeviceRefusal.h"

#include "Errors.h"
#include "Messages.h"

#include <QFileInfo>

namespace zelvik {

void refuseDeviceOrPipe(const QString& path) {
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir())
        throw FileError("Not a regular file", msg::kFileNotRegular);
}

} // namespace zelvik
