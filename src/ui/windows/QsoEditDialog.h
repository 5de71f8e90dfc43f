#pragma once

#include "QsoFields.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelvik {

// The small window in which a logged QSO is corrected: its fields, filled from the line, OK and Cancel.
class QsoEditDialog : public QDialog {
    Q_OBJECT
public:
    QsoEditDialog(const QsoFields& fields, QWidget* parent = nullptr, QsoField focus = QsoField::Date);

    // The fields as they stand now; what the dialog does not show (the radio's frequency) as it came.
    QsoFields fields() const;
    QWidget* control(QsoField field) const;

    QLineEdit* EditDate;
    QLineEdit* EditTime;
    QComboBox* ComboBand;
    QComboBox* ComboMode;
    QLineEdit* EditCall;
    QLineEdit* EditRstSent;
    QLineEdit* EditRstReceived;
    QLineEdit* EditExchangeSent;
    QLineEdit* EditExchangeReceived;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    QsoFields m_given;
};

// Runs the dialog: the corrected fields on OK, nothing on Cancel.
std::optional<QsoFields> runQsoEditDialog(QWidget* parent, const QsoFields& fields, QsoField focus);

} // namespace zelvik
