#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The keyer layer's texts, as the operator reads them, from the program's own list, and the check of a
// text before it goes out.
namespace zelvik::keyertext {

// One of the program's messages (as written, UTF-8) with its %s and %d filled in from the values in turn.
QString filled(const char8_t* message, const QStringList& values = {});

// A text as the keyer sends it: capitals, digits and the signs Morse carries, one byte each; or the reason
// it cannot be sent (a character Morse does not carry, a text longer than the keyer takes).
struct Checked {
    QByteArray bytes;
    std::optional<QString> problem;
};
Checked checkedText(const QString& text);

} // namespace zelvik::keyertext
