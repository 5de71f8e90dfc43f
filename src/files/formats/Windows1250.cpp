#include "Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace zelvik {

namespace {
constexpr const char* kCodecName = "windows-1250";

void requireValid(const QStringConverter& converter) {
    if (!converter.isValid())
        throw std::runtime_error("The Windows-1250 codec is not available");
}

// Converters are built in place and never moved: the system codec keeps a pointer to the converter's state.
// The decoder is made once per thread, since finding the codec by its name costs more than decoding a
// line and the list decodes every line it draws; it keeps no state from one text to the next. An
// encoder keeps its error once it has met one, so each text gets an encoder of its own.
QStringDecoder& decoder() {
    static thread_local QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    requireValid(decoder);
    return decoder;
}
} // namespace

QString fromWindows1250(std::string_view bytes) {
    return decoder().decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::optional<std::string> toWindows1250(const QString& text) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    requireValid(encoder);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

std::string toWindows1250Lossy(const QString& text) {
    if (auto bytes = toWindows1250(text))
        return std::move(*bytes);
    // Character by character, each with a converter of its own, since a converter keeps its error once it
    // has met one.
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const auto bytes = toWindows1250(text.mid(i, length));
        out += bytes && bytes->size() == 1 ? bytes->front() : '?';
        i += length;
    }
    return out;
}

} // namespace zelvik
