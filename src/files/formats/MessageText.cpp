/*
 * Converts message text between Qt's strings, the Windows-1250 of the program's texts and the
 * console's local encoding.
 */
#include "MessageText.h"

#include "Windows1250.h"

#include <QDir>

namespace zelvik {

std::string shownPath(const QString& path) {
    return toWindows1250Lossy(QDir::toNativeSeparators(path));
}

void putMessageLine(std::ostream& stream, const std::string& text) {
    stream << fromWindows1250(text).toLocal8Bit().toStdString() << '\n';
}

} // namespace zelvik
