#pragma once

#include "CabrilloWriter.h"
#include "ContestLog.h"

#include "Host.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <sys/resource.h>
#define ZELVIK_HAS_FILE_SIZE_LIMIT 1
#endif

#ifdef __linux__
#include <pwd.h>
#include <unistd.h>
#define ZELVIK_HAS_USER_IDS 1
#endif

namespace zelvik {

// Readable failure output for the host's records.
inline void PrintTo(const FileDialog& d, std::ostream* os) {
    *os << "{\"" << d.fileName << "\", \"" << d.filter << "\", " << d.filterIndex << "}";
}
inline void PrintTo(const Message& m, std::ostream* os) {
    *os << "{icon " << int(m.icon) << ", buttons " << int(m.buttons) << ", \"" << m.caption << "\", \""
        << m.text << "\"}";
}

namespace test {

// The QSO lines of the two worked examples: 20 m SSB and 2 m CW.
inline const std::string kLine20m =
    "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        59  PZK    ";
inline const std::string kLine2m =
    "QSO:144000 CW 2024-07-14 0959 N0CALL/P      599 KO02MD N1CALL        579 JO91CX ";

// An entry being typed when a load starts, on the given date.
inline QsoEntry entryInProgress(const std::string& date) {
    QsoEntry e;
    e.EntryOwnCall = "OLD1";
    e.QsoDate = date;
    e.QsoTime = "10:00";
    e.MinuteSpin.set(0);
    e.BandIndex = 4;
    e.ModeIndex = 0;
    e.WorkedCall = "DL1ABC";
    e.RstSent = "57";
    e.RstReceived = "58";
    e.ExchangeSent = "15";
    e.ExchangeReceived = "PZK";
    e.AutoIncrement = true;
    return e;
}

// The log in use when a load starts: a former log whose every header field holds a value that would show if
// the file failed to replace it, its header not accepted yet, a QSO being typed.
inline ContestLog formerLog() {
    ContestLog log;
    CabrilloHeader& h = log.Header;
    h.OwnCall = "OLD1";
    h.Category = "CHECKLOG";
    h.ContestName = "IARU-HF";
    h.OperatorName = "Old Name";
    h.Email = "old@example.pl";
    h.ClaimedScore = "0";
    h.AddressLine1 = "Old 1";
    h.AddressLine2 = "Old 2";
    h.AddressLine3 = "Old 3";
    h.Operators = "OLD1";
    h.Soapbox = {"old remark"};
    log.Entry = entryInProgress("2023-01-02");
    LogLineStore(log).replaceAll({"QSO: 21000 PH 2023-01-02 0959 OLD1          59  14     DL1ABC        59  PZK    "});
    return log;
}

// A text written in UTF-8 in the test's source.
inline QString utf8(std::u8string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The bytes of the log's Cabrillo file, as the save writes them.
inline std::string writtenCabrillo(const ContestLog& log) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCabrillo(log, buffer);
    return buffer.data().toStdString();
}

inline std::string readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable: " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

inline bool writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Every entry of a folder, hidden ones included, so a temporary file left behind shows up.
inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
// Limits the size of every file this process writes, so a write fails in the middle of a file as on a full
// disk. The limit's signal is ignored so that the write reports the error instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_active = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        if (!m_active)
            return;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (m_active)
            setrlimit(RLIMIT_FSIZE, &m_old);
        if (m_oldHandler != SIG_ERR)
            std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_ERR;
    bool m_active = false;
};
#endif

// Runs the rest of a test as an ordinary user when the tests run as root, whose rights ignore the
// permissions of files and folders: until the object ends, the user is "nobody" and the given
// folder (still empty) is theirs. For anyone else nothing changes.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString& folder) {
#ifdef ZELVIK_HAS_USER_IDS
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        m_folder = QFile::encodeName(folder);
        m_wasRoot = true;
        // Real and effective ids both, since access checks such as QFileInfo::isWritable() go by the real
        // one; the saved id stays root's, so the test can become root again.
        m_active = chown(m_folder.constData(), uid, gid) == 0 && setresgid(gid, gid, 0) == 0 &&
                   setresuid(uid, uid, 0) == 0;
#else
        Q_UNUSED(folder);
#endif
    }
    ~OrdinaryUser() {
#ifdef ZELVIK_HAS_USER_IDS
        // Root again, who can remove whatever the test left; the folder goes back to its owner.
        if (m_wasRoot && setresuid(0, 0, 0) == 0 && setresgid(0, 0, 0) == 0)
            m_active = chown(m_folder.constData(), 0, 0) == 0;
#endif
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when the tests run as root and the switch failed.
    bool active() const {
        return m_active;
    }

private:
    QByteArray m_folder;
    bool m_wasRoot = false;
    bool m_active = true;
};

// Whether files can be created in the folder; false when its permissions hold, true when running with
// rights that ignore them.
inline bool canCreateIn(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

// Whether a file can be opened for writing, its content untouched; for a read-only file true only when
// running with rights that ignore permissions.
inline bool canWriteTo(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

// Whether a file can be opened for reading; for a file without read permission true only when running with
// rights that ignore permissions.
inline bool canReadFrom(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// Gives a file or folder other permissions for the life of the object and then restores them, so that a
// locked temporary folder can still be removed.
class TemporaryPermissions {
public:
    TemporaryPermissions(QString path, QFileDevice::Permissions permissions)
        : m_path(std::move(path)), m_old(QFile::permissions(m_path)) {
        m_set = QFile::setPermissions(m_path, permissions);
    }
    ~TemporaryPermissions() { QFile::setPermissions(m_path, m_old); }
    TemporaryPermissions(const TemporaryPermissions&) = delete;
    TemporaryPermissions& operator=(const TemporaryPermissions&) = delete;

    bool set() const { return m_set; }

private:
    QString m_path;
    QFileDevice::Permissions m_old;
    bool m_set = false;
};

} // namespace test
} // namespace zelvik
