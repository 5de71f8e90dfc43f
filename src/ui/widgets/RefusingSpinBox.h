#pragma once

#include <QSpinBox>

namespace zelvik {

// A spin box that keeps what is typed into it, digits and a minus, until the typing ends (Enter, an arrow,
// the focus leaving), and only then judges it: a number of its range becomes its value, anything else is
// refused whole with `refused`, and the value from before the typing stays. A plain QSpinBox drops each
// keystroke that would leave its range, so that 91 became 9 and -1 became 1 without a word.
class RefusingSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit RefusingSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

signals:
    // After the typing has ended and the field shows its value again; the text as it was typed.
    void refused(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // True when the text typed was refused and the field went back to its value.
    bool refuseTyped();
};

} // namespace zelvik
