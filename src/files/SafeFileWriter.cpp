#include "SafeFileWriter.h"

#include "Errors.h"

#include <QSaveFile>

namespace zelvik {

namespace {
[[noreturn]] void fail(const QIODevice& device) {
    throw FileError(device.errorString().toStdString());
}
} // namespace

void writeAll(QIODevice& device, const char* data, qint64 size) {
    if (device.write(data, size) != size)
        fail(device);
}

void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file);
    // An exception from the writer leaves the QSaveFile uncommitted; its destructor removes the temporary.
    write(file);
    if (!file.commit())
        fail(file);
}

} // namespace zelvik
