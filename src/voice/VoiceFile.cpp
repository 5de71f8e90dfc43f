#include "VoiceFile.h"

#include "FileFailureReason.h"
#include "Messages.h"
#include "VoiceTexts.h"
#include "WavSound.h"
#include "Windows1250.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace zelvik {

namespace {
QString fileReason(const char* windows1250) {
    return fromWindows1250(windows1250);
}
} // namespace

std::optional<VoiceClip> readVoiceFile(const QString& path, QString& reason) {
    if (path.trimmed().isEmpty()) {
        reason = voicetext::kNoFile;
        return std::nullopt;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        reason = fileReason(msg::kFileMissing);
        return std::nullopt;
    }
    if (info.isDir()) {
        reason = fileReason(msg::kFileIsFolder);
        return std::nullopt;
    }
    if (!info.isFile()) {
        reason = fileReason(msg::kFileNotRegular);
        return std::nullopt;
    }
    if (info.size() > kLargestVoiceFile) {
        reason = voicetext::kFileTooLarge;
        return std::nullopt;
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = fromWindows1250(fileFailureReason(errno, file.error()));
        return std::nullopt;
    }
    errno = 0;
    const QByteArray bytes = file.read(kLargestVoiceFile + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = fromWindows1250(fileFailureReason(errno, file.error()));
        return std::nullopt;
    }
    if (bytes.isEmpty()) {
        reason = voicetext::kEmptyFile;
        return std::nullopt;
    }
    // The size may have changed since it was asked.
    if (bytes.size() > kLargestVoiceFile) {
        reason = voicetext::kFileTooLarge;
        return std::nullopt;
    }
    const std::optional<WavSound> sound = readWavSound(bytes, reason);
    if (!sound)
        return std::nullopt;
    return VoiceClip{sound->format, bytes.sliced(sound->dataOffset, sound->dataBytes)};
}

} // namespace zelvik
