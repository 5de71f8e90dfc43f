/*
 * Builds paths to data files from a folder and a file name; only the search for a shipped file
 * looks at the disk.
 */
#include "ShippedFile.h"

#include <QDir>
#include <QFileInfo>

namespace zelvik {

QStringList shippedFilePlaces(const QString& programFolder, const QString& fileName) {
    const QDir folder(programFolder);
    // cleanPath() resolves ".." in the text alone: /usr/bin/../share/zelvik/x becomes
    // /usr/share/zelvik/x.
    return {QDir::cleanPath(folder.filePath(fileName)),
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/zelvik/") + fileName))};
}

QString shippedFilePath(const QString& programFolder, const QString& fileName) {
    const QStringList places = shippedFilePlaces(programFolder, fileName);
    for (const QString& place : places) {
        // A folder of that name does not count.
        if (QFileInfo(place).isFile())
            return place;
    }
    // The list always holds two places, so front() is valid; the file may not exist there.
    return places.front();
}

QString hamradioFilePath(const QString& fileName) {
    return QDir(QStringLiteral(ZELVIK_HAMRADIO_FILES)).filePath(fileName);
}

} // namespace zelvik
