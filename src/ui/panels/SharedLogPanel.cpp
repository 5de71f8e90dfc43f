/*
 * Keeps a link to a log shared between stations running while the options ask for it, and shows
 * its state in one row of the main window. The dialogs only write to the settings; followOptions
 * compares those with the copy in use and starts, stops or adjusts the link. A start also needs
 * the folder given by keepIn. While the link runs, the host's journal and the ADIF operator lookup
 * depend on it, so both are unhooked before it is destroyed. A null m_shared means the link is not
 * running.
 */
#include "SharedLogPanel.h"

#include "AdifOptions.h"
#include "BandModeTables.h"
#include "BottomRows.h"
#include "ContestLog.h"
#include "Dialogs.h"
#include "FormBuilder.h"
#include "LogListModel.h"
#include "OperatorTable.h"
#include "Settings.h"
#include "SharedLog.h"
#include "Unit1.h"
#include "WindowHost.h"
#include "WindowTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace zelvik {

namespace {
// The row with the link's state under the buttons (and under the message keys' row when they are on).
constexpr int kRowHeight = 24;
// A change lost to another station's stays in sight this long.
constexpr int kProblemShownMs = 30'000;

// Either index out of range gives an empty text: a valid band with a mode index of -1 names
// nothing rather than half the pair. The checks come before the casts, which would turn -1 into a
// huge subscript.
QString bandModeOf(const QsoEntry& entry) {
    if (entry.BandIndex < 0 || entry.BandIndex >= int(kBands.size()) || entry.ModeIndex < 0 ||
        entry.ModeIndex >= int(kModes.size()))
        return {};
    const std::string_view band = kBands[std::size_t(entry.BandIndex)].name;
    const std::string_view mode = kModes[std::size_t(entry.ModeIndex)].name;
    return QString::fromLatin1(band.data(), qsizetype(band.size())) + QLatin1Char(' ') +
           QString::fromLatin1(mode.data(), qsizetype(mode.size()));
}

// Enter on the keypad arrives with KeypadModifier set, so that one is masked out; Shift+Enter or
// Ctrl+Enter does not count.
bool isEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & ~Qt::KeypadModifier);
}
} // namespace

SharedLogPanel::SharedLogPanel(FormContext context, TForm1& form, Dialogs& dialogs)
    : QObject(&form), m_context(context), m_form(form), m_dialogs(dialogs), m_problemShown(new QTimer(this)) {
    setObjectName(QStringLiteral("SharedLogPanel"));
    m_row = placeControl<QWidget>(&form, "PanelShared", 0, 0, form.width(), kRowHeight);
    BottomRows::of(form).add(m_row, kRowHeight);
    LabelShared = placeControl<QLabel>(m_row, "LabelShared", 16, 4, 500, 17);
    ButtonShared = placeControl<QPushButton>(m_row, "ButtonShared", 528, 1, 97, 21, uitext::kSharedButton);
    ButtonShared->setFocusPolicy(Qt::TabFocus);
    ButtonShared->setToolTip(uitext::kSharedButtonTip);
    connect(ButtonShared, &QPushButton::clicked, this, &SharedLogPanel::ButtonSharedClick);
    // The shortcut belongs to the form and not to the row, so it still works while the row is
    // hidden.
    auto* settingsKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), &form);
    connect(settingsKey, &QShortcut::activated, this, &SharedLogPanel::ButtonSharedClick);
    m_problemShown->setSingleShot(true);
    connect(m_problemShown, &QTimer::timeout, this, [this] {
        m_problem.clear();
        showStatus();
    });
    form.Edit4->installEventFilter(this);
    form.logModel()->toolTipOf = [this](int row) { return lineToolTip(row); };
    connect(&form, &TForm1::bandOrModeChosen, this, &SharedLogPanel::followEntry);
    connect(&m_context.settings, &Settings::updated, this, &SharedLogPanel::followOptions);
    // The copy that followOptions later compares with. No link is started here, since the folder
    // is not known before keepIn.
    m_options = m_context.settings.options().shared;
    showRow();
}

SharedLogPanel::~SharedLogPanel() {
    stop();
}

