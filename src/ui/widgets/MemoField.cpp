#include "MemoField.h"

#include "TextRules.h"
#include "Windows1250.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

namespace zelvik {

void MemoField::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && (refuse(source->text()) || refuseControlCharacters(source->text())))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void MemoField::keyPressEvent(QKeyEvent* event) {
    if (refuse(event->text()))
        return event->accept();
    QPlainTextEdit::keyPressEvent(event);
}

void MemoField::inputMethodEvent(QInputMethodEvent* event) {
    if (refuse(event->commitString()))
        return event->accept();
    QPlainTextEdit::inputMethodEvent(event);
}

bool MemoField::refuse(const QString& text) {
    if (toWindows1250(text))
        return false;
    if (refused)
        refused();
    return true;
}

// A pasted line feed is a line break of the field; every other control character (a tab, a CR, a Ctrl-Z)
// would break a line of the file.
bool MemoField::refuseControlCharacters(const QString& text) {
    const std::string bytes = toWindows1250Lossy(text);
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c != '\n' && isControlCharacter(c); }))
        return false;
    if (refused)
        refused();
    return true;
}

} // namespace zelvik
