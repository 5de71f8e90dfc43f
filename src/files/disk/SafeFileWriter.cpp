#include "SafeFileWriter.h"

#include "Errors.h"
#include "FileFailureReason.h"
#include "Windows1250.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zelvik {

void failWith(const QIODevice& device) {
    const int lastError = errno;
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    // Only a file's failure is the system's: another device fails by Qt's own checks, whose warnings may
    // leave any number behind. A folder is named so whatever Qt checked before it found one; its own check
    // leaves no number.
    const int systemError = !file ? 0 : QFileInfo(file->fileName()).isDir() ? EISDIR : lastError;
    throw FileError(toWindows1250Lossy(device.errorString()),
                    fileFailureReason(systemError, file ? file->error() : QFileDevice::UnspecifiedError));
}

void writeAll(QIODevice& device, const char* data, qint64 size) {
    // A device may take only part of the data, as a file does just before the disk fills up; the error and
    // its text come with the next write, so keep writing until everything is out or nothing goes.
    while (size > 0) {
        errno = 0;
        const qint64 written = device.write(data, size);
        if (written <= 0)
            failWith(device);
        data += written;
        size -= written;
    }
}

void syncData(QFile& file) {
#if defined(Q_OS_WIN)
    const bool synced = _commit(file.handle()) == 0;
#else
    const bool synced = ::fdatasync(file.handle()) == 0;
#endif
    if (!synced)
        throw FileError(toWindows1250Lossy(QString::fromLocal8Bit(std::strerror(errno))));
}

void syncFolder([[maybe_unused]] const QString& folder) {
#if !defined(Q_OS_WIN)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write) {
    QSaveFile file(path);
    // Each call that may fail starts with no error number, so a failure's number is its own, never one
    // left by an earlier call that Qt handled itself.
    errno = 0;
    // Unbuffered: a buffer flushed only by commit() can lose its tail to a short write that commit() does not
    // notice, and a cut-off file would then replace the former one. Written straight through, every short
    // write reaches writeAll(), whose next write reports the system's error. The writers hand over large
    // pieces, so nothing is lost in speed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failWith(file);
    // An exception from the writer leaves the QSaveFile uncommitted; its destructor removes the temporary.
    write(file);
    errno = 0;
    if (!file.commit())
        failWith(file);
}

} // namespace zelvik
