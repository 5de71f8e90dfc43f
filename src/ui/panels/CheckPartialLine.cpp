#include "CheckPartialLine.h"

#include "ContestLog.h"
#include "FormBuilder.h"
#include "FormattedText.h"
#include "LogListView.h"
#include "MessageText.h"
#include "Messages.h"
#include "Settings.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelvik {

namespace {
// The line sits right under the call field; the row that was there moves down by as much.
constexpr int kLineTop = 153;
constexpr int kLineHeight = 18;
constexpr int kLineLeft = 120;
constexpr int kLineWidth = 505;
// The header window's row for the master list's button.
constexpr int kHeaderRowHeight = 32;
// More than a line ever holds: the line shows as many as fit.
constexpr std::size_t kMostProposals = 40;
const QColor kNoteColour(128, 128, 128);
const QColor kProposalColour(0, 0, 128);

MasterCallSource masterListSource() {
    return CheckPartialLine::masterLists ? CheckPartialLine::masterLists() : MasterCallSource();
}
} // namespace

CheckPartialLine::CheckPartialLine(FormContext context, TForm1& mainWindow, TForm2& headerWindow,
                                   std::vector<QWidget*> rowUnderTheCall)
    : QObject(&mainWindow), m_context(context), m_main(mainWindow), m_rowUnderTheCall(std::move(rowUnderTheCall)),
      m_call(mainWindow.Edit4),
      m_callObject(m_call), m_header(headerWindow),
      m_source(masterListSource()) {
    setObjectName(QStringLiteral("CheckPartialLine"));
    // Before the window's own filter: Insert is taken here while the option is on.
    mainWindow.Edit4->installEventFilter(this);
    // The entry's own connections were made first, so the log already holds the call typed.
    connect(mainWindow.Edit4, &QLineEdit::textEdited, this, &CheckPartialLine::refresh);
    connect(&context.host, &WindowHost::logShown, this, &CheckPartialLine::refresh);
    connect(&context.host, &WindowHost::logLinesChanged, this, &CheckPartialLine::refresh);
    connect(&context.settings, &Settings::updated, this, &CheckPartialLine::followOptions);
    followOptions();
}

CheckPartialLine::~CheckPartialLine() {
    if (m_logged)
        m_context.host.unfollowLines(*m_logged);
}

void CheckPartialLine::followOptions() {
    place(m_context.settings.options().checkPartial);
}

// Made when first shown: until then the windows have no control more than without the option.
void CheckPartialLine::makeControls() {
    if (LabelPartial)
        return;
    LabelPartial = placeControl<QLabel>(&m_main, "LabelPartial", kLineLeft, kLineTop, kLineWidth, 17);
    ButtonMasterList = placeControl<QPushButton>(&m_header, "ButtonMasterList", 416, m_header.height() + 2,
                                                 105, 25, uitext::kMasterList);
    ButtonMasterList->setToolTip(uitext::kMasterListTip);
    ButtonMasterList->setAutoDefault(false);
    ButtonMasterList->setFocusPolicy(Qt::TabFocus);
    connect(ButtonMasterList, &QPushButton::clicked, this, &CheckPartialLine::takeMasterList);
}

void CheckPartialLine::place(bool shown) {
    if (shown == m_shown)
        return;
    if (shown)
        makeControls();
    m_shown = shown;
    const int by = shown ? kLineHeight : -kLineHeight;
    for (QWidget* control : m_rowUnderTheCall)
        control->move(control->x(), control->y() + by);
    const QRect list = m_main.ListBox1->geometry();
    m_main.ListBox1->setGeometry(list.x(), list.y() + by, list.width(), list.height() - by);
    m_header.resize(m_header.width(), m_header.height() + (shown ? kHeaderRowHeight : -kHeaderRowHeight));
    LabelPartial->setVisible(shown);
    ButtonMasterList->setVisible(shown);
    if (shown) {
        // The list is read once, when first wanted; the log's calls are followed only while shown.
        if (!m_listRead) {
            m_list = m_source.load();
            m_listRead = true;
        }
        m_logged = std::make_unique<LoggedCalls>(m_context.log);
        m_context.host.followLines(*m_logged);
        m_check = std::make_unique<CheckPartial>(*m_logged);
        if (m_list.list)
            m_check->setMasterCalls(m_list.list->calls);
        showSource();
        refresh();
    } else {
        m_context.host.unfollowLines(*m_logged);
        m_check.reset();
        m_logged.reset();
        m_proposals = {};
    }
}

void CheckPartialLine::showSource() {
    LabelPartial->setToolTip(
        m_list.list ? fromWindows1250(formatted(msg::kMasterListInUse, shownPath(m_list.path).c_str(),
                                                int(m_list.list->calls.size())))
                    : fromWindows1250(msg::kMasterListMissing));
}

// As many proposals as fit the line, two blanks apart. Without a master list the line says so while it has
// no proposals.
void CheckPartialLine::refresh() {
    if (!m_shown)
        return;
    m_proposals = m_check->proposals(m_context.log.Entry.WorkedCall, kMostProposals);
    const QFontMetrics metrics = LabelPartial->fontMetrics();
    QString text = m_proposals.nearCalls ? fromWindows1250(msg::kNearCalls) : QString();
    std::size_t fitting = 0;
    for (const CallProposal& proposal : m_proposals.calls) {
        const QString more =
            (fitting == 0 ? text : text + QStringLiteral("  ")) + fromWindows1250(shownProposal(proposal));
        if (metrics.horizontalAdvance(more) > LabelPartial->width())
            break;
        text = more;
        ++fitting;
    }
    m_proposals.calls.resize(fitting);
    const bool note = fitting == 0 && !m_list.list;
    if (note)
        text = fromWindows1250(msg::kMasterListMissing);
    else if (fitting == 0)
        text.clear();
    QPalette palette = LabelPartial->palette();
    palette.setColor(QPalette::WindowText, note ? kNoteColour : kProposalColour);
    LabelPartial->setPalette(palette);
    if (LabelPartial->text() != text)
        LabelPartial->setText(text);
}

bool CheckPartialLine::takeFirst() {
    if (!m_shown || m_proposals.calls.empty())
        return false;
    // Through the field's own typing, so that its rules, the log's entry and every mark follow.
    m_call->selectAll();
    m_call->insert(fromWindows1250(m_proposals.calls.front().call));
    return true;
}

bool CheckPartialLine::eventFilter(QObject* watched, QEvent* event) {
    if (m_shown && watched == m_callObject && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Insert && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return takeFirst();
    }
    return QObject::eventFilter(watched, event);
}

void CheckPartialLine::takeMasterList() {
    m_context.host.handle([this] {
        const std::optional<std::string> path =
            m_context.host.openFileDialog({"MASTER.SCP", msg::kMasterListFilter, 1});
        if (!path)
            return;
        m_list = m_source.take(fromUtf8Path(*path));
        m_listRead = true;
        if (m_check)
            m_check->setMasterCalls(m_list.list->calls);
        showSource();
        refresh();
        m_context.host.message(
            informationBox(formatted(msg::kMasterListTaken, int(m_list.list->calls.size()))));
    });
}

} // namespace zelvik
