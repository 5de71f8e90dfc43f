#include "FormBuilder.h"

#include "Windows1250.h"

#include <QValidator>

namespace zelvik {

QLabel* placeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

void showText(QLineEdit* field, const std::string& text) {
    const QString shown = fromWindows1250(text);
    if (field->text() == shown)
        return;
    // The field shows the log's text as it stands: the typing rules (capitals, the typing limit) bind the
    // user only, and a field's validator would otherwise check and change the program's text too.
    QValidator* const validator = const_cast<QValidator*>(field->validator());
    field->setValidator(nullptr);
    field->setText(shown);
    field->setValidator(validator);
}

std::string fieldText(const QLineEdit* field) {
    return toWindows1250Lossy(field->text());
}

} // namespace zelvik
