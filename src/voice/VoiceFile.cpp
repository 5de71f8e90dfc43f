/*
 * Turns a WAV file into a clip of raw samples with their Qt format, or into a reason text. The
 * checks run from cheap to costly: path, file kind, size, then reading and parsing, and the first
 * that fails sets the reason and returns nothing. On success the reason is left untouched.
 */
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

QAudioFormat::SampleFormat sampleFormat(WavSound::Samples samples) {
    switch (samples) {
    case WavSound::Samples::UInt8:
        return QAudioFormat::UInt8;
    case WavSound::Samples::Int16:
        return QAudioFormat::Int16;
    case WavSound::Samples::Int32:
        return QAudioFormat::Int32;
    case WavSound::Samples::Float:
        return QAudioFormat::Float;
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new one is not handled.
    return QAudioFormat::Unknown;
}
} // namespace

std::optional<VoiceClip> readVoiceFile(const QString& path, QString& reason) {
    if (path.trimmed().isEmpty()) {
        reason = voicetext::kNoFile;
        return std::nullopt;
    }
    const QFileInfo info(path);
    // A missing path or a folder would fail isFile() too, so these tests come first to give their
    // own reasons.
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
    // Cleared so that an error left by an earlier call is not taken for this one's cause.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = fromWindows1250(fileFailureReason(errno, file.error()));
        return std::nullopt;
    }
    errno = 0;
    // One byte over the limit is asked for, so a file that has grown shows up as too large below
    // instead of being cut short.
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
    const char* refusal = nullptr;
    const std::optional<WavSound> sound = readWavSound(bytes, refusal);
    if (!sound) {
        reason = fileReason(refusal);
        return std::nullopt;
    }
    QAudioFormat format;
    format.setSampleFormat(sampleFormat(sound->samples));
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(sound->channels);
    // sliced() needs a range inside the bytes, so this relies on the offset and length from
    // readWavSound; the header and other chunks stay out of the clip.
    return VoiceClip{format, bytes.sliced(sound->dataOffset, sound->dataBytes)};
}

} // namespace zelvik
