#include "RecoveryFile.h"

#include "Errors.h"
#include "SafeFileWriter.h"
#include "Windows1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelvik {

namespace {
constexpr int kSlots = 9;

QString slotName(int slot) {
    return slot == 1 ? QStringLiteral("odzysk.cbr") : QStringLiteral("odzysk-%1.cbr").arg(slot);
}

[[noreturn]] void fail(const QString& text) {
    throw FileError(toWindows1250Lossy(text));
}
} // namespace

QString RecoveryFile::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

RecoveryFile::RecoveryFile(QString folder) : m_folder(std::move(folder)) {
    m_leftBehind = takeSlot(SlotChoice::WithCopyFirst) && QFileInfo::exists(m_path);
}

RecoveryFile::~RecoveryFile() = default;

bool RecoveryFile::takeSlot(SlotChoice choice) {
    if (!QDir().mkpath(m_folder)) {
        m_failure = QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    // At start a free slot that holds a copy comes first, so that every copy left behind is offered in
    // turn; later a slot without one, so that nothing has to be moved aside.
    const bool firstWithCopy = choice == SlotChoice::WithCopyFirst;
    for (const bool withCopy : {firstWithCopy, !firstWithCopy}) {
        for (int slot = 1; slot <= kSlots; ++slot) {
            const QString path = QDir(m_folder).filePath(slotName(slot));
            if (m_givenUp.contains(slot) || QFileInfo::exists(path) != withCopy)
                continue;
            auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
            // A lock is stale only when the program that took it is gone, however long it has been held.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0)) {
                m_slot = slot;
                m_path = path;
                m_lock = std::move(lock);
                return true;
            }
            if (lock->error() != QLockFile::LockFailedError) {
                m_failure = QStringLiteral("Cannot lock %1").arg(QDir::toNativeSeparators(path));
                return false;
            }
        }
    }
    m_failure = QStringLiteral("Every recovery slot is taken by a running program");
    return false;
}

// The lock file is this program's while it names this process: a folder deleted under a running program
// takes the lock with it, and another program may take the slot next.
bool RecoveryFile::holdsItsLock() const {
    qint64 pid = 0;
    return m_lock && m_lock->getLockInfo(&pid, nullptr, nullptr) && pid == QCoreApplication::applicationPid();
}

// Before every write: the folder, the slot and its lock are there again, or another slot is taken.
void RecoveryFile::requireSlot() {
    if (!m_path.isEmpty() && !holdsItsLock()) {
        m_append.close();
        m_lock.reset();
        m_path.clear();
    }
    for (;;) {
        if (m_path.isEmpty()) {
            if (!takeSlot(SlotChoice::EmptyFirst))
                fail(m_failure);
            // The slot was free only now: a copy in it is another run's, and is kept, not overwritten.
            m_leftBehind = QFileInfo::exists(m_path);
        }
        if (!m_leftBehind)
            return;
        keepLeftBehind();
    }
}

// A copy left behind that was neither restored nor set aside (it could not be read, or nobody asked) is
// another run's log: it is kept, never overwritten nor removed. One that cannot be moved aside stays in
// its slot, which this program gives up for the next one.
void RecoveryFile::keepLeftBehind() {
    try {
        setAside();
    } catch (const FileError&) {
    }
}

std::string RecoveryFile::readBytes() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        failWith(file);
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool RecoveryFile::holdsFolder() const {
    return QFileInfo(m_path).isDir();
}

void RecoveryFile::discard() {
    if (!QFile::remove(m_path))
        fail(QStringLiteral("Cannot remove %1").arg(QDir::toNativeSeparators(m_path)));
    m_leftBehind = false;
}

QString RecoveryFile::keepRestoredAside(bool forGood) {
    const QString where = m_path;
    try {
        const QString aside = setAside();
        m_restored = forGood ? QString() : aside;
        return aside;
    } catch (const FileError&) {
        // It stays in its slot, which this program gave up: nothing writes over it.
        return where;
    }
}

void RecoveryFile::logSaved() {
    forgetRestored();
}

void RecoveryFile::forgetRestored() {
    if (!m_restored.isEmpty() && QFile::remove(m_restored))
        m_restored.clear();
}

QDateTime RecoveryFile::lastWritten() const {
    return QFileInfo(m_path).lastModified();
}

QString RecoveryFile::setAside() {
    const QString stamp = lastWritten().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QDir folder(m_folder);
    QString aside = folder.filePath(QStringLiteral("odzysk-%1.cbr").arg(stamp));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = folder.filePath(QStringLiteral("odzysk-%1-%2.cbr").arg(stamp).arg(n));
    m_append.close();
    if (!QFile::rename(m_path, aside)) {
        // The copy stays where it is, and this program writes none over it.
        const QString failure = QStringLiteral("Cannot rename %1").arg(QDir::toNativeSeparators(m_path));
        m_givenUp.insert(m_slot);
        m_lock.reset();
        m_path.clear();
        m_leftBehind = false;
        fail(failure);
    }
    syncFolder(m_folder);
    m_leftBehind = false;
    return aside;
}

void RecoveryFile::replace(const std::function<void(QIODevice&)>& write) {
    requireSlot();
    // The appends went to the file that is about to be replaced.
    m_append.close();
    writeFileSafely(m_path, write);
    syncFolder(m_folder);
}

void RecoveryFile::append(const std::string& bytes) {
    requireSlot();
    if (!m_append.isOpen()) {
        m_append.setFileName(m_path);
        // Only onto a copy that is there: a line alone, without the header, would be no log.
        if (!m_append.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                           QIODevice::Unbuffered))
            failWith(m_append);
    }
    try {
        writeAll(m_append, bytes.data(), qint64(bytes.size()));
        syncData(m_append);
    } catch (const FileError&) {
        m_append.close();
        throw;
    }
}

void RecoveryFile::remove() {
    if (m_leftBehind)
        keepLeftBehind();
    m_append.close();
    if (!m_path.isEmpty() && QFileInfo::exists(m_path) && !QFile::remove(m_path))
        fail(QStringLiteral("Cannot remove %1").arg(QDir::toNativeSeparators(m_path)));
}

void RecoveryFile::end() {
    remove();
    forgetRestored();
    m_lock.reset();
    m_path.clear();
    // Only an empty folder is removed: copies set aside and other programs' slots stay.
    QDir().rmdir(m_folder);
}

} // namespace zelvik
