#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace zelvik {

// The soapbox field: like the edit fields it refuses a character that Windows-1250 cannot hold, whether
// typed, pasted or dropped, instead of letting the log hold a "?" for it; and a paste that would end a line
// of the log file inside a remark.
class MemoField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Called for each refusal, so the window can say so.
    std::function<void()> refused;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool refuse(const QString& text);
    bool refuseControlCharacters(const QString& text);
};

} // namespace zelvik
