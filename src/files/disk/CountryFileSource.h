#pragma once

#include "CountryFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace zelvik {

// Where the program finds the country file of the score. The operator's own copy, taken from a newer file,
// lives in the program's data folder; the common one is Debian's (package hamradio-files), which the
// program's package depends on.
class CountryFileSource {
public:
    // The data folder of the platform, and the program's own folders.
    CountryFileSource();
    // Other folders, for tests.
    CountryFileSource(QString ownFolder, QStringList shippedPaths);

    struct Loaded {
        std::shared_ptr<const CountryFile> file; // nothing when no file could be read
        QString path;
        bool own = false; // the operator's copy, not the program's
    };

    // The operator's copy when it reads as a country file, else the program's; nothing when neither does.
    Loaded load() const;

    // Reads a file the operator chose and keeps a copy of it in the data folder, in place of an earlier
    // one: the copy the next start reads. A file that is not a country file, or one that cannot be read or
    // kept, throws FileError with the reason; the earlier copy then stays.
    Loaded take(const QString& path) const;

    QString ownPath() const;

private:
    QString m_ownFolder;
    QStringList m_shippedPaths;
};

// The text of a country file. A missing file, a folder, a device or a pipe, or one larger than any country
// file throws FileError with the reason: for the last, the largest size a country file may have.
std::string readCountryFileBytes(const QString& path);
// The same, or nothing when it cannot be read.
std::optional<std::string> readCountryFileText(const QString& path);

} // namespace zelvik
