#pragma once

#include "SharedLogRecords.h"
#include "SharedLogSettings.h"
#include "SharedQso.h"

#include <QFile>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace zelvik {

// The station's own record of the shared log, beside its recovery copy: every QSO version it knows, its own
// as it makes them (sequence 0, not yet on the server: the queue that survives a crash) and the server's as
// they arrive. Appends are on the disk before they return; a whole new file goes through QSaveFile.
class SharedLogFile {
public:
    // A larger file is refused unread: no entry's log comes near it.
    static constexpr qint64 kLargestFile = qint64(256) << 20;

    // Nothing is opened or created until first needed.
    explicit SharedLogFile(QString path);
    ~SharedLogFile();
    SharedLogFile(const SharedLogFile&) = delete;
    SharedLogFile& operator=(const SharedLogFile&) = delete;

    const QString& path() const { return m_path; }

    // Takes the file for this program alone, by a lock file beside it; a lock left by a program that is gone
    // is taken over. False, with the reason in Polish, when another running program holds it (the same
    // station started twice on one computer) or the folder cannot be used.
    bool take(QString& reason);

    // A missing file reads as empty; one that cannot be read, is not ours or is too large throws FileError.
    SharedRecords read() const;

    // On the disk (flushed and synced) before it returns. A failure throws FileError with the system's text
    // and leaves the file as it was: every complete record already there readable, none of these added.
    // After a line torn by a crash the records start on a fresh line.
    void append(const std::vector<SharedQso>& versions);

    // The whole file anew through QSaveFile: the former file stays whole until the new one is complete.
    void rewrite(const std::vector<SharedQso>& versions);

    // The file's name for a station of an entry, in the folder given: a hash of host, port, database and
    // station, so no text from the settings becomes part of a path.
    static QString pathFor(const QString& folder, const SharedLogSettings& settings);

private:
    void openForAppend();
    [[noreturn]] void refuse(const QString& text) const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QFile m_append;
    // The file's last line has no "\n" yet: the next append ends it first.
    bool m_tornEnd = false;
};

} // namespace zelvik
