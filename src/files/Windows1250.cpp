/*
 * Converts between Qt strings and Windows-1250 bytes, throwing when Qt has no such codec. Encoding
 * comes in two forms: the strict one gives nothing if any character fails, the lossy one puts a
 * question mark in its place.
 */
#include "Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace zelvik {

namespace {
constexpr const char* kCodecName = "windows-1250";

QStringEncoder makeEncoder(QStringConverter::Flags flags) {
    QStringEncoder encoder(kCodecName, flags);
    if (!encoder.isValid())
        throw std::runtime_error("The Windows-1250 codec is not available");
    return encoder;
}
} // namespace

QString fromWindows1250(const std::string& bytes) {
    QStringDecoder decoder(kCodecName);
    if (!decoder.isValid())
        throw std::runtime_error("The Windows-1250 codec is not available");
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::optional<std::string> toWindows1250(const QString& text) {
    QStringEncoder encoder = makeEncoder(QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

std::string toWindows1250Lossy(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    QStringEncoder encoder = makeEncoder(QStringConverter::Flag::Stateless);
    // Encoding one UTF-16 unit at a time gives exactly one byte for each, so a character made of
    // two units takes two bytes.
    for (const QChar c : text) {
        const QByteArray bytes = encoder.encode(QStringView(&c, 1));
        out += encoder.hasError() || bytes.size() != 1 ? std::string("?") : bytes.toStdString();
        // Clears the error too; otherwise one failed character would turn all later ones into
        // question marks.
        encoder.resetState();
    }
    return out;
}

} // namespace zelvik
