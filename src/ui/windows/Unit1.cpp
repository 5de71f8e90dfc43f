/*
 * Builds the main entry window and turns Qt's events into operations on the log in m_context.
 * createControls makes the widgets, bindControls ties them to log.Entry, and showLog carries the
 * log's values back into the controls. Key presses in the edit fields pass through eventFilter and
 * keyPress before the field gets them, and leaving a field is noticed through the application's
 * focusChanged signal. The handlers hold no rules of their own: they run a log operation inside
 * host.handle and, where Qt needs an answer, bring its result back. The controls must exist before
 * they are bound, and the entry aids come after both.
 */
#include "Unit1.h"

#include "AdifExport.h"
#include "BandModeTables.h"
#include "ContestLog.h"
#include "EntryAids.h"
#include "FieldBinding.h"
#include "Fonts.h"
#include "FormBuilder.h"
#include "FormattedText.h"
#include "KeyTranslation.h"
#include "Lifecycle.h"
#include "LoadCabrillo.h"
#include "LogListModel.h"
#include "LogListView.h"
#include "MessageText.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "SaveCabrillo.h"
#include "ShippedFile.h"
#include "SystemViewer.h"
#include "TableNames.h"
#include "UpDown.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <utility>

namespace zelvik {

namespace {
QFrame* placePanel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* panel = placeControl<QFrame>(parent, name, left, top, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Without focus of its own, a panel that is clicked leaves the focus in the field, so no leave
    // rule runs.
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

QComboBox* placeList(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QStringList& items) {
    // Choice only: a typed band or mode outside the lists would give a QSO line without one.
    auto* box = placeControl<QComboBox>(parent, name, left, top, width, height);
    // The order of the items matters: their positions are the numbers kept in BandIndex and
    // ModeIndex, written by the activated handlers and read back by showLog.
    box->addItems(items);
    return box;
}

// Setting the index from code does not emit activated, so showing the log is never taken for a
// pick by the operator. An index of -1 leaves the list without a chosen item.
void showIndex(QComboBox* box, int index) {
    if (box->currentIndex() != index)
        box->setCurrentIndex(index);
}

} // namespace

std::function<void(const QString&, QObject&, std::function<void()>)> helpViewer = openInSystemViewer;

QString helpTextPath() {
    const QString path =
        shippedFilePath(QCoreApplication::applicationDirPath(), QStringLiteral("info_pl.txt"));
    // Qt itself works with forward slashes; on Windows this turns them into backslashes. The
    // viewer and the error message get the same form of the path.
    return QDir::toNativeSeparators(path);
}

void ShowHelpText(Questions& questions, QObject& owner) {
    const QString path = helpTextPath();
    // The callback has its own copy of the path but only a reference to questions, so questions
    // must still exist whenever the viewer reports a failure.
    helpViewer(path, owner, [&questions, path] {
        questions.message(errorBox(formatted(msg::kHelpTextNotOpened, shownPath(path).c_str())));
    });
}

TForm1::TForm1(FormContext context)
    : m_context(context), m_model(new LogListModel(context.log.LogLines, this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(uitext::kMainTitle);
    move(230, 133);
    resize(645, 437);
    // The control pointers have no value until createControls has run, and the three calls after
    // it use them. FormCreate, which initialises the log, comes only when the fields are bound.
    createControls();
    bindControls();
    setTabOrder();
    FormCreate();
    Aids = installEntryAids(context, *this);
}

// The children die after this object's own part: no focus change may reach it by then.
TForm1::~TForm1() {
    // Qt would drop this connection by itself only in QObject's destructor, after QWidget's has
    // deleted the children, and deleting a focused child can still move the focus.
    disconnect(qApp, nullptr, this, nullptr);
}

void TForm1::createControls() {
    QLabel* ownCallLabel = placeLabel(this, "Label1", 16, 8, uitext::kOwnCall);
    Edit1 = placeControl<QLineEdit>(this, "Edit1", 16, 24, 121, 21);
    // The font and the palette below are changed in copies, so each has to be set on the field
    // again to take effect.
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    QPalette navy = Edit1->palette();
    // Without a colour group, setColor changes the active, inactive and disabled groups alike, so
    // the call stays navy when the window loses the focus.
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    Edit1->setPalette(navy);
    Button1 = placeControl<QPushButton>(this, "Button1", 160, 16, 153, 33, uitext::kHeaderWindow);
    QLabel* dateLabel = placeLabel(this, "Label4", 16, 64, uitext::kDate);
    Edit2 = placeControl<QLineEdit>(this, "Edit2", 16, 80, 121, 21);
    QLabel* bandLabel = placeLabel(this, "Label2", 152, 64, uitext::kBand);
    ComboBox1 = placeList(this, "ComboBox1", 152, 80, 73, 21, namesOf(kBands));
    QLabel* modeLabel = placeLabel(this, "Label3", 240, 64, uitext::kMode);
    ComboBox2 = placeList(this, "ComboBox2", 240, 80, 73, 21, namesOf(kModes));
    QLabel* timeLabel = placeLabel(this, "Label5", 16, 112, uitext::kTime);
    Edit3 = placeControl<QLineEdit>(this, "Edit3", 16, 128, 73, 21);
    Edit3->setToolTip(uitext::kTimeTip);
    // Starts one pixel inside the right edge of the time field (16 + 73 = 89), so the two look
    // like one control.
    UpDown1 = placeControl<UpDown>(this, "UpDown1", 88, 128, 16, 24);
    QLabel* workedCallLabel = placeLabel(this, "Label6", 120, 112, uitext::kWorkedCall);
    Edit4 = placeControl<QLineEdit>(this, "Edit4", 120, 128, 105, 21);
    QLabel* exchangeReceivedLabel = placeLabel(this, "Label8", 240, 112, uitext::kExchangeReceived);
    Edit6 = placeControl<QLineEdit>(this, "Edit6", 240, 128, 73, 21);

    // Positions inside a panel count from the panel's corner: Edit5 at 8, 24 in Panel2 at 336, 16
    // stands at 344, 40 in the window. Moving a panel moves its fields with it.
    Panel2 = placePanel(this, "Panel2", 336, 16, 161, 49);
    QLabel* rstSentLabel = placeLabel(Panel2, "Label7", 8, 8, uitext::kRstSent);
    Edit5 = placeControl<QLineEdit>(Panel2, "Edit5", 8, 24, 65, 21);
    QLabel* rstReceivedLabel = placeLabel(Panel2, "Label9", 90, 8, uitext::kRstReceived);
    Edit7 = placeControl<QLineEdit>(Panel2, "Edit7", 88, 24, 65, 21);

    Panel1 = placePanel(this, "Panel1", 336, 80, 161, 73);
    QLabel* exchangeSentLabel = placeLabel(Panel1, "Label10", 8, 8, uitext::kExchangeSent);
    Edit8 = placeControl<QLineEdit>(Panel1, "Edit8", 8, 24, 145, 21);
    Edit8->setToolTip(uitext::kExchangeSentTip);
    CheckBox1 = placeControl<QCheckBox>(Panel1, "CheckBox1", 8, 48, 137, 17, uitext::kAutoIncrement);
    // Pairs each label with the field it describes, for nameField. A new labelled field needs a
    // pair here as well as its placement above.
    const std::pair<QLabel*, QWidget*> named[] = {
        {ownCallLabel, Edit1},          {dateLabel, Edit2},    {bandLabel, ComboBox1},
        {modeLabel, ComboBox2},         {timeLabel, Edit3},    {workedCallLabel, Edit4},
        {exchangeReceivedLabel, Edit6}, {rstSentLabel, Edit5}, {rstReceivedLabel, Edit7},
        {exchangeSentLabel, Edit8},
    };
    for (const auto& [label, field] : named)
        nameField(label, field);

    Button4 = placeControl<QPushButton>(this, "Button4", 520, 16, 105, 137, uitext::kAddQso);
    Label11 = placeLabel(this, "Label11", 16, 160, uitext::kOutputFile);
    ListBox1 = placeControl<LogListView>(this, "ListBox1", 16, 176, 609, 193);
    // A fixed pitch puts equal positions of the log lines under each other; a proportional font
    // would break the columns.
    ListBox1->setFont(fixedPitchFont());
    // The model exists already, made in the constructor's initialiser list, before any control.
    ListBox1->setModel(m_model);

    Button6 = placeControl<QPushButton>(this, "Button6", 16, 392, 89, 25, uitext::kLoadCabrillo);
    Button6->setToolTip(uitext::kLoadCabrilloTip);
    Button2 = placeControl<QPushButton>(this, "Button2", 112, 392, 97, 25, uitext::kSaveCabrillo);
    Button7 = placeControl<QPushButton>(this, "Button7", 216, 392, 97, 25, uitext::kSaveAdif);
    Button8 = placeControl<QPushButton>(this, "Button8", 368, 392, 75, 25, uitext::kNewLog);
    Button3 = placeControl<QPushButton>(this, "Button3", 456, 392, 73, 25, uitext::kInfo);
    Button5 = placeControl<QPushButton>(this, "Button5", 544, 392, 81, 25, uitext::kQuit);
}

void TForm1::bindControls() {
    // The lambdas below keep this reference after the function returns, so the log must outlive
    // the window and its Entry must be changed in place.
    QsoEntry& e = m_context.log.Entry;
    // The same list serves both directions: bindFields uses it for what the operator enters,
    // showFields for what showLog displays. The two report limits are given as functions, so a
    // limit changed in the log later counts without binding the fields again.
    m_fields = {
        {Edit1, &QsoEntry::EntryOwnCall, {true, {}}},
        {Edit2, &QsoEntry::QsoDate, {}},
        {Edit3, &QsoEntry::QsoTime, {}},
        {Edit4, &QsoEntry::WorkedCall, {true, {}}},
        {Edit5, &QsoEntry::RstSent, {true, [&e] { return e.RstSentLimit; }, reportKeyTakes}},
        {Edit7, &QsoEntry::RstReceived, {false, [&e] { return e.RstReceivedLimit; }, reportKeyTakes}},
        {Edit6, &QsoEntry::ExchangeReceived, {true, {}}},
        {Edit8, &QsoEntry::ExchangeSent, {}},
    };
    bindFields(this, m_fields, e, [this] { m_context.host.beep(); });
    // textEdited comes from the operator's editing and not from setText, so text put in by the
    // program does not count as a changed exchange.
    connect(Edit8, &QLineEdit::textEdited, this, &TForm1::Edit8Change);
    // Only these eight fields are watched; keys in the log list, the two choice lists and the
    // buttons go straight to Qt.
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        field->installEventFilter(this);

    // A pick from a list counts even when it is the item shown: it asks the radio again.
    connect(ComboBox1, &QComboBox::activated, this, [this, &e](int index) {
        // Stored before the signal goes out, so a receiver that reads the log finds the new band
        // there.
        e.BandIndex = index;
        emit bandOrModeChosen(true, false);
    });
    connect(ComboBox2, &QComboBox::activated, this, [this, &e](int index) {
        // The order matters: ApplyModeDefaults gets nothing but the log, so the new mode must be
        // in it first. The signal goes last, when the defaults for that mode are in place.
        e.ModeIndex = index;
        ComboBox2Change();
        emit bandOrModeChosen(false, true);
    });
    // clicked is not emitted by setChecked, so showLog can set the box without running
    // AutoIncrementClicked.
    connect(CheckBox1, &QCheckBox::clicked, this, [this, &e](bool checked) {
        e.AutoIncrement = checked;
        CheckBox1Click();
    });
    connect(UpDown1, &UpDown::pressed, this, &TForm1::UpDown1Click);

    const struct {
        QPushButton* button;
        void (TForm1::*handler)();
    } buttons[] = {
        {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click}, {Button3, &TForm1::Button3Click},
        {Button4, &TForm1::Button4Click}, {Button5, &TForm1::Button5Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click}, {Button8, &TForm1::Button8Click},
    };
    // clicked also carries a checked flag; the handlers take no argument, and Qt drops it.
    for (const auto& b : buttons)
        connect(b.button, &QPushButton::clicked, this, b.handler);
    // The signal is the application's, not the window's: it also reports focus changes in other
    // windows, which focusChanged has to sort out.
    connect(qApp, &QApplication::focusChanged, this, &TForm1::focusChanged);
}

void TForm1::setTabOrder() {
    // Tab follows the work rather than the layout: from the worked call to the received exchange,
    // then to the button that adds the QSO. The 21 controls give 20 linked pairs, each starting
    // with the control that ended the pair before, as Qt requires for a chain.
    const QWidget* order[] = {Edit1,   Button1, ListBox1,  ComboBox1, Edit2, Edit3,     Edit4,
                              Edit6,   Button4, ComboBox2, UpDown1,   Edit7, Edit5,     Button2,
                              Button3, Button5, Button6,   Button7,   Edit8, CheckBox1, Button8};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

void TForm1::showLog() {
    const QsoEntry& e = m_context.log.Entry;
    showFields(m_fields, e);
    // The lock is read afresh at each call, so locking or unlocking the call takes only a change
    // in the log and another showLog.
    Edit1->setReadOnly(e.EntryOwnCallLocked);
    showIndex(ComboBox1, e.BandIndex);
    showIndex(ComboBox2, e.ModeIndex);
    CheckBox1->setChecked(e.AutoIncrement);
    UpDown1->setPosition(e.MinuteSpin.value());
}

// The switch has no default, so a compiler can warn when a new Control value lacks a case. For
// such a value the result is null. The widget returned stays the window's.
QWidget* TForm1::control(Control control) const {
    switch (control) {
    case Control::EntryOwnCall:
        return Edit1;
    case Control::QsoDate:
        return Edit2;
    case Control::QsoTime:
        return Edit3;
    case Control::WorkedCall:
        return Edit4;
    case Control::ExchangeReceived:
        return Edit6;
    case Control::ExchangeSent:
        return Edit8;
    case Control::RstSent:
        return Edit5;
    case Control::RstReceived:
        return Edit7;
    }
    return nullptr;
}

void TForm1::selectLogLine(int index) {
    ListBox1->setCurrentRow(index);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // True ends the event here and the field never sees the key; false lets the field handle it as
    // usual.
    if (event->type() == QEvent::KeyPress)
        return keyPress(watched, static_cast<const QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

// A key first runs the field's key-down rule, then, when it types a character, the key-press rule, which
// may swallow it.
bool TForm1::keyPress(QObject* field, const QKeyEvent& event) {
    const std::uint16_t key = virtualKey(event);
    const Modifiers modifiers = modifiersOf(event);
    // In these two fields a key can change the band or the mode through EntryKeyDown, so the rule
    // runs inside choosingByKey, which tells others about the change.
    if (field == Edit4)
        choosingByKey([&] { Edit4KeyDown(key, modifiers); });
    else if (field == Edit6)
        choosingByKey([&] { Edit6KeyDown(key, modifiers); });
    const std::optional<char> ch = typedCharacter(event);
    // A key without a character, such as an arrow, goes on to the field unless it is a menu key.
    if (!ch)
        return isMenuKey(event);
    // The key-press handlers answer whether the character may pass, while an event filter answers
    // whether to stop it, hence the negation here and below.
    if (field == Edit4)
        return !Edit4KeyPress(*ch);
    if (field == Edit6)
        return !Edit6KeyPress(*ch);
    if (field == Edit5)
        return !Edit5KeyPress(*ch);
    if (field == Edit7)
        return !Edit7KeyPress(*ch);
    // The own call, the date, the time and the sent exchange have no rule for single characters
    // here.
    return false;
}

// Compares the choice before and after the rule, as the rule itself reports nothing. If the band
// index goes from 2 to 3 and the mode stays, the signal carries true, false. A key that leaves
// both as they were emits nothing, unlike a repeated pick from a list.
void TForm1::choosingByKey(const std::function<void()>& change) {
    const QsoEntry& e = m_context.log.Entry;
    const int band = e.BandIndex;
    const int mode = e.ModeIndex;
    change();
    if (band != e.BandIndex || mode != e.ModeIndex)
        emit bandOrModeChosen(band != e.BandIndex, mode != e.ModeIndex);
}

// The leave rules run only when the focus goes to another control of this window: a message box or
// another window taking the focus is no leaving. A leave rule that puts the focus back into its field
// takes it from the control that had only just got it; that control never really had the focus, so its
// own leave rule does not run (two fields failing their checks would otherwise hand the focus back and
// forth for ever).
void TForm1::focusChanged(QWidget* old, QWidget* now) {
    // Qt gives a null widget when the application gains or loses the focus. An old control in
    // another window gets past this test but matches none of the fields below.
    if (m_leaving || !old || !now || now->window() != this || old == now)
        return;
    // The flag falls back to false however the function ends, even by an exception; left set, it
    // would switch off the leave rules for good.
    const QScopedValueRollback<bool> leaving(m_leaving, true);
    if (old == Edit1)
        Edit1Exit();
    else if (old == Edit2)
        Edit2Exit();
    else if (old == Edit3)
        Edit3Exit();
    else if (old == Edit6)
        Edit6Exit();
}

// Ending the application closes every window; by then the question has been asked ("Koniec" asks its own
// and no other).
void TForm1::closeEvent(QCloseEvent* event) {
    if (m_context.host.ending()) {
        event->accept();
    } else if (FormCloseQuery()) {
        event->accept();
        // Closing this window ends the whole program, the other windows included.
        m_context.host.quit();
    } else {
        // An ignored close event leaves the window open with its contents untouched.
        event->ignore();
    }
}

void TForm1::FormCreate() {
    m_context.host.handle([this] { InitialiseLog(m_context.log, m_context.host); });
}

bool TForm1::FormCloseQuery() {
    // The answer counts as no until ConfirmClose has given another, so a question that fails keeps
    // the window open.
    bool close = false;
    m_context.host.handle([this, &close] { close = ConfirmClose(m_context.log, m_context.host); });
    return close;
}

void TForm1::Edit1Exit() {
    m_context.host.handle([this] { HandOverOwnCall(m_context.log, m_context.host); });
}

void TForm1::Button1Click() {
    m_context.host.handle([this] { ShowHeaderWindow(m_context.host); });
}

void TForm1::Edit2Exit() {
    m_context.host.handle([this] { ValidateQsoDate(m_context.log, m_context.host); });
}

void TForm1::Edit3Exit() {
    m_context.host.handle([this] { ValidateQsoTime(m_context.log, m_context.host); });
}

void TForm1::UpDown1Click(Direction direction) {
    m_context.host.handle([this, direction] { PressSpinButton(m_context.log, m_context.host, direction); });
}

void TForm1::ComboBox2Change() {
    m_context.host.handle([this] { ApplyModeDefaults(m_context.log); });
}

void TForm1::Edit4KeyDown(std::uint16_t key, Modifiers modifiers) {
    // The same rule serves the received exchange, so the keys act alike in both fields.
    m_context.host.handle([&] { EntryKeyDown(m_context.log, key, modifiers); });
}

bool TForm1::Edit4KeyPress(char ch) {
    // Starts as true, so a character is let through if the rule ends without an answer;
    // Edit6KeyPress below chooses the opposite.
    bool pass = true;
    m_context.host.handle([&] { pass = WorkedCallKeyPress(m_context.host, ch); });
    return pass;
}

void TForm1::Edit6KeyDown(std::uint16_t key, Modifiers modifiers) {
    m_context.host.handle([&] { EntryKeyDown(m_context.log, key, modifiers); });
}

bool TForm1::Edit6KeyPress(char ch) {
    bool pass = false; // an Enter whose add failed is swallowed all the same
    m_context.host.handle([&] { pass = ExchangeReceivedKeyPress(m_context.log, m_context.host, ch); });
    return pass;
}

void TForm1::Edit6Exit() {
    m_context.host.handle([this] { UpperCaseExchangeReceived(m_context.log); });
}

bool TForm1::Edit5KeyPress(char ch) {
    bool pass = true;
    m_context.host.handle([&] { pass = FilterReportKey(m_context.host, ch); });
    return pass;
}

bool TForm1::Edit7KeyPress(char ch) {
    // Both reports accept the same characters, so a change to the filter touches the two fields at
    // once.
    return Edit5KeyPress(ch);
}

void TForm1::Edit8Change() {
    m_context.host.handle([this] { ExchangeSentChanged(m_context.log, m_context.host); });
}

void TForm1::CheckBox1Click() {
    m_context.host.handle([this] { AutoIncrementClicked(m_context.log, m_context.host); });
}

void TForm1::Button4Click() {
    m_context.host.handle([this] { AddQso(m_context.log, m_context.host); });
}

void TForm1::Button6Click() {
    m_context.host.handle([this] { LoadCabrillo(m_context.log, m_context.host); });
}

void TForm1::Button2Click() {
    m_context.host.handle([this] { SaveCabrillo(m_context.log, m_context.host); });
}

void TForm1::Button7Click() {
    m_context.host.handle([this] { OpenAdifExport(m_context.log, m_context.adif, m_context.host); });
}

void TForm1::Button8Click() {
    m_context.host.handle([this] { NewLog(m_context.log, m_context.host); });
}

void TForm1::Button3Click() {
    m_context.host.handle([this] { ShowHelpText(m_context.host, *this); });
}

void TForm1::Button5Click() {
    // Once the host is ending, closeEvent accepts without calling FormCloseQuery, so the operator
    // is not asked twice.
    m_context.host.handle([this] { QuitProgram(m_context.log, m_context.host); });
}

} // namespace zelvik
