#pragma once

#include "MasterCallList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace zelvik {

// Where check partial finds the master call list (MASTER.SCP). The operator's own copy, taken from a newer
// file, lives in the program's data folder; the common one is Debian's (package hamradio-files).
class MasterCallSource {
public:
    // The data folder of the platform, then Debian's file.
    MasterCallSource();
    // Other places, for tests.
    MasterCallSource(QString ownFolder, QStringList commonPaths);

    struct Loaded {
        std::shared_ptr<const MasterCalls> list; // nothing when no list could be read
        QString path;
        bool own = false; // the operator's copy
    };

    // The operator's copy when it holds calls, else the common one; nothing when neither does.
    Loaded load() const;

    // Reads a list the operator chose and keeps a copy of it in the data folder, in place of an earlier
    // one. A file with no call, one over the size limit, or one that cannot be read or kept throws
    // FileError with the reason; the earlier copy then stays.
    Loaded take(const QString& path) const;

    QString ownPath() const;

private:
    QString m_ownFolder;
    QStringList m_commonPaths;
};

// Today's lists have about 0.5 MB; one many times larger is no list of calls, and is not read at all.
inline constexpr qint64 kLargestMasterList = 4 * 1024 * 1024;

// The text of a master list. A missing file, a folder, a device or one over the size limit throws
// FileError with the reason.
std::string readMasterListBytes(const QString& path);

} // namespace zelvik
