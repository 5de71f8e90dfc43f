#include "WavSound.h"

#include "Messages.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace zelvik {

namespace {
constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

// Rates a voice recording is made at; outside them the header is more likely wrong than the sound right.
constexpr quint32 kLowestRate = 4'000;
constexpr quint32 kHighestRate = 192'000;

struct SampleKind {
    quint16 tag;
    quint16 bits;
    WavSound::Samples samples;
};

// What plays as it is: the sample formats of Qt's audio output.
constexpr std::array kPlayable{
    SampleKind{kPcm, 8, WavSound::Samples::UInt8},
    SampleKind{kPcm, 16, WavSound::Samples::Int16},
    SampleKind{kPcm, 32, WavSound::Samples::Int32},
    SampleKind{kFloat, 32, WavSound::Samples::Float},
};

quint16 u16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 u32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

struct Chunks {
    std::optional<QByteArrayView> format;
    std::optional<qsizetype> dataOffset;
    qsizetype dataBytes = 0;
    bool damaged = false; // a chunk before the samples runs past the file's end
};

// Walks the chunks after "WAVE". The RIFF size is not believed: writers get it wrong more often than any
// other field, and the chunks say the same.
Chunks findChunks(QByteArrayView bytes) {
    Chunks found;
    qsizetype at = 12;
    while (at + 8 <= bytes.size() && !(found.format && found.dataOffset)) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const qsizetype size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        const qsizetype held = std::min(size, bytes.size() - body);
        if (id == "data") {
            found.dataOffset = body;
            found.dataBytes = held;
        } else if (size > held) {
            found.damaged = true;
            break;
        } else if (id == "fmt ") {
            found.format = bytes.sliced(body, size);
        }
        if (size > held)
            break;
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return found;
}
} // namespace

std::optional<WavSound> readWavSound(QByteArrayView bytes, const char*& reason) {
    if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE") {
        reason = msg::kVoiceNotWav;
        return std::nullopt;
    }
    const Chunks chunks = findChunks(bytes);
    if (!chunks.format || chunks.format->size() < 16) {
        reason = msg::kVoiceDamagedWav;
        return std::nullopt;
    }
    const QByteArrayView fmt = *chunks.format;
    quint16 tag = u16(fmt, 0);
    const quint16 channels = u16(fmt, 2);
    const quint32 rate = u32(fmt, 4);
    const quint16 blockAlign = u16(fmt, 12);
    const quint16 bits = u16(fmt, 14);
    // The extensible header names its format in the first two bytes of a GUID after the usual fields.
    if (tag == kExtensible) {
        if (fmt.size() < 26) {
            reason = msg::kVoiceDamagedWav;
            return std::nullopt;
        }
        tag = u16(fmt, 24);
    }
    if (tag != kPcm && tag != kFloat) {
        reason = msg::kVoiceCompressed;
        return std::nullopt;
    }
    const auto kind = std::find_if(kPlayable.begin(), kPlayable.end(), [tag, bits](const SampleKind& row) {
        return row.tag == tag && row.bits == bits;
    });
    if (kind == kPlayable.end()) {
        reason = msg::kVoiceSampleFormat;
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        reason = msg::kVoiceChannels;
        return std::nullopt;
    }
    if (rate < kLowestRate || rate > kHighestRate) {
        reason = msg::kVoiceSampleRate;
        return std::nullopt;
    }
    // A frame size that disagrees with the format would play every sample shifted.
    const int frameBytes = channels * bits / 8;
    if (blockAlign != frameBytes) {
        reason = msg::kVoiceDamagedWav;
        return std::nullopt;
    }
    if (!chunks.dataOffset) {
        reason = chunks.damaged ? msg::kVoiceDamagedWav : msg::kVoiceNoSound;
        return std::nullopt;
    }
    const qsizetype wholeFrames = chunks.dataBytes / frameBytes * frameBytes;
    if (wholeFrames == 0) {
        reason = msg::kVoiceNoSound;
        return std::nullopt;
    }
    WavSound sound;
    sound.samples = kind->samples;
    sound.sampleRate = static_cast<int>(rate);
    sound.channels = channels;
    sound.dataOffset = *chunks.dataOffset;
    sound.dataBytes = wholeFrames;
    return sound;
}

} // namespace zelvik
