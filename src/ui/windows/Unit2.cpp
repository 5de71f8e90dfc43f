/*
 * Builds the window for the Cabrillo header and keeps its fields tied to log.Header. The
 * single-line fields go through the bindings in m_fields, while the soapbox memo has its own way
 * in through memoChanged; showLog brings both up to date from the log. The buttons run their
 * operations inside host.handle: accepting the header, hiding the window and the Cabrillo 3.0
 * export. The constructor resets the header only after the fields are bound. Closing the window
 * brings the main one forward, unless the run is ending.
 */
#include "Unit2.h"

#include "ContestLog.h"
#include "EntryFieldRules.h"
#include "FieldBinding.h"
#include "FormBuilder.h"
#include "KeyTranslation.h"
#include "Lifecycle.h"
#include "MemoField.h"
#include "SaveCabrillo3.h"
#include "SoapboxLines.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace zelvik {

namespace {
// Painted through a style sheet: some styles draw fields in colours of their own whatever the palette
// says, and the required fields must stand out on every one. The text is black on these light colours
// also under a dark desktop theme.
void paintBase(QLineEdit* field, const QColor& colour) {
    // name() writes the colour as hexadecimal: 185, 220, 255 becomes #b9dcff. The QLineEdit
    // selector keeps the colours to the field, so that its context menu does not inherit them.
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; color: black; }").arg(colour.name()));
}

const QColor kOwnCallColour(0, 255, 255);
// Light blue, to match "niebieskie pola" of the required fields' message; the system's 3D-light colour is
// white on many desktops.
const QColor kRequiredColour(185, 220, 255);

// Puts a line feed between the lines and none at the end: "a" and "b" give "a\nb". An empty list
// and a list of one empty line both give an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}
} // namespace

TForm2::TForm2(FormContext context) : m_context(context) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(uitext::kHeaderWindow);
    move(196, 235);
    resize(719, 246);
    // Sets the control pointers, which have no value before, so it must come ahead of
    // bindControls.
    createControls();
    bindControls();
    FormCreate();
}

