/*
 * Edits the keyer options, the messages of the function keys and two entry aids. The constructor
 * fills the widgets from a copy of the program options, and fields() lays their present state over
 * that copy. problem() judges the result of fields(), so what is checked is what a caller gets.
 * showProblem() puts the verdict in a label as the user types, and OK closes the dialog only while
 * that label is empty.
 */
#include "KeyerDialog.h"

#include "MessageMacros.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelvik {

namespace {

// Returns the widget it was given, so that making, naming and storing it fit in one expression.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Why a message's own text cannot be kept, in Polish, or nothing. A character outside Windows-1250 is
// none that Morse carries either.
std::optional<QString> textProblem(const QString& text,
                                   std::optional<std::string> (*check)(std::string_view)) {
    // The conversion comes first because the check reads Windows-1250 bytes; text that cannot be
    // converted never reaches it.
    const std::optional<std::string> bytes = toWindows1250(text);
    if (!bytes)
        return uitext::kKeyerNoMorseCharacter;
    // The check words its reason in Windows-1250 too, so it is turned back into a QString for the
    // label.
    if (const std::optional<std::string> problem = check(*bytes))
        return fromWindows1250(*problem);
    return std::nullopt;
}
} // namespace

// The whole of the options is kept, not just the keyer's part, so that fields() can hand back
// unchanged whatever has no widget here.
KeyerDialog::KeyerDialog(const ProgramOptions& all, ChooseVoiceFile chooseFile, QWidget* parent)
    : QDialog(parent), m_chooseFile(std::move(chooseFile)), m_options(all) {
    const KeyerOptions& options = all.keyer;
    setObjectName(QStringLiteral("KeyerDialog"));
    setWindowTitle(uitext::kKeyerTitle);
    CheckBoxKeyer = named(new QCheckBox(uitext::kKeyerEnabled), QStringLiteral("CheckBoxKeyer"));
    CheckBoxKeyer->setChecked(options.enabled);

    RadioCwDaemon = named(new QRadioButton(uitext::kKeyerCwDaemon), QStringLiteral("RadioCwDaemon"));
    RadioRigKeyer = named(new QRadioButton(uitext::kKeyerRigKeyer), QStringLiteral("RadioRigKeyer"));
    (options.output == KeyerOutput::Radio ? RadioRigKeyer : RadioCwDaemon)->setChecked(true);
    EditHost = named(new QLineEdit(options.cwDaemon.host), QStringLiteral("EditHost"));
    SpinPort = named(new QSpinBox, QStringLiteral("SpinPort"));
    // The range must be set before the value: a new QSpinBox holds 0 to 99, so a port of 5000 set
    // first would be cut to 99.
    SpinPort->setRange(1, 65535);
    SpinPort->setValue(options.cwDaemon.port);
    SpinSpeed = named(new QSpinBox, QStringLiteral("SpinSpeed"));
    // Set before the value here as well; a stored speed outside these limits is shown as the
    // nearer limit.
    SpinSpeed->setRange(kKeyerSlowest, kKeyerFastest);
    SpinSpeed->setSingleStep(2);
    SpinSpeed->setValue(options.speed);
    CheckBoxCutNumbers = named(new QCheckBox(uitext::kKeyerCutNumbers), QStringLiteral("CheckBoxCutNumbers"));
    CheckBoxCutNumbers->setChecked(options.cutNumbers);
    CheckBoxEnterSends = named(new QCheckBox(uitext::kKeyerEnterSends), QStringLiteral("CheckBoxEnterSends"));
    CheckBoxEnterSends->setChecked(options.enterSends);

    auto* way = new QGridLayout;
    way->addWidget(RadioCwDaemon, 0, 0);
    way->addWidget(new QLabel(uitext::kKeyerHost), 0, 1);
    way->addWidget(EditHost, 0, 2);
    way->addWidget(new QLabel(uitext::kKeyerPort), 0, 3);
    way->addWidget(SpinPort, 0, 4);
    way->addWidget(RadioRigKeyer, 1, 0, 1, 5);
    auto* speed = new QHBoxLayout;
    speed->addWidget(new QLabel(uitext::kKeyerSpeed));
    speed->addWidget(SpinSpeed);
    speed->addStretch();

    auto* keys = new QGridLayout;
    const QString heads[] = {uitext::kKeyerKey, uitext::kKeyerCaption, uitext::kKeyerText,
                             uitext::kKeyerVoice};
    for (int column = 0; column < 4; ++column)
        keys->addWidget(new QLabel(heads[column]), 0, column);
    // Index 0 is key F1 and stands in grid row 1, below the headings in row 0. The same index
    // links the stored message, the row of widgets and the message that fields() writes.
    for (std::size_t i = 0; i < Messages.size(); ++i) {
        const KeyerMessageOption& message = options.messages[i];
        const QString key = QStringLiteral("F%1").arg(i + 1);
        MessageRow& row = Messages[i];
        row.caption = named(new QLineEdit(message.caption), QStringLiteral("EditCaption") + key);
        // QLineEdit cuts a text already in it to this length, so a longer stored caption is
        // shortened as the dialog opens. The message text below is treated alike.
        row.caption->setMaxLength(static_cast<int>(kCaptionLimit));
        row.caption->setMaximumWidth(110);
        row.text = named(new QLineEdit(message.text), QStringLiteral("EditText") + key);
        row.text->setMaxLength(static_cast<int>(kMessageTextLimit));
        row.text->setMinimumWidth(280);
        row.voiceFile = named(new QLineEdit(message.voiceFile), QStringLiteral("EditVoice") + key);
        row.voiceFile->setMinimumWidth(160);
        row.chooseVoiceFile =
            named(new QPushButton(QStringLiteral("…")), QStringLiteral("ButtonVoice") + key);
        row.chooseVoiceFile->setMaximumWidth(28);
        row.chooseVoiceFile->setToolTip(uitext::kKeyerChooseVoice);
        auto* label = new QLabel(key);
        label->setBuddy(row.text);
        const int line = static_cast<int>(i) + 1;
        keys->addWidget(label, line, 0);
        keys->addWidget(row.caption, line, 1);
        keys->addWidget(row.text, line, 2);
        auto* voice = new QHBoxLayout;
        voice->addWidget(row.voiceFile);
        voice->addWidget(row.chooseVoiceFile);
        keys->addLayout(voice, line, 3);
        // Connected only after the stored texts are in place: a change signals showProblem(),
        // which writes to LabelProblem, and that label is made after this loop. The voice file is
        // left out because problem() does not look at it.
        for (QLineEdit* edit : {row.caption, row.text})
            connect(edit, &QLineEdit::textChanged, this, &KeyerDialog::showProblem);
        // The capture copies the pointer to this row's field, so each button keeps its own field
        // after the loop has moved on.
        connect(row.chooseVoiceFile, &QPushButton::clicked, this, [this, edit = row.voiceFile] {
            // The chooser starts from the path now in the field; when it returns nothing, the
            // field stays as it was.
            if (const std::optional<QString> chosen = m_chooseFile(this, edit->text()))
                edit->setText(*chosen);
        });
    }

    CheckBoxCheckPartial =
        named(new QCheckBox(uitext::kCheckPartial), QStringLiteral("CheckBoxCheckPartial"));
    CheckBoxCheckPartial->setToolTip(uitext::kCheckPartialTip);
    CheckBoxCheckPartial->setChecked(all.checkPartial);
    CheckBoxZoneFill = named(new QCheckBox(uitext::kZoneFill), QStringLiteral("CheckBoxZoneFill"));
    CheckBoxZoneFill->setToolTip(uitext::kZoneFillTip);
    CheckBoxZoneFill->setChecked(all.zoneFill);
    auto* aids = new QHBoxLayout;
    aids->addWidget(new QLabel(uitext::kEntryAids));
    aids->addWidget(CheckBoxCheckPartial);
    aids->addWidget(CheckBoxZoneFill);
    aids->addStretch();

    auto* macros = new QLabel(uitext::kKeyerMacros);
    macros->setWordWrap(true);
    LabelProblem = named(new QLabel, QStringLiteral("LabelProblem"));
    // A widget's palette is handed out read-only, so a copy is changed and set back.
    QPalette red = LabelProblem->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LabelProblem->setPalette(red);
    auto* buttons = new QDialogButtonBox;
    ButtonOk =
        named(buttons->addButton(uitext::kOk, QDialogButtonBox::AcceptRole), QStringLiteral("ButtonOk"));
    ButtonCancel = named(buttons->addButton(uitext::kCancel, QDialogButtonBox::RejectRole),
                         QStringLiteral("ButtonCancel"));

    // The widgets were made without a parent. Adding the nested layouts to this one, which belongs
    // to the dialog, makes the dialog their parent and so their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBoxKeyer);
    layout->addLayout(way);
    layout->addLayout(speed);
    layout->addWidget(CheckBoxCutNumbers);
    layout->addWidget(CheckBoxEnterSends);
    layout->addLayout(keys);
    layout->addWidget(macros);
    layout->addWidget(LabelProblem);
    layout->addLayout(aids);
    layout->addWidget(buttons);

    connect(EditHost, &QLineEdit::textChanged, this, &KeyerDialog::showProblem);
    // One of the two radio buttons is enough: they exclude each other, so this one toggles
    // whichever is clicked.
    connect(RadioCwDaemon, &QRadioButton::toggled, this, &KeyerDialog::showProblem);
    connect(buttons, &QDialogButtonBox::accepted, this, &KeyerDialog::acceptIfUsable);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Stored options may already have a problem, so it is shown before anything is typed.
    showProblem();
}

