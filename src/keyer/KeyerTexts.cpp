/*
 * Fills values into the operator's messages and turns a typed text into the bytes to key. The
 * check refuses in two steps, first a character that Windows-1250 lacks, then whatever
 * keyedTextProblem objects to, and gives bytes only when neither finds a problem.
 */
#include "KeyerTexts.h"

#include "MessageMacros.h"
#include "Messages.h"
#include "TextRules.h"
#include "Windows1250.h"

namespace zelvik::keyertext {

QString filled(const char8_t* message, const QStringList& values) {
    const QString text = QString::fromUtf8(message);
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // With the values used up, a placeholder stays as written; an inserted value is not itself
        // searched for placeholders.
        const bool placeholder = text[i] == u'%' && i + 1 < text.size() &&
                                 (text[i + 1] == u's' || text[i + 1] == u'd') && next < values.size();
        if (placeholder) {
            out += values[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Checked checkedText(const QString& text) {
    const std::optional<std::string> bytes = toWindows1250(text);
    if (!bytes) {
        // A character outside Windows-1250 is no Morse either: named as typed.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is one character in two UTF-16 units; tested singly, half of it
            // would be named.
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            if (!toWindows1250(character))
                return {{}, filled(msg::readable::kKeyerNotMorse, {character})};
            i += length - 1;
        }
    }
    if (const std::optional<std::string> problem = keyedTextProblem(*bytes))
        return {{}, fromWindows1250(*problem)};
    return {QByteArray::fromStdString(upperAscii(*bytes)), std::nullopt};
}

} // namespace zelvik::keyertext
