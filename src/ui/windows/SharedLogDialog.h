#pragma once

#include "ProgramSettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zelvik {

// The log shared by the entry's stations: on or off, the PostgreSQL server, its database and user, this
// station's name and the TLS mode. No password: the note says where it comes from. OK with the log on keeps
// nothing until the server, the database and the station are filled in.
class SharedLogDialog : public QDialog {
    Q_OBJECT
public:
    explicit SharedLogDialog(const ProgramOptions& options, QWidget* parent = nullptr);

    // The options as given, with the dialog's fields in place of the shared log's.
    ProgramOptions fields() const;
    // Why the fields cannot be kept, in Polish, with the field to mend; nothing when they can.
    struct Problem {
        QString text;
        QWidget* field;
    };
    std::optional<Problem> problem() const;

    QCheckBox* CheckBoxShared;
    QLineEdit* EditHost;
    QSpinBox* SpinPort;
    QLineEdit* EditDatabase;
    QLineEdit* EditUser;
    QLineEdit* EditStation;
    QComboBox* ComboSslMode;
    QLabel* LabelProblem;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void acceptIfUsable();

    ProgramOptions m_options;
};

} // namespace zelvik
