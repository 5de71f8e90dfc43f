/*
 * Turns a QsoFields into a form and the form back into a QsoFields. The constructor fills the
 * controls, control() maps a QsoField to its widget so that the caller's chosen field gets the
 * focus, and fields() reads the controls over a copy of what was given. runQsoEditDialog ties
 * these together and reads the fields only after OK.
 */
#include "QsoEditDialog.h"

#include "BandModeTables.h"
#include "FieldValidator.h"
#include "FormBuilder.h"
#include "TableNames.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zelvik {

namespace {
// An index outside the table, such as -1, leaves the box blank and not on the first entry, which
// addItems selects. Until an entry is picked, fields() then returns -1 for it.
template <typename Table> QComboBox* choiceList(const char* name, const Table& table, int index) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(namesOf(table));
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    return box;
}
} // namespace

QsoEditDialog::QsoEditDialog(const QsoFields& f, QWidget* parent, QsoField focus)
    : QDialog(parent), m_given(f) {
    setObjectName(QStringLiteral("QsoEditDialog"));
    setWindowTitle(uitext::kCorrectionTitle);
    auto* form = new QFormLayout;
    // Takes the member pointer by reference, because it creates the widget and stores it there for
    // control() and fields().
    const auto field = [form](QLineEdit*& edit, const char* name, const QString& label,
                              const std::string& text, bool upperCase) {
        edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        showText(edit, text);
        installValidator(edit, {upperCase, {}});
        form->addRow(label, edit);
    };
    field(EditDate, "EditDate", uitext::kDate, f.QsoDate, false);
    field(EditTime, "EditTime", uitext::kTime, f.QsoTime, false);
    ComboBand = choiceList("ComboBand", kBands, f.BandIndex);
    form->addRow(uitext::kBand, ComboBand);
    ComboMode = choiceList("ComboMode", kModes, f.ModeIndex);
    form->addRow(uitext::kMode, ComboMode);
    field(EditCall, "EditCall", uitext::kWorkedCall, f.WorkedCall, true);
    field(EditRstSent, "EditRstSent", uitext::kRstSent, f.RstSent, true);
    field(EditRstReceived, "EditRstReceived", uitext::kRstReceived, f.RstReceived, true);
    field(EditExchangeSent, "EditExchangeSent", uitext::kExchangeSent, f.ExchangeSent, false);
    field(EditExchangeReceived, "EditExchangeReceived", uitext::kExchangeReceived, f.ExchangeReceived, true);

    form->addRow(okCancelRow(this, ButtonOk, ButtonCancel));
    setLayout(form);
    // Needs the controls created and setLayout() done: only then do they belong to this dialog's
    // window, which takes up the focus when shown.
    control(focus)->setFocus(Qt::OtherFocusReason);
}

QWidget* QsoEditDialog::control(QsoField field) const {
    const struct {
        QsoField field;
        QWidget* control;
    } controls[] = {
        {QsoField::Date, EditDate},
        {QsoField::Time, EditTime},
        {QsoField::Band, ComboBand},
        {QsoField::Mode, ComboMode},
        {QsoField::WorkedCall, EditCall},
        {QsoField::RstSent, EditRstSent},
        {QsoField::RstReceived, EditRstReceived},
        {QsoField::ExchangeSent, EditExchangeSent},
        {QsoField::ExchangeReceived, EditExchangeReceived},
    };
    for (const auto& c : controls)
        if (c.field == field)
            return c.control;
    // A value without a row falls back to the date field, so the constructor can use the result
    // without a null test.
    return EditDate;
}

QsoFields QsoEditDialog::fields() const {
    // A control added to the form must be read back here as well, or its value stays the one first
    // given.
    QsoFields f = m_given;
    f.QsoDate = fieldText(EditDate);
    f.QsoTime = fieldText(EditTime);
    f.BandIndex = ComboBand->currentIndex();
    f.ModeIndex = ComboMode->currentIndex();
    f.WorkedCall = fieldText(EditCall);
    f.RstSent = fieldText(EditRstSent);
    f.RstReceived = fieldText(EditRstReceived);
    f.ExchangeSent = fieldText(EditExchangeSent);
    f.ExchangeReceived = fieldText(EditExchangeReceived);
    return f;
}

std::optional<QsoFields> runQsoEditDialog(QWidget* parent, const QsoFields& fields, QsoField focus) {
    QsoEditDialog dialog(fields, parent, focus);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fields();
}

} // namespace zelvik
