#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvik {

// A voice message ready to play: its samples and their format.
struct VoiceClip {
    QAudioFormat format;
    QByteArray samples;
    // How long it sounds.
    qint64 durationUs() const { return format.durationForBytes(static_cast<qint32>(samples.size())); }
};

// Larger files are refused before they are read: a voice message lasts seconds, and the window reads it.
inline constexpr qint64 kLargestVoiceFile = 32 * 1024 * 1024;

// Reads a WAV file for playing; nothing, and why in the operator's words, when it cannot be read or is
// not a WAV file that plays. A device or pipe is never opened: reading it could block the window.
std::optional<VoiceClip> readVoiceFile(const QString& path, QString& reason);

} // namespace zelvik