void TForm2::createControls() {
    QLabel* ownCallLabel = placeLabel(this, "Label4", 24, 16, uitext::kOwnCall);
    Edit1 = placeControl<QLineEdit>(this, "Edit1", 24, 32, 113, 21);
    paintBase(Edit1, kOwnCallColour);
    QLabel* categoryLabel = placeLabel(this, "Label3", 160, 16, uitext::kCategory);
    Edit8 = placeControl<QLineEdit>(this, "Edit8", 160, 32, 233, 21);
    Edit8->setToolTip(uitext::kCategoryTip);
    QLabel* contestNameLabel = placeLabel(this, "Label9", 416, 16, uitext::kContestName);
    Edit11 = placeControl<QLineEdit>(this, "Edit11", 416, 32, 281, 21);
    QLabel* operatorNameLabel = placeLabel(this, "Label5", 24, 56, uitext::kOperatorName);
    Edit2 = placeControl<QLineEdit>(this, "Edit2", 24, 72, 369, 21);
    QLabel* operatorsLabel = placeLabel(this, "Label1", 416, 56, uitext::kOperators);
    Edit9 = placeControl<QLineEdit>(this, "Edit9", 416, 72, 281, 21);
    QLabel* emailLabel = placeLabel(this, "Label6", 24, 96, uitext::kEmail);
    Edit3 = placeControl<QLineEdit>(this, "Edit3", 24, 112, 257, 21);
    QLabel* claimedScoreLabel = placeLabel(this, "Label8", 304, 96, uitext::kClaimedScore);
    Edit7 = placeControl<QLineEdit>(this, "Edit7", 304, 112, 89, 21);
    QLabel* soapboxLabel = placeLabel(this, "Label10", 416, 96, uitext::kSoapbox);
    // Held by its own type first, because refused belongs to MemoField and Memo1 is declared as a
    // plain QPlainTextEdit.
    auto* memo = placeControl<MemoField>(this, "Memo1", 416, 112, 281, 73);
    memo->refused = [this] { m_context.host.beep(); };
    Memo1 = memo;
    // Long lines wrap at the memo's width. With both scroll bars off that width stays the same
    // however much text there is, so the wrapping does not shift when a bar would appear.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control; otherwise it would type a tab into the text and the Tab
    // order would stop here.
    Memo1->setTabChangesFocus(true);
    QLabel* addressLabel = placeLabel(this, "Label7", 24, 136, uitext::kAddress);
    Edit4 = placeControl<QLineEdit>(this, "Edit4", 24, 152, 369, 21);
    Edit5 = placeControl<QLineEdit>(this, "Edit5", 24, 176, 369, 21);
    Edit6 = placeControl<QLineEdit>(this, "Edit6", 24, 200, 369, 21);
    // The operator's name and the three address lines get the colour of the required fields; the
    // own call keeps its separate one.
    for (QLineEdit* field : {Edit2, Edit4, Edit5, Edit6})
        paintBase(field, kRequiredColour);
    const std::pair<QLabel*, QWidget*> named[] = {
        {ownCallLabel, Edit1},      {categoryLabel, Edit8},  {contestNameLabel, Edit11},
        {operatorNameLabel, Edit2}, {operatorsLabel, Edit9}, {emailLabel, Edit3},
        {claimedScoreLabel, Edit7}, {soapboxLabel, Memo1},   {addressLabel, Edit4},
    };
    for (const auto& [label, field] : named)
        nameField(label, field);
    // The address's further lines stand under its first, without a label of their own.
    Edit5->setAccessibleName(uitext::kAddressLine.arg(2));
    Edit6->setAccessibleName(uitext::kAddressLine.arg(3));
    Button3 = placeControl<QPushButton>(this, "Button3", 416, 200, 89, 25, uitext::kOk);
    Button1 = placeControl<QPushButton>(this, "Button1", 608, 200, 89, 25, uitext::kBack);
    ButtonCabrillo3 =
        placeControl<QPushButton>(this, "ButtonCabrillo3", 576, 6, 121, 23, uitext::kSaveCabrillo3);
    // Outside the form's own Tab order, which stays as it is.
    ButtonCabrillo3->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* button : {Button1, Button3, ButtonCabrillo3}) {
        // Enter in a field presses neither button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    Label13 = placeLabel(this, "Label13", 672, 232, QString());
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(8);
    small.setItalic(true);
    Label13->setFont(small);

    // The contest's name comes last although it stands in the top row, so the operator passes it
    // only after the buttons. The 13 controls make 12 linked pairs.
    const QWidget* order[] = {Edit1, Edit8, Edit2, Edit3,   Edit7,   Edit4, Edit5,
                              Edit6, Edit9, Memo1, Button3, Button1, Edit11};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

void TForm2::bindControls() {
    CabrilloHeader& h = m_context.log.Header;
    // The rules differ in three ways: whether letters become capitals, whether there is a length
    // limit, and which characters are taken. None of the header's fields sets a limit.
    const FieldValidator::Rules upper{true, {}, {}};
    const FieldValidator::Rules plain;
    // A paste into the claimed score meets the rule its typed keys meet.
    const FieldValidator::Rules score{false, {}, FilterScoreKey};
    // Read by bindFields for input and by showFields for display. The memo is missing because it
    // is no QLineEdit; memoChanged and the end of showLog do the same work for it.
    m_fields = {
        {Edit1, &CabrilloHeader::OwnCall, upper},      {Edit8, &CabrilloHeader::Category, upper},
        {Edit11, &CabrilloHeader::ContestName, upper}, {Edit2, &CabrilloHeader::OperatorName, plain},
        {Edit9, &CabrilloHeader::Operators, upper},    {Edit3, &CabrilloHeader::Email, plain},
        {Edit7, &CabrilloHeader::ClaimedScore, score}, {Edit4, &CabrilloHeader::AddressLine1, plain},
        {Edit5, &CabrilloHeader::AddressLine2, plain}, {Edit6, &CabrilloHeader::AddressLine3, plain},
    };
    bindFields(this, m_fields, h, [this] { m_context.host.beep(); });
    // The list's type is written out because it mixes QLineEdit and QPlainTextEdit pointers, from
    // which no common type would be deduced. The memo is watched too, so menu keys are stopped
    // there as well.
    for (QWidget* field : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7,
                                                          Edit8, Edit9, Edit11, Memo1})
        field->installEventFilter(this);
    // Unlike textEdited, textChanged is also emitted when the program sets the text, so showLog
    // sets off memoChanged too.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm2::memoChanged);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ButtonCabrillo3, &QPushButton::clicked, this, &TForm2::ButtonCabrillo3Click);
    // Outside the Tab order, which ends in the contest's name; Alt+3 reaches it from any field.
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+3")), this), &QShortcut::activated, this,
            &TForm2::ButtonCabrillo3Click);
}

