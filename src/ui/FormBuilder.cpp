#include "FormBuilder.h"

#include "Windows1250.h"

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
    if (field->text() != shown)
        field->setText(shown);
}

std::string fieldText(const QLineEdit* field) {
    return toWindows1250Lossy(field->text());
}

} // namespace zelvik