void SharedLogPanel::keepIn(const QString& folder, LogJournal* recovery) {
    m_folder = folder;
    m_recovery = recovery;
    if (m_options.enabled)
        start();
    showRow();
}

void SharedLogPanel::ButtonSharedClick() {
    m_context.host.handle([this] {
        const std::optional<ProgramOptions> chosen = m_dialogs.sharedLogSettings(&m_form, m_context.settings.options());
        // Only the shared part is copied back, so the dialog's copy of the other options cannot
        // overwrite them. Cancel changes nothing.
        if (chosen)
            m_context.settings.change([&chosen](ProgramOptions& options) { options.shared = chosen->shared; });
    });
}

void SharedLogPanel::chooseOperator() {
    m_context.host.handle([this] {
        const std::optional<QString> call = m_dialogs.operatorCall(&m_form, m_options.operatorCall);
        // This tests for an answer, not for a text: an empty call is stored too, and the row then
        // names no operator.
        if (call)
            m_context.settings.change([&call](ProgramOptions& options) { options.shared.operatorCall = *call; });
    });
}

// A change of the server or the station starts the link anew; a change of the operator goes on with it.
void SharedLogPanel::followOptions() {
    const SharedLogOptions wanted = m_context.settings.options().shared;
    if (wanted == m_options)
        return;
    const bool restart = wanted.enabled != m_options.enabled || !(wanted.server == m_options.server);
    // Taken over before the restart, because start() reads the server and the operator from
    // m_options.
    m_options = wanted;
    if (restart) {
        stop();
        if (m_options.enabled)
            start();
    } else if (m_shared) {
        m_shared->setOperator(m_options.operatorCall);
    }
    showRow();
}

void SharedLogPanel::start() {
    if (m_folder.isEmpty())
        return;
    m_problem.clear();
    // These flags belong to one run: a new link counts its file as written until told otherwise,
    // and may ask for the password once again.
    m_fileWritten = true;
    m_passwordAsked = false;
    m_shared = std::make_unique<SharedLog>(m_context.log, &m_context.host, m_recovery, m_options.server,
                                           m_options.operatorCall, m_folder);
    // The signals are connected before the link is started, so that those sent during its start
    // are not missed.
    connect(m_shared.get(), &SharedLog::statusChanged, this, &SharedLogPanel::showStatus);
    connect(m_shared.get(), &SharedLog::changeLost, this, [this](const QString& message) {
        m_problem = message;
        m_problemShown->start(kProblemShownMs);
        m_context.host.beep();
        showStatus();
    });
    connect(m_shared.get(), &SharedLog::writingChanged, this, [this](bool writing) {
        m_fileWritten = writing;
        showStatus();
    });
    connect(m_shared.get(), &SharedLog::joined, &m_context.host, &WindowHost::showLog);
    // Asked once per run: a Cancel leaves the station logging alone until the options change.
    connect(m_shared.get(), &SharedLog::passwordWanted, this, [this] {
        if (m_passwordAsked)
            return;
        m_passwordAsked = true;
        // The dialog waits for the event loop, so it does not run inside the link's own signal.
        // The link may be stopped while the dialog is open, hence the second look at m_shared.
        QTimer::singleShot(0, this, [this] {
            const std::optional<QString> password = m_dialogs.sharedLogPassword(
                &m_form, m_options.server.station, m_options.server.host);
            if (password && m_shared)
                m_shared->setPassword(*password);
        });
    });
    QString problem;
    // A failed start drops the object at once, which is how the check below recognises it; the
    // reason comes back in problem. The callers show it through showRow.
    m_context.host.handle([&] {
        if (!m_shared->start(problem))
            m_shared.reset();
    });
    if (!m_shared) {
        m_problem = problem;
        return;
    }
    m_context.host.setJournal(m_shared->journal());
    // The ADIF export names each QSO's operator.
    m_context.adif.LineOperator = [this](std::size_t line) {
        const SharedQso* version = m_shared ? m_shared->book().versionOfLine(int(line)) : nullptr;
        return version ? version->operatorCall.toLatin1().toStdString() : std::string();
    };
    // The new link learns the band and mode already chosen; otherwise it would hear of them only
    // at the next change.
    followEntry();
}

