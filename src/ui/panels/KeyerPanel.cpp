#include "KeyerPanel.h"

#include "BandModeTables.h"
#include "BottomRows.h"
#include "ContestLog.h"
#include "CwDaemonKeyer.h"
#include "Dialogs.h"
#include "FormBuilder.h"
#include "Keyer.h"
#include "MessageMacros.h"
#include "RigKeyer.h"
#include "Settings.h"
#include "Unit1.h"
#include "VoiceKeyer.h"
#include "VoicePtt.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace zelvik {

namespace {
// The row of keys and the status line under the buttons, when the keys are on: the window grows by them.
constexpr int kExtraHeight = 40;
constexpr int kSpeedStep = 2;
constexpr int kCqKey = 0;
constexpr int kExchangeKey = 1;
constexpr int kThanksKey = 2;

bool isPhone(int mode) {
    return mode == kModeSsb || mode == kModeFm;
}
} // namespace

KeyerPanel::KeyerPanel(FormContext context, TForm1& form, Dialogs& dialogs, RigControl& radio)
    : QObject(&form), m_context(context), m_form(form), m_dialogs(dialogs), m_radio(radio) {
    setObjectName(QStringLiteral("KeyerPanel"));
    m_row = placeControl<QWidget>(&form, "PanelKeyer", 0, 0, form.width(), kExtraHeight + 17);
    BottomRows::of(form).add(m_row, kExtraHeight);
    for (int i = 0; i < kMessageKeys; ++i) {
        QPushButton* key = placeControl<QPushButton>(
            m_row, qPrintable(QStringLiteral("ButtonF%1").arg(i + 1)), 16 + i * 77, 4, 70, 23, QString());
        // Pressed by the mouse only: the keys F1-F8 are the keyboard's way, and Tab keeps its chain.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, i] { sendMessage(i); });
        MessageButtons[i] = key;
    }
    LabelKeyer = placeControl<QLabel>(m_row, "LabelKeyer", 16, 32, 500, 17);
    // Beside the status line, while the keys are on; reached by Tab only after every control of the form.
    // Alt+K opens the settings whether the keys are on or not: the window has no free room for the button
    // while they are off.
    ButtonKeyer = placeControl<QPushButton>(m_row, "ButtonKeyer", 528, 30, 97, 21, uitext::kKeyerButton);
    ButtonKeyer->setFocusPolicy(Qt::TabFocus);
    ButtonKeyer->setToolTip(uitext::kKeyerButtonTip);
    connect(ButtonKeyer, &QPushButton::clicked, this, &KeyerPanel::ButtonKeyerClick);
    auto* settingsKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_K), &form);
    connect(settingsKey, &QShortcut::activated, this, &KeyerPanel::ButtonKeyerClick);

    const QKeySequence keys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,
                                 Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    for (int i = 0; i < kMessageKeys; ++i) {
        auto* shortcut = new QShortcut(keys[i], &form);
        // A held key sends its message once.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, i] { sendMessage(i); });
        m_shortcuts[i] = shortcut;
    }
    m_shortcuts[kMessageKeys] = new QShortcut(Qt::Key_Escape, &form);
    connect(m_shortcuts[kMessageKeys], &QShortcut::activated, this, &KeyerPanel::stopSending);
    m_shortcuts[kMessageKeys + 1] = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp), &form);
    connect(m_shortcuts[kMessageKeys + 1], &QShortcut::activated, this, [this] { changeSpeed(kSpeedStep); });
    m_shortcuts[kMessageKeys + 2] = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown), &form);
    connect(m_shortcuts[kMessageKeys + 2], &QShortcut::activated, this, [this] { changeSpeed(-kSpeedStep); });

    // Before the form's own filters: Enter in the call and exchange fields is looked at first.
    form.Edit4->installEventFilter(this);
    form.Edit6->installEventFilter(this);
    // The received exchange keeps "PZK" from QSO to QSO, and the zone filled in is a guess: only an exchange
    // typed for this QSO counts as received (see eventFilter). A QSO logged or a log loaded starts afresh.
    connect(&m_context.host, &WindowHost::logLinesChanged, this, [this] { m_exchangeTyped = false; });
    connect(form.Edit4, &QLineEdit::textChanged, this, [this](const QString& call) {
        if (call.trimmed().isEmpty())
            m_exchangeTyped = false;
    });
    connect(&m_context.settings, &Settings::updated, this, &KeyerPanel::followOptions);
    m_options = m_context.settings.options().keyer;
    makeKeyers();
    showKeys();
}

