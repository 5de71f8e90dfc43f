#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvik {

// The whole of a log file read without a window; nothing for a folder, a device, a pipe or a file that
// cannot be read.
std::optional<QByteArray> logFileBytes(const QString& path);

} // namespace zelvik