// Builds a new value on each call and leaves m_options alone, so it can be called on every
// keystroke. Spaces around the host, captions, texts and paths are dropped: " TEST " becomes
// "TEST".
ProgramOptions KeyerDialog::fields() const {
    ProgramOptions all = m_options;
    all.checkPartial = CheckBoxCheckPartial->isChecked();
    all.zoneFill = CheckBoxZoneFill->isChecked();
    KeyerOptions& options = all.keyer;
    options.enabled = CheckBoxKeyer->isChecked();
    options.output = RadioRigKeyer->isChecked() ? KeyerOutput::Radio : KeyerOutput::CwDaemon;
    options.cwDaemon.host = EditHost->text().trimmed();
    options.cwDaemon.port = SpinPort->value();
    options.speed = SpinSpeed->value();
    options.cutNumbers = CheckBoxCutNumbers->isChecked();
    options.enterSends = CheckBoxEnterSends->isChecked();
    for (std::size_t i = 0; i < Messages.size(); ++i)
        options.messages[i] = {Messages[i].caption->text().trimmed(), Messages[i].text->text().trimmed(),
                               Messages[i].voiceFile->text().trimmed()};
    return all;
}

// Texts are checked whether or not the keys are on: switched on later, they must send as shown.
std::optional<QString> KeyerDialog::problem() const {
    // Only the first problem found is returned: the daemon's settings, then F1's caption, F1's
    // text, F2's caption and so on.
    const KeyerOptions options = fields().keyer;
    // The host and port matter only when the daemon sends; with the radio chosen, a bad host does
    // not block OK.
    if (options.output == KeyerOutput::CwDaemon)
        if (const std::optional<QString> why = cwDaemonSettingsProblem(options.cwDaemon))
            return why;
    for (std::size_t i = 0; i < options.messages.size(); ++i) {
        // Tells the user which row to mend: a bad text at index 2 is reported as "F3: " and the
        // reason.
        const QString key = QStringLiteral("F%1: ").arg(i + 1);
        if (const auto why = textProblem(options.messages[i].caption, captionProblem))
            return key + *why;
        if (const auto why = textProblem(options.messages[i].text, messageProblem))
            return key + *why;
    }
    return std::nullopt;
}

// An empty label means that there is no problem, and acceptIfUsable() relies on that.
void KeyerDialog::showProblem() {
    LabelProblem->setText(problem().value_or(QString()));
}

// Checks afresh, since a change of the port alone does not call showProblem(). With a problem
// left, the dialog stays open and the label says why.
void KeyerDialog::acceptIfUsable() {
    showProblem();
    if (LabelProblem->text().isEmpty())
        accept();
}

} // namespace zelvik
