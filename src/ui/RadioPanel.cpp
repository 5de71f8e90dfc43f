#include "RadioPanel.h"

#include "ContestLog.h"
#include "Dialogs.h"
#include "FormBuilder.h"
#include "WindowHost.h"
#include "Windows1250.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace zelvik {

namespace {
QSettings programSettings() {
    return QSettings(QStringLiteral("Zelvik"), QStringLiteral("Zelvik"));
}
} // namespace

RadioPanel::RadioPanel(ContestLog& log, WindowHost& host, Dialogs& dialogs, QWidget* mainWindow,
                       RadioFactory factory)
    : m_log(log), m_host(host), m_dialogs(dialogs), m_window(mainWindow), m_control(std::move(factory)) {
    // Under the right end of the list and between the save and new-log buttons; the button takes no
    // focus, so the tab order of the form stays as it is.
    LabelRadio = placeControl<QLabel>(mainWindow, "LabelRadio", 416, 372, 209, 17);
    LabelRadio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ButtonRadio = placeControl<QPushButton>(mainWindow, "ButtonRadio", 318, 392, 45, 25, pl("Radio"));
    ButtonRadio->setFocusPolicy(Qt::NoFocus);
    connect(ButtonRadio, &QPushButton::clicked, this, &RadioPanel::ButtonRadioClick);
    connect(&m_control, &RigControl::readingArrived, this, &RadioPanel::readingArrived);
    connect(&m_control, &RigControl::radioLost, this, &RadioPanel::radioLost);
    QSettings settings = programSettings();
    m_settings = loadRigSettings(settings);
    apply();
}

RadioPanel::~RadioPanel() = default;

void RadioPanel::ButtonRadioClick() {
    const std::optional<RigSettings> chosen = m_dialogs.rigSettings(m_window, m_settings);
    if (!chosen)
        return;
    m_settings = *chosen;
    QSettings settings = programSettings();
    saveRigSettings(settings, m_settings);
    apply();
}

void RadioPanel::apply() {
    if (m_settings.enabled) {
        LabelRadio->setText(fromWindows1250(radioStatusText(std::nullopt)));
        m_control.start(m_settings);
    } else {
        m_control.stop();
        LabelRadio->clear();
        LabelRadio->setToolTip(QString());
        ForgetRadio(m_log);
    }
}

void RadioPanel::readingArrived(const RadioReading& reading) {
    LabelRadio->setText(fromWindows1250(radioStatusText(reading)));
    LabelRadio->setToolTip(QString());
    // While a message box or file dialog waits for the operator, an operation is half done: the log
    // follows the radio again at the first reading after it is closed.
    if (QApplication::activeModalWidget())
        return;
    m_host.handle([&] { FollowRadio(m_log, reading); });
}

void RadioPanel::radioLost(const QString& reason) {
    LabelRadio->setText(fromWindows1250(radioStatusText(std::nullopt)));
    LabelRadio->setToolTip(reason);
    ForgetRadio(m_log);
}

} // namespace zelvik
