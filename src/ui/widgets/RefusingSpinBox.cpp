#include "RefusingSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace zelvik {

namespace {
const QRegularExpression kTypedNumber(QStringLiteral("^-?[0-9]*$"));
}

RefusingSpinBox::RefusingSpinBox(QWidget* parent) : QSpinBox(parent) {
    // The value changes when the typing ends, never with a number only half typed.
    setKeyboardTracking(false);
}

QValidator::State RefusingSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid && kTypedNumber.match(input).hasMatch() ? QValidator::Intermediate
                                                                                : state;
}

bool RefusingSpinBox::refuseTyped() {
    QString typed = lineEdit()->text();
    int pos = 0;
    if (QSpinBox::validate(typed, pos) == QValidator::Acceptable)
        return false;
    setValue(value());
    // After the event that ended the typing, so that the message the refusal brings takes no focus from
    // a field while it changes hands.
    QMetaObject::invokeMethod(
        this, [this, typed] { emit refused(typed); }, Qt::QueuedConnection);
    return true;
}

void RefusingSpinBox::stepBy(int steps) {
    if (!refuseTyped())
        QSpinBox::stepBy(steps);
}

void RefusingSpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        refuseTyped();
    QSpinBox::keyPressEvent(event);
}

void RefusingSpinBox::focusOutEvent(QFocusEvent* event) {
    refuseTyped();
    QSpinBox::focusOutEvent(event);
}

} // namespace zelvik
