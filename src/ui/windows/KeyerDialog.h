#pragma once

#include "KeyerOptions.h"
#include "ProgramSettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zelvik {

// Asks for a recording to play for a key, the current one proposed; nothing when cancelled.
using ChooseVoiceFile = std::function<std::optional<QString>(QWidget* parent, const QString& current)>;

// The message keys' settings: on or off, where the Morse goes, its speed, and for each key F1-F8 its
// caption, its Morse text with macros and its recording for phone; and the aids of the call field, check
// partial and the zone filled in. A text with an unknown macro or a character Morse cannot carry is shown
// with its key, and OK keeps nothing until it is mended.
class KeyerDialog : public QDialog {
    Q_OBJECT
public:
    KeyerDialog(const ProgramOptions& options, ChooseVoiceFile chooseFile, QWidget* parent = nullptr);

    // The options as given, with the dialog's fields in place of those it shows.
    ProgramOptions fields() const;
    // The first thing that stops the fields from being kept, in Polish, or nothing.
    std::optional<QString> problem() const;

    struct MessageRow {
        QLineEdit* caption;
        QLineEdit* text;
        QLineEdit* voiceFile;
        QPushButton* chooseVoiceFile;
    };

    QCheckBox* CheckBoxKeyer;
    QRadioButton* RadioCwDaemon;
    QRadioButton* RadioRigKeyer;
    QLineEdit* EditHost;
    QSpinBox* SpinPort;
    QSpinBox* SpinSpeed;
    QCheckBox* CheckBoxCutNumbers;
    QCheckBox* CheckBoxEnterSends;
    std::array<MessageRow, kMessageKeys> Messages;
    QCheckBox* CheckBoxCheckPartial;
    QCheckBox* CheckBoxZoneFill;
    QLabel* LabelProblem;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void showProblem();
    void acceptIfUsable();

    ChooseVoiceFile m_chooseFile;
    ProgramOptions m_options;
};

} // namespace zelvik
