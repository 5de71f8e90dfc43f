#include "ScorePanel.h"

#include "ContestLog.h"
#include "FormBuilder.h"
#include "FormattedText.h"
#include "LogListView.h"
#include "MessageText.h"
#include "Messages.h"
#include "RefusingSpinBox.h"
#include "ScoreText.h"
#include "ScoreWindow.h"
#include "Settings.h"
#include "TextRules.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

#include <cstdio>

namespace zelvik {

namespace {
// The score's line takes the place of the button row, which moves down by as much.
constexpr int kScoreRowTop = 392;
constexpr int kScoreRowHeight = 20;
// The call's mark leaves the right end of its row to the hint.
constexpr int kMarkWidth = 393;
constexpr int kMarkWidthBesideHint = 290;
const QColor kNewMultiplierColour(0, 128, 0);

// Where a country file read only in part stopped, and why.
QString faultOf(const CountryFileSource::Loaded& countries) {
    if (!countries.file || !countries.file->error())
        return {};
    const CountryFileError& fault = *countries.file->error();
    char text[512];
    std::snprintf(text, sizeof text, msg::kCountryFileFault, shownPath(countries.path).c_str(), fault.line,
                  countryFileFaultReason(fault.kind));
    return QLatin1Char('\n') + fromWindows1250(text);
}

CountryFileSource defaultSource() {
    return ScorePanel::countryFiles ? ScorePanel::countryFiles() : CountryFileSource();
}
} // namespace

ScorePanel::ScorePanel(FormContext context, TForm1& mainWindow, TForm2& headerWindow)
    : QObject(&mainWindow), m_context(context), m_main(mainWindow), m_source(defaultSource()),
      m_countries(m_source.load()), m_window(new ScoreWindow(&mainWindow)),
      m_ownItuZone(context.settings.options().ownItuZone), m_score(context.log, [this] { return setupWanted(); }) {
    setObjectName(QStringLiteral("ScorePanel"));
    LabelScore = placeControl<QLabel>(&mainWindow, "LabelScore", 16, kScoreRowTop, 609, 17);
    LabelScoreHint = placeControl<QLabel>(&mainWindow, "LabelScoreHint", 416, 157, 209, 17);
    LabelScoreHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = LabelScoreHint->font();
    bold.setBold(true);
    LabelScoreHint->setFont(bold);
    QPalette green = LabelScoreHint->palette();
    green.setColor(QPalette::WindowText, kNewMultiplierColour);
    LabelScoreHint->setPalette(green);
    ButtonInsertScore =
        placeControl<QPushButton>(&headerWindow, "ButtonInsertScore", 304, 134, 89, 19, uitext::kInsertScore);
    ButtonCountryFile =
        placeControl<QPushButton>(&headerWindow, "ButtonCountryFile", 512, 200, 89, 25, uitext::kCountryFile);
    ButtonCountryFile->setToolTip(uitext::kCountryFileTip);
    for (QPushButton* button : {ButtonInsertScore, ButtonCountryFile}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    connect(ButtonInsertScore, &QPushButton::clicked, this, &ScorePanel::insertScore);
    connect(ButtonCountryFile, &QPushButton::clicked, this, &ScorePanel::takeCountryFile);
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+W")), &mainWindow), &QShortcut::activated, this,
            &ScorePanel::openWindow);
    connect(m_window, &ScoreWindow::scoreShownChanged, this, &ScorePanel::setScoreShown);
    connect(m_window, &ScoreWindow::ownItuZoneChanged, this, &ScorePanel::setOwnItuZone);
    connect(m_window, &ScoreWindow::ownItuZoneRefused, this, &ScorePanel::refuseOwnItuZone);

    // The contest and the own call change in the header window as they are typed, and with every load
    // and new log, after which the windows show the log.
    connect(&context.host, &WindowHost::logShown, this, &ScorePanel::refresh);
    context.host.followLines(m_score);
    connect(&context.host, &WindowHost::logLinesChanged, this, &ScorePanel::refresh);
    for (QLineEdit* field : {headerWindow.Edit1, headerWindow.Edit11})
        connect(field, &QLineEdit::textEdited, this, &ScorePanel::refresh);
    // The hint follows the QSO being typed, the own zone it sends among it.
    for (QLineEdit* field : {mainWindow.Edit4, mainWindow.Edit6, mainWindow.Edit8})
        connect(field, &QLineEdit::textEdited, this, &ScorePanel::refreshHint);
    for (QComboBox* box : {mainWindow.ComboBox1, mainWindow.ComboBox2})
        connect(box, &QComboBox::activated, this, &ScorePanel::refreshHint);

    connect(&context.settings, &Settings::updated, this, &ScorePanel::followOptions);
    const ProgramOptions& options = context.settings.options();
    m_ownItuZone = options.ownItuZone;
    placeScoreLine(options.scoreShown);
    refresh();
}

ScorePanel::~ScorePanel() {
    m_context.host.unfollowLines(m_score);
}

void ScorePanel::followOptions() {
    const ProgramOptions& options = m_context.settings.options();
    if (options.scoreShown == m_shown && options.ownItuZone == m_ownItuZone)
        return;
    m_ownItuZone = options.ownItuZone;
    placeScoreLine(options.scoreShown);
    // The score window shows the options as they are now, unless it was where they changed.
    const int zone = m_ownItuZone.forCall(m_context.log.Header.OwnCall).value_or(0);
    if (m_window->CheckScoreShown->isChecked() != m_shown || m_window->SpinOwnZone->value() != zone)
        m_window->showOptions(m_shown, zone);
    refresh();
}

ScoreSetup ScorePanel::setupWanted() const {
    return scoreSetupFollowing(m_context.log.Header, {{}, {}, m_ownItuZone, m_countries.file});
}

void ScorePanel::followSetup() {
    showOwnZone();
    m_score.followSetup();
}

// Another call's zone is not this log's: the window shows "z pliku krajów" for a call with none set.
void ScorePanel::showOwnZone() {
    const std::string& call = m_context.log.Header.OwnCall;
    if (m_zoneShownFor == call)
        return;
    m_zoneShownFor = call;
    m_window->showOptions(m_shown, m_ownItuZone.forCall(call).value_or(0));
    m_window->SpinOwnZone->setEnabled(!trimmedControl(call).empty());
}

void ScorePanel::refresh() {
    refreshScore(m_window->isVisible());
}

void ScorePanel::refreshScore(bool intoWindow) {
    followSetup();
    const ContestScore& score = m_score.score();
    const std::string line = scoreLineText(score);
    const std::string table = scoreTable(score);
    if (m_shown) {
        LabelScore->setText(fromWindows1250(line));
        LabelScore->setToolTip(QStringLiteral("<pre>%1</pre>").arg(fromWindows1250(table).toHtmlEscaped()));
    }
    if (intoWindow)
        fillWindow(line, table);
    refreshHint();
}

void ScorePanel::fillWindow(const std::string& line, const std::string& table) {
    // The operator's own copy with its place, so that it can be found and replaced.
    const QString source = !m_countries.file ? fromWindows1250(msg::kScoreNoCountryFile)
                           : m_countries.own ? fromWindows1250(msg::kCountryFileOwn) + QStringLiteral(": ") +
                                                   QDir::toNativeSeparators(m_countries.path)
                                             : fromWindows1250(msg::kCountryFileShipped);
    m_window->showScore(line, table, source + faultOf(m_countries));
    m_window->showOperators(operatorTable ? operatorTable() : std::string());
}

void ScorePanel::refreshHint() {
    const QsoEntry& entry = m_context.log.Entry;
    const std::string hint =
        m_shown ? entryScoreHint(m_score.score(), {entry.WorkedCall, entry.BandIndex, entry.ModeIndex,
                                                       entry.ExchangeSent, entry.ExchangeReceived})
                : std::string();
    const QString text = fromWindows1250(hint);
    if (LabelScoreHint->text() != text)
        LabelScoreHint->setText(text);
}

// Every control at or below the button row moves with it; the window grows so that they stay in it.
void ScorePanel::placeScoreLine(bool shown) {
    if (shown != m_shown) {
        const int by = shown ? kScoreRowHeight : -kScoreRowHeight;
        for (QWidget* child : m_main.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != LabelScore && !child->isWindow() && child->geometry().top() >= kScoreRowTop)
                child->move(child->x(), child->y() + by);
        const QRect mainBefore = m_main.frameGeometry();
        m_main.resize(m_main.width(), m_main.height() + by);
        m_window->followMainWindow(mainBefore);
        QLabel* mark = m_main.Aids.workedMark;
        mark->resize(shown ? kMarkWidthBesideHint : kMarkWidth, mark->height());
    }
    m_shown = shown;
    for (QWidget* control :
         {static_cast<QWidget*>(LabelScore), static_cast<QWidget*>(LabelScoreHint),
          static_cast<QWidget*>(ButtonInsertScore), static_cast<QWidget*>(ButtonCountryFile)})
        control->setVisible(shown);
}

// Filled before it is shown: the window widens with its table, and its first place is for that width.
void ScorePanel::openWindow() {
    refreshScore(true);
    m_window->open(entryFormArea());
}

// The main window from its title bar down to the list: the fields, the reports, the sent exchange and the
// buttons beside them, and the marks and hint under them.
QRect ScorePanel::entryFormArea() const {
    const QRect frame = m_main.frameGeometry();
    const int listTop = m_main.mapToGlobal(m_main.ListBox1->pos()).y();
    return QRect(frame.topLeft(), QPoint(frame.right(), listTop - 1));
}

// The header's claimed score takes the score as counted now; the operator still saves it.
void ScorePanel::insertScore() {
    m_context.host.handle(
        [this] { m_context.log.Header.ClaimedScore = std::to_string(m_score.score().totals().score); });
}

void ScorePanel::takeCountryFile() {
    m_context.host.handle([this] {
        const std::optional<std::string> path =
            m_context.host.openFileDialog({"cty.dat", msg::kCountryFileFilter, 1});
        if (!path)
            return;
        m_countries = m_source.take(fromUtf8Path(*path));
        followSetup();
        m_context.host.message(informationBox(msg::kCountryFileTaken));
    });
}

void ScorePanel::setScoreShown(bool shown) {
    m_context.settings.change([shown](ProgramOptions& options) { options.scoreShown = shown; });
}

// The operator corrects it where it was typed.
void ScorePanel::refuseOwnItuZone(const QString& typed) {
    m_context.host.message(errorBox(formatted(msg::kOwnItuZoneRefused, toWindows1250Lossy(typed).c_str())));
    m_window->activateWindow();
    m_window->SpinOwnZone->setFocus(Qt::OtherFocusReason);
    m_window->SpinOwnZone->selectAll();
}

// The zone is kept with the own call it is set for.
void ScorePanel::setOwnItuZone(int zone) {
    const OwnZoneByHand chosen{zone, m_context.log.Header.OwnCall};
    m_context.settings.change([&chosen](ProgramOptions& options) { options.ownItuZone = chosen; });
}

} // namespace zelvik
