/*
 * Edits the shared log's connection settings inside a copy of the program's options. fields() lays
 * the controls over m_options, problem() judges that result and pairs the first missing field's
 * message with its control, and acceptIfUsable() either closes the dialog or shows the refusal and
 * puts the focus there. Changes to the fields ask problem() again, but only while a refusal is
 * shown. OK itself stores nothing: the result is what fields() returns.
 */
#include "SharedLogDialog.h"

#include "FieldValidator.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelvik {

namespace {
// Modes and texts are paired by index when the combo box is filled, so a mode added to one list
// alone stops the build.
static_assert(std::size(uitext::kSharedSslModeTexts) == kSslModes.size(), "one text for each sslmode");

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Qt cuts a text already longer than the limit, so an overlong saved name is shown shortened.
QLineEdit* nameField(const QString& text, const char* name, int limit) {
    auto* field = named(new QLineEdit(text), name);
    field->setMaxLength(limit);
    return field;
}
} // namespace

SharedLogDialog::SharedLogDialog(const ProgramOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options) {
    const SharedLogOptions& shared = options.shared;
    const SharedLogSettings& server = shared.server;
    setObjectName(QStringLiteral("SharedLogDialog"));
    setWindowTitle(uitext::kSharedTitle);
    CheckBoxShared = named(new QCheckBox(uitext::kSharedEnabled), "CheckBoxShared");
    CheckBoxShared->setChecked(shared.enabled);
    EditHost = nameField(server.host, "EditHost", kSharedHostLimit);
    EditHost->setMinimumWidth(240);
    SpinPort = named(new QSpinBox, "SpinPort");
    // The valid TCP ports. QSpinBox pulls a saved value outside them to the nearest end, so 0
    // would show as 1.
    SpinPort->setRange(1, 65535);
    SpinPort->setValue(server.port);
    EditDatabase = nameField(server.database, "EditDatabase", kSharedNameLimit);
    EditUser = nameField(server.user, "EditUser", kSharedNameLimit);
    EditUser->setPlaceholderText(uitext::kSharedUserHint);
    EditStation = nameField(server.station, "EditStation", kStationNameLimit);
    EditStation->setPlaceholderText(uitext::kSharedStationHint);
    installValidator(EditStation, {true, [] { return kStationNameLimit; }, stationNameTakes});
    ComboSslMode = named(new QComboBox, "ComboSslMode");
    // The plain mode is kept as item data, because fields() must return it without the explanation
    // shown beside it.
    for (std::size_t i = 0; i < kSslModes.size(); ++i)
        ComboSslMode->addItem(QStringLiteral("%1 – %2").arg(kSslModes[i], uitext::kSharedSslModeTexts[i]),
                              QString(kSslModes[i]));
    const int mode = ComboSslMode->findData(server.sslMode);
    // A saved mode that is not in the list falls back to the default of SharedLogSettings.
    ComboSslMode->setCurrentIndex(mode >= 0 ? mode : ComboSslMode->findData(SharedLogSettings{}.sslMode));

    auto* hostAndPort = new QHBoxLayout;
    hostAndPort->addWidget(EditHost, 1);
    hostAndPort->addWidget(new QLabel(uitext::kSharedPort));
    hostAndPort->addWidget(SpinPort);
    auto* form = new QFormLayout;
    form->addRow(uitext::kSharedHost, hostAndPort);
    form->addRow(uitext::kSharedDatabase, EditDatabase);
    form->addRow(uitext::kSharedUser, EditUser);
    form->addRow(uitext::kSharedStation, EditStation);
    form->addRow(uitext::kSharedSslMode, ComboSslMode);
    auto* note = new QLabel(uitext::kSharedPasswordNote);
    note->setWordWrap(true);
    LabelProblem = named(new QLabel, "LabelProblem");
    QPalette red = LabelProblem->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LabelProblem->setPalette(red);
    auto* buttons = new QDialogButtonBox;
    ButtonOk = named(buttons->addButton(uitext::kOk, QDialogButtonBox::AcceptRole), "ButtonOk");
    ButtonCancel = named(buttons->addButton(uitext::kCancel, QDialogButtonBox::RejectRole), "ButtonCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBoxShared);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(LabelProblem);
    layout->addWidget(buttons);

    // A refusal once shown follows the fields, so that it goes as soon as they are mended.
    const auto followProblem = [this] {
        // Nothing appears before the first refusal. After one, mending the named field shows the
        // next missing one or clears the label, and once cleared it stays so until OK refuses
        // again.
        if (!LabelProblem->text().isEmpty())
            LabelProblem->setText(problem() ? problem()->text : QString());
    };
    // EditUser is left out, since problem() has no message for it and an empty user does not hold
    // up OK.
    for (QLineEdit* field : {EditHost, EditDatabase, EditStation})
        connect(field, &QLineEdit::textChanged, this, followProblem);
    connect(CheckBoxShared, &QCheckBox::toggled, this, followProblem);
    connect(buttons, &QDialogButtonBox::accepted, this, &SharedLogDialog::acceptIfUsable);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ProgramOptions SharedLogDialog::fields() const {
    // Starting from the options given keeps the settings this dialog does not show.
    ProgramOptions all = m_options;
    SharedLogOptions& shared = all.shared;
    shared.enabled = CheckBoxShared->isChecked();
    // The values are matched by position, so their order must follow the members of
    // SharedLogSettings.
    shared.server = {EditHost->text().trimmed(),     SpinPort->value(),
                     EditDatabase->text().trimmed(), EditUser->text().trimmed(),
                     EditStation->text().trimmed(),  ComboSslMode->currentData().toString()};
    return all;
}

// The fields are asked for only while the log is on: turned off, whatever they hold is kept for later.
std::optional<SharedLogDialog::Problem> SharedLogDialog::problem() const {
    const SharedLogOptions shared = fields().shared;
    if (!shared.enabled)
        return std::nullopt;
    const std::optional<SharedLogField> missing = missingSharedLogField(shared.server);
    if (!missing)
        return std::nullopt;
    // Each refusal carries the control that needs mending. A field newly required by
    // missingSharedLogField() needs its own row here, or problem() returns nothing for it.
    const struct {
        SharedLogField field;
        Problem problem;
    } problems[] = {
        {SharedLogField::Host, {uitext::kSharedNoHost, EditHost}},
        {SharedLogField::Database, {uitext::kSharedNoDatabase, EditDatabase}},
        {SharedLogField::Station, {uitext::kSharedNoStation, EditStation}},
    };
    for (const auto& row : problems)
        if (row.field == *missing)
            return row.problem;
    return std::nullopt;
}

void SharedLogDialog::acceptIfUsable() {
    if (const std::optional<Problem> why = problem()) {
        LabelProblem->setText(why->text);
        why->field->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

} // namespace zelvik