// Off: the station logs alone again, its lines as they stand; what waits for the server stays in its file
// for the next time the shared log is on.
void SharedLogPanel::stop() {
    // Stopping twice is harmless, as when the options turned the link off before the destructor
    // runs.
    if (!m_shared)
        return;
    m_context.host.setJournal(nullptr);
    m_context.adif.LineOperator = nullptr;
    m_shared.reset();
}

void SharedLogPanel::followEntry() {
    if (m_shared)
        m_shared->setBandMode(bandModeOf(m_context.log.Entry));
    showStatus();
}

void SharedLogPanel::showRow() {
    // Visibility is set first, so that the rows are laid out with this row's new state.
    m_row->setVisible(m_options.enabled);
    BottomRows::of(m_form).layOut();
    showStatus();
}

void SharedLogPanel::showStatus() {
    QString text;
    QStringList problems;
    if (!m_shared) {
        text = uitext::kSharedNotStarted;
    } else {
        text = m_shared->statusText();
        // The link's own problem is listed only while it is disconnected.
        if (!m_shared->connected() && !m_shared->problem().isEmpty())
            problems << m_shared->problem();
        const QStringList same = m_shared->sameBandMode();
        if (!same.isEmpty())
            problems << uitext::kSharedSameBandMode.arg(same.join(QStringLiteral(", ")));
    }
    if (!m_options.operatorCall.isEmpty())
        text += QStringLiteral("   ") + uitext::kSharedOperator.arg(m_options.operatorCall);
    // What is prepended last is read first: a lost change or failed start, then the unwritten
    // file, then the link's problem and the stations on the same band and mode.
    if (!m_fileWritten)
        problems.prepend(uitext::kSharedNotWritten);
    if (!m_problem.isEmpty())
        problems.prepend(m_problem);
    if (!problems.isEmpty())
        text += QStringLiteral("   ") + problems.join(QStringLiteral("; "));
    QPalette palette = LabelShared->palette();
    palette.setColor(QPalette::WindowText, problems.isEmpty() ? QColor(0, 0, 128) : QColor(255, 0, 0));
    LabelShared->setPalette(palette);
    // The label has room for one line of fixed width, so a long text is cut with an ellipsis and
    // the tool tip holds all of it.
    LabelShared->setText(LabelShared->fontMetrics().elidedText(text, Qt::ElideRight, LabelShared->width()));
    LabelShared->setToolTip(text);
}

QString SharedLogPanel::lineToolTip(int row) const {
    if (!m_shared)
        return {};
    const SharedQso* version = m_shared->book().versionOfLine(row);
    if (!version)
        return {};
    // Both values go into one arg() call, so a "%2" inside the station's name is not taken for a
    // placeholder.
    return version->operatorCall.isEmpty() ? uitext::kSharedLineTip.arg(version->station)
                                           : uitext::kSharedLineOperatorTip.arg(version->station, version->operatorCall);
}

std::string SharedLogPanel::operatorTable() const {
    if (!m_shared)
        return {};
    return operatorBandTable(m_context.log.LogLines, [this](std::size_t line) {
        // A line the shared book has no version of is passed on with an empty operator.
        const SharedQso* version = m_shared->book().versionOfLine(int(line));
        return version ? version->operatorCall : QString();
    });
}

// OPON and Enter in the call field ask for the operator, while the shared log is on.
bool SharedLogPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!m_options.enabled || watched != m_form.Edit4 || event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Spaces around the word and its case do not matter: " opon " asks as well. Any other text
    // leaves the key to the field.
    if (!isEnter(key) || m_form.Edit4->text().trimmed().compare(QStringLiteral("OPON"), Qt::CaseInsensitive) != 0)
        return false;
    // The repeats of a held key are swallowed without opening the dialog.
    if (key.isAutoRepeat())
        return true;
    // QLineEdit::clear() does not emit textEdited, so the call in the log's entry is emptied here
    // by hand; otherwise OPON could remain there as the call worked.
    m_context.log.Entry.WorkedCall.clear();
    m_form.Edit4->clear();
    chooseOperator();
    return true;
}

} // namespace zelvik
