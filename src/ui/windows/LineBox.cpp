/*
 * Builds a modal one-line question and offers two ready uses of it. The constructor lays out the
 * prompt, the field and the buttons; each asking function then adjusts the public EditLine, which
 * must happen before exec(). The box lives on that function's stack, so its text can still be read
 * after exec() returns.
 */
#include "LineBox.h"

#include "FieldValidator.h"
#include "SharedLogOptions.h"
#include "WindowTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvik {

LineBox::LineBox(const QString& title, const QString& prompt, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LineBox"));
    setWindowTitle(title);
    LabelPrompt = new QLabel(prompt);
    LabelPrompt->setObjectName(QStringLiteral("LabelPrompt"));
    LabelPrompt->setWordWrap(true);
    EditLine = new QLineEdit(text);
    EditLine->setObjectName(QStringLiteral("EditLine"));
    EditLine->setMinimumWidth(200);
    LabelPrompt->setBuddy(EditLine);
    auto* buttons = new QDialogButtonBox;
    ButtonOk = buttons->addButton(uitext::kOk, QDialogButtonBox::AcceptRole);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = buttons->addButton(uitext::kCancel, QDialogButtonBox::RejectRole);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelPrompt);
    layout->addWidget(EditLine);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The proposed text starts selected, so the first key typed replaces it.
    EditLine->selectAll();
    EditLine->setFocus(Qt::OtherFocusReason);
}

// An empty line confirmed with OK comes back as an empty string, not as nullopt: callers must test
// the optional and not the text.
std::optional<QString> LineBox::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return EditLine->text().trimmed();
}

std::optional<QString> askOperatorCall(QWidget* parent, const QString& current) {
    LineBox box(uitext::kOperatorTitle, uitext::kOperatorPrompt, current, parent);
    box.EditLine->setPlaceholderText(uitext::kOperatorHint);
    // Qt also cuts a text already in the field to this limit, so a longer current call is shown
    // shortened.
    box.EditLine->setMaxLength(kOperatorCallLimit);
    installValidator(box.EditLine, {true, [] { return kOperatorCallLimit; }, operatorCallTakes});
    return box.ask();
}

std::optional<QString> askSharedLogPassword(QWidget* parent, const QString& station, const QString& server) {
    // One arg call fills both places in a single pass, so a "%2" inside the station's name is not
    // taken for the server's place.
    LineBox box(uitext::kSharedTitle, uitext::kSharedPassword.arg(station, server), {}, parent);
    box.EditLine->setEchoMode(QLineEdit::Password);
    // A password may begin or end with a blank: it goes to the server as typed.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.EditLine->text();
}

} // namespace zelvik
