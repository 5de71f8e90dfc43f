// Arbitrary bytes as a WAV file of a voice message. Nothing may crash, hang or read out of bounds; a file
// taken has its samples inside the bytes, in whole frames of a format that plays, and a file refused has
// its reason.
#include "WavSound.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const char* reason = nullptr;
    const std::optional<zelvik::WavSound> sound = zelvik::readWavSound(bytes, reason);
    if (!sound) {
        if (!reason || !*reason)
            std::abort();
        return 0;
    }
    using Samples = zelvik::WavSound::Samples;
    const int sampleBytes = sound->samples == Samples::UInt8 ? 1 : sound->samples == Samples::Int16 ? 2 : 4;
    const qsizetype frame = qsizetype(sampleBytes) * sound->channels;
    if (sound->channels < 1 || sound->channels > 2 || sound->sampleRate <= 0 || sound->dataOffset < 12 ||
        sound->dataBytes <= 0 || sound->dataBytes % frame != 0 ||
        sound->dataOffset + sound->dataBytes > bytes.size())
        std::abort();
    return 0;
}
