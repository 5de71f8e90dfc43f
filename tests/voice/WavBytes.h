#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

namespace zelvik::test {

// A WAV header's fields as a file may hold them, true or not.
struct WavFields {
    quint16 tag = 1; // 1 PCM, 3 float, 0xFFFE extensible, others compressed
    quint16 channels = 1;
    quint32 rate = 48'000;
    quint16 bits = 16;
    std::optional<quint16> blockAlign; // the true one when not given
    quint16 subTag = 1;                // the extensible header's format
};

inline void put16(QByteArray& bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}
inline void put32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

inline QByteArray chunk(const char* id, const QByteArray& body, std::optional<quint32> declared = {}) {
    QByteArray bytes(id, 4);
    put32(bytes, declared.value_or(static_cast<quint32>(body.size())));
    bytes += body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

inline QByteArray formatChunk(const WavFields& fields) {
    QByteArray body;
    const quint16 align = fields.blockAlign.value_or(static_cast<quint16>(fields.channels * fields.bits / 8));
    put16(body, fields.tag);
    put16(body, fields.channels);
    put32(body, fields.rate);
    put32(body, fields.rate * align);
    put16(body, align);
    put16(body, fields.bits);
    if (fields.tag == 0xFFFE) {
        put16(body, 22);          // the extension's size
        put16(body, fields.bits); // valid bits
        put32(body, 0);           // channel mask
        put16(body, fields.subTag);
        body += QByteArray::fromHex("000000001000800000aa00389b71"); // the rest of the KSDATAFORMAT GUID
    }
    return chunk("fmt ", body);
}

// A whole file: RIFF, WAVE, then the chunks in the order given.
inline QByteArray riff(const QByteArray& chunks, std::optional<quint32> declaredSize = {}) {
    QByteArray bytes("RIFF");
    put32(bytes, declaredSize.value_or(static_cast<quint32>(chunks.size() + 4)));
    return bytes + "WAVE" + chunks;
}

inline QByteArray wav(const WavFields& fields, const QByteArray& samples) {
    return riff(formatChunk(fields) + chunk("data", samples));
}

// A tone of the test, and the 16-bit samples the sink makes of it: each format reaches the 16-bit sink by
// the sound server's plain conversion (8-bit shifted up, 32-bit shifted down, float scaled).
struct Tone {
    WavFields fields;
    QByteArray samples;
    std::vector<qint16> atSink;
};

// A tone whose pitch rises steadily by sweep Hz a second from hz: no stretch of it repeats another, so a
// piece lost or played twice shows.
inline Tone tone(QAudioFormat::SampleFormat format, double seconds, double hz = 1000, double level = 0.5,
                 double sweep = 500) {
    Tone made;
    made.fields.rate = 48'000;
    const int count = static_cast<int>(seconds * made.fields.rate);
    for (int n = 0; n < count; ++n) {
        const double t = double(n) / made.fields.rate;
        const double x = level * std::sin(2 * std::numbers::pi * (hz * t + sweep * t * t / 2));
        switch (format) {
        case QAudioFormat::UInt8: {
            const auto u = static_cast<quint8>(std::lround(x * 127) + 128);
            made.samples += static_cast<char>(u);
            made.atSink.push_back(static_cast<qint16>((u - 128) * 256));
            break;
        }
        case QAudioFormat::Int16: {
            const auto v = static_cast<qint16>(std::lround(x * 32767));
            put16(made.samples, static_cast<quint16>(v));
            made.atSink.push_back(v);
            break;
        }
        case QAudioFormat::Int32: {
            const auto v = static_cast<qint32>(std::lround(x * 2147483647.0));
            put32(made.samples, static_cast<quint32>(v));
            made.atSink.push_back(static_cast<qint16>(v >> 16));
            break;
        }
        case QAudioFormat::Float: {
            const auto f = static_cast<float>(x);
            quint32 raw;
            std::memcpy(&raw, &f, 4);
            put32(made.samples, raw);
            made.atSink.push_back(static_cast<qint16>(std::lround(x * 32767)));
            break;
        }
        default:
            break;
        }
    }
    made.fields.tag = format == QAudioFormat::Float ? 3 : 1;
    made.fields.bits = static_cast<quint16>(format == QAudioFormat::UInt8   ? 8
                                            : format == QAudioFormat::Int16 ? 16
                                                                            : 32);
    return made;
}

} // namespace zelvik::test
