#include "RadioPanel.h"

#include "ContestLog.h"
#include "Dialogs.h"
#include "FormBuilder.h"
#include "HamlibModels.h"
#include "Settings.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace zelvik {

namespace {
// The summary line's width beside the radio's status, and alone.
constexpr int kSummaryBesideRadio = 396;
constexpr int kSummaryAlone = 609;
} // namespace

RadioPanel::RadioPanel(ContestLog& log, WindowHost& host, Dialogs& dialogs, Settings& options,
                       QWidget* mainWindow, QLabel* summaryLine, RadioFactory factory)
    : m_log(log), m_host(host), m_dialogs(dialogs), m_options(options), m_window(mainWindow),
      m_summary(summaryLine), m_control(std::move(factory)) {
    // Under the right end of the list and between the save and new-log buttons; the button takes no
    // focus, so the tab order of the form stays as it is.
    LabelRadio = placeControl<QLabel>(mainWindow, "LabelRadio", 416, 372, 209, 17);
    LabelRadio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // In the gap under the band and mode lists, above the labels of the next row.
    LabelRadioWarning = placeControl<QLabel>(mainWindow, "LabelRadioWarning", 152, 101, 161, 12);
    QFont small = LabelRadioWarning->font();
    small.setPixelSize(10);
    small.setBold(true);
    LabelRadioWarning->setFont(small);
    QPalette red = LabelRadioWarning->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LabelRadioWarning->setPalette(red);
    // Alt+R from anywhere in the window; reached by Tab only after every control of the form.
    ButtonRadio = placeControl<QPushButton>(mainWindow, "ButtonRadio", 318, 392, 45, 25, uitext::kRadio);
    ButtonRadio->setFocusPolicy(Qt::TabFocus);
    connect(ButtonRadio, &QPushButton::clicked, this, &RadioPanel::ButtonRadioClick);
    connect(&m_control, &RigControl::readingArrived, this, &RadioPanel::readingArrived);
    connect(&m_control, &RigControl::radioLost, this, &RadioPanel::radioLost);
    connect(&m_control, &RigControl::requestRefused, this, &RadioPanel::requestRefused);
    connect(&m_options, &Settings::updated, this, &RadioPanel::followOptions);
    m_settings = m_options.options().rig;
    apply();
}

RadioPanel::~RadioPanel() = default;

void RadioPanel::ButtonRadioClick() {
    const std::optional<RigSettings> chosen = m_dialogs.rigSettings(m_window, m_settings);
    if (!chosen)
        return;
    // The settings in use, confirmed, try the radio again.
    const bool same = *chosen == m_settings;
    m_options.change([&chosen](ProgramOptions& options) { options.rig = *chosen; });
    if (same)
        apply();
}

void RadioPanel::followOptions() {
    if (m_options.options().rig == m_settings)
        return;
    m_settings = m_options.options().rig;
    apply();
}

// A setting that Hamlib cannot take leaves rig control off with a notice; the settings stay as they are
// for the operator to correct in the dialog.
void RadioPanel::apply() {
    m_control.stop();
    ForgetRadio(m_log, m_memory);
    const std::optional<QString> problem = m_settings.enabled ? rigSettingsProblem(m_settings) : std::nullopt;
    if (problem) {
        showStatus(*problem);
    } else if (m_settings.enabled) {
        showStatus(fromWindows1250(radioStatusText(m_memory)));
        m_control.start(m_settings);
    } else {
        showStatus(QString());
    }
    showWarning();
}

void RadioPanel::entryChosen(bool band, bool mode) {
    if (!m_control.running())
        return;
    if (const auto request = RadioRequestForChoice(m_log, m_memory, {band, mode})) {
        m_lastRequest = *request;
        m_control.request(*request);
    }
}

void RadioPanel::readingArrived(const RadioReading& reading) {
    // While a message box or file dialog waits for the operator, an operation is half done: the log
    // follows the radio again at the first reading after it is closed.
    if (QApplication::activeModalWidget()) {
        showStatus(fromWindows1250(radioStatusText(reading)));
        return;
    }
    m_host.handle([&] { FollowRadio(m_log, m_memory, reading); });
    showStatus(fromWindows1250(radioStatusText(m_memory)), m_memory.holding() ? m_refusal : QString());
    showWarning();
}

void RadioPanel::radioLost(const QString& reason) {
    ForgetRadio(m_log, m_memory);
    showStatus(fromWindows1250(radioStatusText(m_memory)), reason);
    showWarning();
}

void RadioPanel::requestRefused(const QString& reason) {
    RadioRefused(m_log, m_memory, m_lastRequest);
    m_refusal = reason;
    showStatus(fromWindows1250(radioStatusText(m_memory)), reason);
}

// The status takes its place under the list only while it has something to say. A text longer than the
// place ends in an ellipsis, and the tool tip has it whole, above the radio's reason.
void RadioPanel::showStatus(const QString& text, const QString& reason) {
    const QString shown = LabelRadio->fontMetrics().elidedText(text, Qt::ElideRight, LabelRadio->width());
    LabelRadio->setText(shown);
    QStringList tip;
    if (shown != text)
        tip << text;
    if (!reason.isEmpty())
        tip << reason;
    LabelRadio->setToolTip(tip.join(QLatin1Char('\n')));
    LabelRadio->setVisible(!text.isEmpty());
    m_summary->resize(text.isEmpty() ? kSummaryAlone : kSummaryBesideRadio, m_summary->height());
}

void RadioPanel::showWarning() {
    LabelRadioWarning->setText(fromWindows1250(radioEntryWarning(m_memory)));
}

} // namespace zelvik
