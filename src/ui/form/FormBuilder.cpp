/*
 * Builds labels and button rows for the windows, and carries text between edit fields and the
 * log's Windows-1250 strings.
 */
#include "FormBuilder.h"

#include "WindowTexts.h"
#include "Windows1250.h"

#include <QValidator>

namespace zelvik {

QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(uitext::kOk);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    cancel = new QPushButton(uitext::kCancel);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // The buttons have no parent yet: they get one once the caller puts the row into the dialog's
    // layout.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QLabel* placeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

void nameField(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    // The caption is read once here, so a later change of the label's text does not reach the
    // accessible name.
    field->setAccessibleName(withoutMnemonic(label->text()));
}

QString withoutMnemonic(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and keeps whatever follows it: "&Save" gives "Save", "A && B" gives "A &
        // B", and a lone mark at the end gives nothing.
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        text += caption[i];
    }
    return text;
}

void showText(QLineEdit* field, const std::string& text) {
    const QString shown = fromWindows1250(text);
    if (field->text() == shown)
        return;
    // The field shows the log's text as it stands: the typing rules (capitals, the typing limit) bind the
    // user only, and a field's validator would otherwise check and change the program's text too.
    QValidator* const validator = const_cast<QValidator*>(field->validator());
    // The field does not own its validator, so detaching it deletes nothing and the same pointer
    // can go back below.
    field->setValidator(nullptr);
    // This emits textChanged but not textEdited, so the connection made by bindFields() does not
    // write the shown text back into the record.
    field->setText(shown);
    field->setValidator(validator);
}

std::string fieldText(const QLineEdit* field) {
    return toWindows1250Lossy(field->text());
}

} // namespace zelvik
