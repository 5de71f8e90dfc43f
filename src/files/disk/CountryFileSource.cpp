/*
 * Finds, checks and stores the country file. Loading tries the operator's copy, then the shipped
 * paths in order, and passes over a file that cannot be read or gives no entities. Taking a new
 * file is stricter: a fault refuses it even when entities were read, and the operator's copy is
 * written only after that check. Both go through the same size-limited read, and nothing is
 * cached, so each load reads the disk again.
 */
#include "CountryFileSource.h"

#include "Errors.h"
#include "FormattedText.h"
#include "MessageText.h"
#include "Messages.h"
#include "SafeFileWriter.h"
#include "ShippedFile.h"
#include "Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelvik {

namespace {
const QString kFileName = QStringLiteral("cty.dat");
// Today's files have about 400 kB; a file many times larger is no country file.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// A file counts when it gave entities; a fault after them keeps those before it, as other loggers do.
std::shared_ptr<const CountryFile> parsed(std::string text) {
    auto file = std::make_shared<const CountryFile>(std::move(text));
    return file->entities() > 0 ? file : nullptr;
}
} // namespace

std::string readCountryFileBytes(const QString& path) {
    QFile file(path);
    // The isFile() test comes before the open, because opening a pipe could block. It follows
    // links, so a link to a regular file passes.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw FileError(msg::kCountryFileUnreadable + shownPath(path));
    // The size on disk first, so that a huge file is not read at all; the bytes read then, for a file that
    // grew in the meantime.
    QByteArray bytes;
    if (file.size() <= kLargestFile) {
        // One byte over the limit is asked for, so that a file that grew shows itself: 16777216
        // bytes are still accepted, 16777217 are refused below. A plain read of the limit would
        // cut such a file short unnoticed.
        bytes = file.read(kLargestFile + 1);
        if (file.error() != QFileDevice::NoError)
            throw FileError(msg::kCountryFileUnreadable + shownPath(path));
    }
    if (file.size() > kLargestFile || bytes.size() > kLargestFile)
        throw FileError(
            formatted(msg::kCountryFileTooLarge, int(kLargestFile / (1024 * 1024)), shownPath(path).c_str()));
    return bytes.toStdString();
}

std::optional<std::string> readCountryFileText(const QString& path) {
    try {
        return readCountryFileBytes(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

CountryFileSource::CountryFileSource()
    : CountryFileSource(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                        {hamradioFilePath(kFileName)}) {}

CountryFileSource::CountryFileSource(QString ownFolder, QStringList shippedPaths)
    : m_ownFolder(std::move(ownFolder)), m_shippedPaths(std::move(shippedPaths)) {}

QString CountryFileSource::ownPath() const {
    return QDir(m_ownFolder).filePath(kFileName);
}

CountryFileSource::Loaded CountryFileSource::load() const {
    QStringList paths{ownPath()};
    paths += m_shippedPaths;
    for (const QString& path : paths) {
        // A file that is unreadable, or too large, counts here like a missing one, so a bad own
        // copy does not hide the shipped file.
        const std::optional<std::string> text = readCountryFileText(path);
        if (!text)
            continue;
        if (auto file = parsed(*text))
            return {std::move(file), path, path == ownPath()};
    }
    return {};
}

CountryFileSource::Loaded CountryFileSource::take(const QString& path) const {
    const std::string text = readCountryFileBytes(path);
    auto file = std::make_shared<const CountryFile>(text);
    if (file->entities() == 0 || file->error()) {
        const CountryFileError fault = file->error().value_or(CountryFileError{CountryFileError::Kind::NoEntities, 1});
        throw FileError(msg::kCountryFileNotCountries + std::to_string(fault.line) + ": " +
                        countryFileFaultReason(fault.kind) + ".");
    }
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(m_ownFolder))
        throw FileError(msg::kCountryFileNotKept + shownPath(ownPath()));
    try {
        // The bytes as read are stored, not a form rebuilt from the parsed entities. They are
        // wholly in memory by now, so the chosen path may even be ownPath() itself.
        writeFileSafely(ownPath(),
                        [&](QIODevice& device) { writeAll(device, text.data(), qint64(text.size())); });
    } catch (const FileError&) {
        throw FileError(msg::kCountryFileNotKept + shownPath(ownPath()));
    }
    return {std::move(file), ownPath(), true};
}

} // namespace zelvik
