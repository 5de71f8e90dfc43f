#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>

namespace zelvik {

// Writes a file through QSaveFile: the content goes to a temporary file that replaces the target only once
// it is complete, so a failure leaves the former file whole and no partial file behind. Throws FileError
// with the system's text.
void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write);

// The failure of a device, with its text as the program shows texts and the cause in the program's words,
// from the error number the failing call left: clear errno before the call.
[[noreturn]] void failWith(const QIODevice& device);

// Writes bytes to a device, throwing FileError with the device's text when they do not all go out.
void writeAll(QIODevice& device, const char* data, qint64 size);

// Waits until the data written to an open file is on the disk; throws FileError with the system's text.
void syncData(QFile& file);

// A file created or renamed is safe only once the folder's entry is on the disk as well.
void syncFolder(const QString& folder);

} // namespace zelvik
