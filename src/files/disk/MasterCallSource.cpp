/*
 * Finds, reads and stores the master call list. Loading walks from the operator's copy to the
 * common paths and stops at the first list with a call in it. Taking a chosen file reads and
 * parses it first and touches the data folder only once it has given at least one call. Both use
 * the same size-limited read.
 */
#include "MasterCallSource.h"

#include "Errors.h"
#include "FormattedText.h"
#include "MessageText.h"
#include "Messages.h"
#include "SafeFileWriter.h"
#include "ShippedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelvik {

namespace {
const QString kMasterListName = QStringLiteral("MASTER.SCP");
} // namespace

std::string readMasterListBytes(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw FileError(msg::kMasterListUnreadable + shownPath(path));
    // The size on disk first, so that a huge file is not read at all; the bytes read then, for a file that
    // grew in the meantime.
    QByteArray bytes;
    if (file.size() <= kLargestMasterList) {
        // The extra byte tells a file of exactly the limit, 4194304 bytes, from one that grew past
        // it after the size was checked; the latter gives 4194305 and is refused below.
        bytes = file.read(kLargestMasterList + 1);
        if (file.error() != QFileDevice::NoError)
            throw FileError(msg::kMasterListUnreadable + shownPath(path));
    }
    if (file.size() > kLargestMasterList || bytes.size() > kLargestMasterList)
        throw FileError(formatted(msg::kMasterListTooLarge, int(kLargestMasterList / (1024 * 1024)),
                                  shownPath(path).c_str()));
    return bytes.toStdString();
}

MasterCallSource::MasterCallSource()
    : MasterCallSource(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                       {hamradioFilePath(kMasterListName)}) {}

MasterCallSource::MasterCallSource(QString ownFolder, QStringList commonPaths)
    : m_ownFolder(std::move(ownFolder)), m_commonPaths(std::move(commonPaths)) {}

QString MasterCallSource::ownPath() const {
    return QDir(m_ownFolder).filePath(kMasterListName);
}

MasterCallSource::Loaded MasterCallSource::load() const {
    QStringList paths{ownPath()};
    paths += m_commonPaths;
    for (const QString& path : paths) {
        // The try stands inside the loop, so that a failed read ends only this path's turn. A list
        // that reads well but holds no calls falls through to the next path too.
        try {
            auto list = std::make_shared<const MasterCalls>(readMasterCalls(readMasterListBytes(path)));
            if (!list->calls.empty())
                return {std::move(list), path, path == ownPath()};
        } catch (const FileError&) {
            // the next place
        }
    }
    // With no usable list the pointer is null and the path empty, which callers must check for.
    return {};
}

MasterCallSource::Loaded MasterCallSource::take(const QString& path) const {
    // Kept in a variable because it is needed twice: parsed here, then written unchanged as the
    // copy.
    const std::string text = readMasterListBytes(path);
    auto list = std::make_shared<const MasterCalls>(readMasterCalls(text));
    if (list->calls.empty())
        throw FileError(msg::kMasterListNoCalls + shownPath(path));
    if (!QDir().mkpath(m_ownFolder))
        throw FileError(msg::kMasterListNotKept + shownPath(ownPath()));
    try {
        writeFileSafely(ownPath(),
                        [&](QIODevice& device) { writeAll(device, text.data(), qint64(text.size())); });
    } catch (const FileError&) {
        // The writer's own error is replaced by one that names the place of the copy, not the
        // chosen file.
        throw FileError(msg::kMasterListNotKept + shownPath(ownPath()));
    }
    return {std::move(list), ownPath(), true};
}

} // namespace zelvik
