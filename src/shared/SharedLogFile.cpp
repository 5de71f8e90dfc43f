#include "SharedLogFile.h"

#include "Errors.h"
#include "SafeFileWriter.h"
#include "SharedLogTexts.h"
#include "Windows1250.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace zelvik {

namespace {

// The first bytes looked at for the first line; a longer one is not ours.
constexpr qint64 kHeaderBytes = 64;

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    writeFileSafely(path, [&](QIODevice& device) { writeAll(device, bytes.constData(), bytes.size()); });
    syncFolder(folderOf(path));
}

} // namespace

SharedLogFile::SharedLogFile(QString path) : m_path(std::move(path)) {}

SharedLogFile::~SharedLogFile() = default;

void SharedLogFile::refuse(const QString& text) const {
    throw FileError(toWindows1250Lossy(text + QStringLiteral(":\n") + QDir::toNativeSeparators(m_path)));
}

bool SharedLogFile::take(QString& reason) {
    if (m_lock)
        return true;
    const QString folder = folderOf(m_path);
    if (!QDir().mkpath(folder)) {
        reason =
            sharedtext::kRecordsFolderUnusable + QStringLiteral(":\n") + QDir::toNativeSeparators(folder);
        return false;
    }
    auto lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // A lock is stale only when the program that took it is gone (a crash, SIGKILL), however long it was
    // held.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return true;
    }
    reason =
        lock->error() == QLockFile::LockFailedError
            ? sharedtext::kRecordsInUse + QStringLiteral(":\n") + QDir::toNativeSeparators(m_path)
            : sharedtext::kRecordsFolderUnusable + QStringLiteral(":\n") + QDir::toNativeSeparators(folder);
    return false;
}

SharedRecords SharedLogFile::read() const {
    QFile file(m_path);
    if (!file.exists())
        return {};
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        failWith(file);
    if (file.size() > kLargestFile)
        refuse(sharedtext::kRecordsTooLarge.arg(kLargestFile >> 20));
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failWith(file);
    try {
        return readSharedRecords(bytes);
    } catch (const FileError& error) {
        throw FileError(error.text() +
                        toWindows1250Lossy(QStringLiteral(":\n") + QDir::toNativeSeparators(m_path)));
    }
}

// Appends go only onto a file of ours, of this version: never onto another program's file, whose reader
// would find our lines in it, nor onto a newer one, which this program would spoil.
void SharedLogFile::openForAppend() {
    QFile probe(m_path);
    errno = 0;
    if (!probe.open(QIODevice::ReadOnly))
        failWith(probe);
    const qint64 size = probe.size();
    if (size > kLargestFile)
        refuse(sharedtext::kRecordsTooLarge.arg(kLargestFile >> 20));
    try {
        checkSharedRecordsHeader(probe.read(kHeaderBytes));
    } catch (const FileError& error) {
        throw FileError(error.text() +
                        toWindows1250Lossy(QStringLiteral(":\n") + QDir::toNativeSeparators(m_path)));
    }
    char last = '\n';
    errno = 0;
    if (!probe.seek(size - 1) || !probe.getChar(&last))
        failWith(probe);
    m_append.setFileName(m_path);
    errno = 0;
    if (!m_append.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                       QIODevice::Unbuffered))
        failWith(m_append);
    m_tornEnd = last != '\n';
}

void SharedLogFile::append(const std::vector<SharedQso>& versions) {
    if (versions.empty())
        return;
    // Every record made before the disk is touched: a version that cannot be written stops them all.
    QByteArray records;
    for (const SharedQso& version : versions)
        records += encodeSharedRecord(version);
    if (!m_append.isOpen()) {
        const QFileInfo info(m_path);
        // A file not there yet, or left empty, is begun whole with its first line, so no crash leaves a file
        // without it.
        if (!info.exists() || (info.isFile() && info.size() == 0)) {
            writeWhole(m_path, sharedRecordsHeader() + records);
            return;
        }
        openForAppend();
    }
    if (m_tornEnd)
        records.prepend('\n');
    const qint64 before = m_append.size();
    try {
        writeAll(m_append, records.constData(), records.size());
        syncData(m_append);
    } catch (const FileError&) {
        // What went out of these records is taken back, so that a caller who writes them again doubles
        // nothing and the file ends as before.
        m_append.resize(before);
        m_append.close();
        throw;
    }
    m_tornEnd = false;
}

void SharedLogFile::rewrite(const std::vector<SharedQso>& versions) {
    QByteArray bytes = sharedRecordsHeader();
    for (const SharedQso& version : versions)
        bytes += encodeSharedRecord(version);
    // The appends went to the file that is about to be replaced.
    m_append.close();
    m_tornEnd = false;
    writeWhole(m_path, bytes);
}

QString SharedLogFile::pathFor(const QString& folder, const SharedLogSettings& settings) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Each part with its length before it, so that no two entries' parts run together into the same bytes.
    // Host names are the same in any case; database and station names are not, to the server.
    const QByteArray parts[] = {settings.host.toLower().toUtf8(), QByteArray::number(settings.port),
                                settings.database.toUtf8(), settings.station.toUtf8()};
    for (const QByteArray& part : parts) {
        hash.addData(QByteArray::number(part.size()) + ':');
        hash.addData(part);
    }
    return QDir(folder).filePath(
        QStringLiteral("wspolny-%1.log").arg(QLatin1StringView(hash.result().toHex())));
}

} // namespace zelvik