void TForm2::memoChanged() {
    // The whole soapbox is read again at each change, so the header does not wait for OK to get
    // it.
    m_context.log.Header.Soapbox = displayedLines(*Memo1);
}

void TForm2::showLog() {
    const CabrilloHeader& h = m_context.log.Header;
    showFields(m_fields, h);
    Edit1->setReadOnly(h.OwnCallLocked);
    // The memo is written only when it differs: setPlainText puts the cursor back at the start and
    // clears the undo history, which would disturb an operator who is typing.
    if (displayedLines(*Memo1) != h.Soapbox) {
        const std::vector<std::string> soapbox = h.Soapbox;
        // Setting the text runs memoChanged before this call returns, and Header.Soapbox is then
        // replaced by what the memo displays.
        Memo1->setPlainText(fromWindows1250(joinedLines(soapbox)));
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Tested first, so a menu key is stopped in each watched field, the memo included, before
        // the score's own rule is considered.
        if (isMenuKey(key))
            return true;
        if (watched == Edit7) {
            const std::optional<char> ch = typedCharacter(key);
            // Only a character the score does not take is swallowed. A key that types nothing,
            // such as an arrow, gives false and reaches the field.
            return ch && !Edit7KeyPress(*ch);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    // When the run ends, every window closes: nothing is to be shown again.
    if (!m_context.host.ending())
        FormCloseQuery();
    // Closing is never refused, whatever the fields hold; their checks belong to OK.
    event->accept();
}

void TForm2::FormCreate() {
    m_context.host.handle([this] { ResetHeader(m_context.log); });
}

// Asks nothing and returns no answer, despite its name: it only brings the main window back.
void TForm2::FormCloseQuery() {
    m_context.host.handle([this] { m_context.host.showWindow(Window::Main); });
}

void TForm2::Button3Click() {
    m_context.host.handle([this] { AcceptHeader(m_context.log, m_context.host); });
}

void TForm2::Button1Click() {
    m_context.host.handle([this] { m_context.host.hideWindow(Window::Header); });
}

void TForm2::ButtonCabrillo3Click() {
    m_context.host.handle([this] {
        // The export calls back with the categories it proposes, and the host puts the question to
        // the operator. The call comes from inside SaveCabrillo3, so it runs under the same
        // host.handle.
        SaveCabrillo3(m_context.log, m_context.host, [this](const Cabrillo3Categories& proposed) {
            return m_context.host.cabrillo3Categories(proposed);
        });
    });
}

bool TForm2::Edit7KeyPress(char ch) {
    // This is the filter that the score binding applies to pasted text, so typing and pasting stay
    // in step as long as both use it.
    return FilterScoreKey(ch);
}

} // namespace zelvik
