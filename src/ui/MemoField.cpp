/*
 * Keeps text that Windows-1250 cannot hold out of the memo. Pasted or dropped text, keys and input
 * method commits each pass through refuse() before the base class sees them.
 */
#include "MemoField.h"

#include "Windows1250.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace zelvik {

void MemoField::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && refuse(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void MemoField::keyPressEvent(QKeyEvent* event) {
    // Accepting the event keeps the refused key from going on to the parent widget.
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
    // The text is taken or refused whole: one unfit character stops an entire paste.
    if (toWindows1250(text))
        return false;
    if (refused)
        refused();
    return true;
}

} // namespace zelvik
