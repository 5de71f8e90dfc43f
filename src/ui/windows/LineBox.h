#pragma once

#include <QDialog>
#include <QLineEdit>

#include <optional>

class QLabel;
class QPushButton;

namespace zelvik {

// A small modal box that asks for one line: a caption, a prompt, the field, OK and Cancel.
class LineBox : public QDialog {
    Q_OBJECT
public:
    LineBox(const QString& title, const QString& prompt, const QString& text, QWidget* parent = nullptr);

    // The line as typed, without blanks around it, on OK; nothing on Cancel.
    std::optional<QString> ask();

    QLabel* LabelPrompt;
    QLineEdit* EditLine;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// The operator at this station: a call as the call field takes it (capitals, letters, digits and '/'),
// or empty for the own call's holder. Nothing on Cancel.
std::optional<QString> askOperatorCall(QWidget* parent, const QString& current);

// The shared log's password for this run, typed unseen; nothing on Cancel. It is never kept in a file.
std::optional<QString> askSharedLogPassword(QWidget* parent, const QString& station, const QString& server);

} // namespace zelvik