KeyerPanel::~KeyerPanel() {
    // Nothing goes on sending for a window that is gone.
    if (m_keyer)
        m_keyer->stop();
    if (m_voice)
        m_voice->stop();
}

void KeyerPanel::ButtonKeyerClick() {
    m_context.host.handle([this] {
        const std::optional<ProgramOptions> chosen =
            m_dialogs.keyerSettings(&m_form, m_context.settings.options());
        if (chosen)
            m_context.settings.change([&chosen](ProgramOptions& options) {
                options.keyer = chosen->keyer;
                options.checkPartial = chosen->checkPartial;
                options.zoneFill = chosen->zoneFill;
            });
    });
}

void KeyerPanel::followOptions() {
    const KeyerOptions& options = m_context.settings.options().keyer;
    if (options == m_options)
        return;
    const bool sameWay = options.enabled == m_options.enabled && options.output == m_options.output &&
                         options.cwDaemon == m_options.cwDaemon;
    m_options = options;
    if (sameWay) {
        if (m_keyer)
            m_keyer->setSpeed(m_options.speed);
    } else {
        makeKeyers();
    }
    showKeys();
}

// Settings of another way out drop the keyer in use, and what it was sending with it.
void KeyerPanel::makeKeyers() {
    if (m_keyer)
        m_keyer->stop();
    if (m_voice)
        m_voice->stop();
    m_keyer.reset();
    m_voice.reset();
    m_sending.clear();
    m_problem.clear();
    if (!m_options.enabled)
        return;
    if (m_options.output == KeyerOutput::Radio)
        m_keyer = std::make_unique<RigKeyer>(m_radio, m_options.speed);
    else
        m_keyer = std::make_unique<CwDaemonKeyer>(m_options.cwDaemon, m_options.speed);
    m_voice = std::make_unique<VoiceKeyer>();
    keyThroughRigControl(*m_voice, m_radio);
    connect(m_keyer.get(), &Keyer::sendingChanged, this, &KeyerPanel::sending);
    connect(m_voice.get(), &VoiceKeyer::sendingChanged, this, &KeyerPanel::sending);
    // Both keyers hear every refusal of the radio: each is told only in its own mode, so a PTT refused in
    // phone does not read as the Morse keyer's.
    connect(m_keyer.get(), &Keyer::problem, this, [this](const QString& reason) {
        if (!isPhone(m_context.log.Entry.ModeIndex))
            problem(reason);
    });
    connect(m_voice.get(), &VoiceKeyer::problem, this, [this](const QString& reason) {
        if (isPhone(m_context.log.Entry.ModeIndex))
            problem(reason);
    });
}

// With the keys on, the window grows by their row and status line; off, it is as without them.
void KeyerPanel::showKeys() {
    const bool on = m_options.enabled;
    for (QShortcut* shortcut : m_shortcuts)
        shortcut->setEnabled(on);
    for (int i = 0; i < kMessageKeys; ++i) {
        const KeyerMessageOption& message = m_options.messages[static_cast<std::size_t>(i)];
        MessageButtons[static_cast<std::size_t>(i)]->setText(
            QStringLiteral("F%1 %2").arg(i + 1).arg(message.caption));
        MessageButtons[static_cast<std::size_t>(i)]->setToolTip(message.text);
    }
    m_row->setVisible(on);
    BottomRows::of(m_form).layOut();
    showStatus();
}

void KeyerPanel::showStatus() {
    QString text = uitext::kKeyerWpm.arg(m_options.speed);
    if (!m_problem.isEmpty())
        text += QStringLiteral("   ") + m_problem;
    else if (!m_sending.isEmpty())
        text += QStringLiteral("   ") + m_sending;
    QPalette palette = LabelKeyer->palette();
    palette.setColor(QPalette::WindowText, m_problem.isEmpty() ? QColor(0, 0, 128) : QColor(255, 0, 0));
    LabelKeyer->setPalette(palette);
    LabelKeyer->setText(LabelKeyer->fontMetrics().elidedText(text, Qt::ElideRight, LabelKeyer->width()));
    LabelKeyer->setToolTip(text);
}

