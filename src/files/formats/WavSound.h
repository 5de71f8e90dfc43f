#pragma once

#include <QByteArrayView>

#include <optional>

namespace zelvik {

// Where the samples of a WAV file lie and what they are.
struct WavSound {
    enum class Samples { UInt8, Int16, Int32, Float };
    Samples samples = Samples::Int16;
    int sampleRate = 0;
    int channels = 0;
    qsizetype dataOffset = 0;
    // Whole frames only, and only those the bytes hold.
    qsizetype dataBytes = 0;
};

// Reads a RIFF WAVE file's header from its bytes. Takes the PCM that a sound card plays as it is (8-bit
// unsigned, 16- and 32-bit signed, 32-bit float; one or two channels); refuses any other format with the
// reason (the program's text, Windows-1250). A data chunk that claims more than the file holds, as a
// recorder that was cut off or wrote to a pipe leaves it, gives what is there.
std::optional<WavSound> readWavSound(QByteArrayView bytes, const char*& reason);

} // namespace zelvik
