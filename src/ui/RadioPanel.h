#pragma once

#include "Radio.h"
#include "RigControl.h"
#include "RigSettings.h"

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;

namespace zelvik {

struct ContestLog;
class Dialogs;
class WindowHost;

// The radio in the main window: its status line and settings button, and the log following what the
// radio reports. While rig control is off (the default) it does nothing at all.
class RadioPanel : public QObject {
    Q_OBJECT
public:
    RadioPanel(ContestLog& log, WindowHost& host, Dialogs& dialogs, QWidget* mainWindow,
               RadioFactory factory);
    ~RadioPanel() override;

    RigControl& control() { return m_control; }
    const RigSettings& settings() const { return m_settings; }

    QLabel* LabelRadio;
    QPushButton* ButtonRadio;

    void ButtonRadioClick();

private:
    void apply();
    void readingArrived(const RadioReading& reading);
    // The status says so; Hamlib's reason is in its tool tip.
    void radioLost(const QString& reason);

    ContestLog& m_log;
    WindowHost& m_host;
    Dialogs& m_dialogs;
    QWidget* m_window;
    RigControl m_control;
    RigSettings m_settings;
};

} // namespace zelvik