void KeyerPanel::sending(const QString& text) {
    const bool phone = isPhone(m_context.log.Entry.ModeIndex);
    m_sending = text.isEmpty() ? QString() : (phone ? uitext::kKeyerPlaying : uitext::kKeyerSending) + text;
    if (!text.isEmpty())
        m_problem.clear();
    showStatus();
}

void KeyerPanel::problem(const QString& reason) {
    m_problem = reason;
    showStatus();
}

MacroValues KeyerPanel::macroValues() const {
    const QsoEntry& entry = m_context.log.Entry;
    MacroValues values;
    values.myCall = entry.EntryOwnCall;
    values.call = entry.WorkedCall;
    values.exchange = entry.ExchangeSent;
    values.rst = entry.RstSent;
    if (entry.AutoIncrement)
        values.serial = entry.ExchangeSent;
    values.cutNumbers = m_options.cutNumbers;
    return values;
}

void KeyerPanel::sendMessage(int index) {
    sendMessage(index, macroValues());
}

void KeyerPanel::sendMessage(int index, const MacroValues& values) {
    if (!m_options.enabled || index < 0 || index >= kMessageKeys)
        return;
    const KeyerMessageOption& message = m_options.messages[static_cast<std::size_t>(index)];
    const QsoEntry& entry = m_context.log.Entry;
    m_problem.clear();
    if (isPhone(entry.ModeIndex)) {
        m_keyer->stop();
        if (message.voiceFile.isEmpty())
            problem(uitext::kKeyerNoVoiceFile.arg(index + 1));
        else
            m_voice->play(message.voiceFile);
        return;
    }
    if (entry.ModeIndex != kModeCw) {
        problem(uitext::kKeyerOtherMode);
        return;
    }
    m_voice->stop();
    const std::optional<std::string> text = toWindows1250(message.text);
    if (message.text.isEmpty() || !text) {
        problem(message.text.isEmpty()
                    ? uitext::kKeyerNoMessage.arg(index + 1)
                    : QStringLiteral("F%1: ").arg(index + 1) + uitext::kKeyerNoMorseCharacter);
        return;
    }
    if (const std::optional<std::string> why = messageProblem(*text)) {
        problem(QStringLiteral("F%1: ").arg(index + 1) + fromWindows1250(*why));
        return;
    }
    const std::string keyed = expandMessage(*text, values);
    // A field's value may hold what Morse cannot carry; nothing of such a text goes out.
    if (const std::optional<std::string> why = keyedTextProblem(keyed)) {
        problem(QStringLiteral("F%1: ").arg(index + 1) + fromWindows1250(*why));
        return;
    }
    m_keyer->send(fromWindows1250(keyed));
}

void KeyerPanel::stopSending() {
    if (m_keyer)
        m_keyer->stop();
    if (m_voice)
        m_voice->stop();
}

void KeyerPanel::changeSpeed(int step) {
    const int speed = std::clamp(m_options.speed + step, kKeyerSlowest, kKeyerFastest);
    if (speed == m_options.speed)
        return;
    m_context.settings.change([speed](ProgramOptions& options) { options.keyer.speed = speed; });
}

bool KeyerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (watched == m_form.Edit6 && !key.text().isEmpty() && key.text().at(0).isPrint())
        m_exchangeTyped = true;
    if (!m_options.enabled || !m_options.enterSends)
        return false;
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) ||
        (key.modifiers() & ~Qt::KeypadModifier))
        return false;
    if (key.isAutoRepeat())
        return true;
    if (watched == m_form.Edit6) {
        logAndThank();
        return true;
    }
    return enterSends();
}

// The thanks is filled in from the QSO as it stood before it went into the log, which empties the call.
void KeyerPanel::logAndThank() {
    const MacroValues values = macroValues();
    const std::size_t before = m_context.log.LogLines.size();
    m_form.Button4Click();
    if (m_context.log.LogLines.size() > before)
        sendMessage(kThanksKey, values);
}

// Returns whether the Enter is used up here. With a call and no exchange received for it the Enter goes on
// to the form, which moves to the received exchange as without the option.
bool KeyerPanel::enterSends() {
    const QsoEntry& entry = m_context.log.Entry;
    if (m_form.Edit4->text().trimmed().isEmpty()) {
        sendMessage(kCqKey);
        return true;
    }
    if (entry.ExchangeReceived.empty() || !m_exchangeTyped) {
        sendMessage(kExchangeKey);
        return false;
    }
    logAndThank();
    return true;
}

} // namespace zelvik
