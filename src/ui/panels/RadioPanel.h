#pragma once

#include "Radio.h"
#include "RadioTuning.h"
#include "RigControl.h"
#include "RigSettings.h"

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;

namespace zelvik {

struct ContestLog;
class Dialogs;
class Settings;
class WindowHost;

// The radio in the main window: its status line and settings button, the log following what the radio
// reports, and the radio following a band or mode the operator picks. While rig control is off (the
// default) it does nothing at all, and the summary line has the whole width under the list.
class RadioPanel : public QObject {
    Q_OBJECT
public:
    // The summary line under the list gives the radio's status its place while there is one.
    RadioPanel(ContestLog& log, WindowHost& host, Dialogs& dialogs, Settings& options, QWidget* mainWindow,
               QLabel* summaryLine, RadioFactory factory);
    ~RadioPanel() override;

    RigControl& control() { return m_control; }
    const RigSettings& settings() const { return m_settings; }

    QLabel* LabelRadio;
    // Beside the band and mode lists: the radio is outside the bands or in a mode the list lacks.
    QLabel* LabelRadioWarning;
    QPushButton* ButtonRadio;

    void ButtonRadioClick();
    // The operator picked a band or a mode (keyboard or list): the radio is asked to follow.
    void entryChosen(bool band, bool mode);

private:
    // Rig control as the options have it, once they differ from the settings in use.
    void followOptions();
    void apply();
    void readingArrived(const RadioReading& reading);
    // The status says so; Hamlib's reason is in its tool tip.
    void radioLost(const QString& reason);
    void requestRefused(const QString& reason);
    void showStatus(const QString& text, const QString& reason = {});
    void showWarning();

    ContestLog& m_log;
    WindowHost& m_host;
    Dialogs& m_dialogs;
    Settings& m_options;
    QWidget* m_window;
    QLabel* m_summary;
    RigControl m_control;
    RigSettings m_settings; // in use
    RadioMemory m_memory;
    RadioRequest m_lastRequest;
    QString m_refusal; // the radio's reason while the operator's choice is held against it
};

} // namespace zelvik
