#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <string>

namespace zelvik {

// Creates a control at a fixed place in its parent, named for tests and tools.
template <typename W, typename... Args>
W* placeControl(QWidget* parent, const char* name, int left, int top, int width, int height, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The dialog's OK (the default button) and Cancel at the right of a row, accepting and rejecting it.
QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

// A label that sizes itself to its caption.
QLabel* placeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption);

// The label names its field: it is the field's buddy, and its text, without the Alt key's mark, is the
// name a screen reader says for the field.
void nameField(QLabel* label, QWidget* field);
// The caption as it reads: "&&" is an "&", a single "&" only marks the Alt key's letter.
QString withoutMnemonic(const QString& caption);

// Shows a text in a field only when it differs, so the cursor of a field being typed in stays put.
void showText(QLineEdit* field, const std::string& text);

// The field's text as the log holds it.
std::string fieldText(const QLineEdit* field);

} // namespace zelvik
