#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// Conversion between the program's 8-bit texts and Unicode, through the system's codec.
QString fromWindows1250(std::string_view bytes);
// Nothing when the text holds a character that Windows-1250 cannot hold.
std::optional<std::string> toWindows1250(const QString& text);
// For texts that are only shown: characters Windows-1250 lacks become "?".
std::string toWindows1250Lossy(const QString& text);

// Paths travel through the host as UTF-8.
inline QString fromUtf8Path(const std::string& path) {
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}
inline std::string toUtf8Path(const QString& path) {
    return path.toStdString();
}

} // namespace zelvik
