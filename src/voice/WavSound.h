#pragma once

#include <QAudioFormat>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zelvik {

// Where the samples of a WAV file lie and how to play them.
struct WavSound {
    QAudioFormat format;
    qsizetype dataOffset = 0;
    // Whole frames only, and only those the bytes hold.
    qsizetype dataBytes = 0;
};

// Reads a RIFF WAVE file's header from its bytes. Plays the PCM that Qt's audio output takes unchanged
// (8-bit unsigned, 16- and 32-bit signed, 32-bit float; one or two channels); refuses any other format
// with the reason in the operator's words. A data chunk that claims more than the file holds, as a recorder
// that was cut off or wrote to a pipe leaves it, plays what is there.
std::optional<WavSound> readWavSound(QByteArrayView bytes, QString& reason);

} // namespace zelvik
