#pragma once

#include "FormContext.h"
#include "KeyerOptions.h"
#include "MessageMacros.h"

#include <QObject>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QShortcut;
class QWidget;

namespace zelvik {

class Dialogs;
class Keyer;
class RigControl;
class TForm1;
class VoiceKeyer;

// The message keys of the main window. F1-F8 send their Morse in CW and play their recordings in phone,
// Escape stops what goes out, Alt+Page Up and Alt+Page Down change the Morse speed; a row of keys and a
// status line under the buttons show them. With "Enter wysyła komunikaty" Enter in the call field sends
// CQ, or the exchange and moves on, or logs the QSO and thanks; in the received exchange it logs and thanks.
// The "Komunikaty" button opens their settings. While the keys are off (the default) none of these keys has a
// role and the window is as without them.
class KeyerPanel : public QObject {
    Q_OBJECT
public:
    KeyerPanel(FormContext context, TForm1& form, Dialogs& dialogs, RigControl& radio);
    ~KeyerPanel() override;

    QPushButton* ButtonKeyer;
    std::array<QPushButton*, kMessageKeys> MessageButtons;
    QLabel* LabelKeyer;

    void ButtonKeyerClick();
    // The key F1 (0) to F8 (7), its macros filled in from the entry.
    void sendMessage(int index);
    void stopSending();
    void changeSpeed(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sendMessage(int index, const MacroValues& values);
    MacroValues macroValues() const;
    void followOptions();
    void makeKeyers();
    void showKeys();
    void showStatus();
    void sending(const QString& text);
    void problem(const QString& reason);
    // Enter in the call field as the QSO stands: CQ, the exchange, or the QSO logged and thanks.
    bool enterSends();
    // Logs the QSO as the add button does, and sends the thanks once it is in the log.
    void logAndThank();

    FormContext m_context;
    TForm1& m_form;
    Dialogs& m_dialogs;
    RigControl& m_radio;
    KeyerOptions m_options; // in use
    std::unique_ptr<Keyer> m_keyer;
    std::unique_ptr<VoiceKeyer> m_voice;
    std::array<QShortcut*, kMessageKeys + 3> m_shortcuts{};
    QString m_sending;
    QString m_problem;
    bool m_exchangeTyped = false; // since the last QSO logged or the call field emptied
    QWidget* m_row;               // the keys and the status line
};

} // namespace zelvik
