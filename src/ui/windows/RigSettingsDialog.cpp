/*
 * Lets the operator pick a Hamlib model, a port and a speed, and try them on the radio. settings()
 * reads the controls afresh each time, so OK and the test both judge what is on the screen through
 * problem(). A test does not block: testRadio() starts m_test and disables the button, and either
 * a reading or a loss leads to testEnded(), which stops it and enables the button again. LabelTest
 * serves both test results and refusals.
 */
#include "RigSettingsDialog.h"

#include "HamlibModels.h"
#include "RigControl.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvik {

namespace {
// 0 stands for the model's own speed and comes first, because index 0 is also the fallback for a
// speed not in the list.
constexpr int kSpeeds[] = {0, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The serial devices present now, and the usual address of a rigctld on this machine.
QStringList portProposals() {
    QStringList ports;
    // Device nodes are not regular files, so QDir::Files alone would pass them over; QDir::System
    // brings them in.
    for (const QString& device : QDir(QStringLiteral("/dev"))
                                     .entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                                QDir::System | QDir::Files, QDir::Name))
        ports << QStringLiteral("/dev/") + device;
    ports << QStringLiteral("localhost:4532");
    return ports;
}

// A text as the search compares it: no blanks, no hyphens, small letters ("IC-7300" as "ic7300").
QString searchForm(QString text) {
    text.remove(QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    return text.toLower();
}

// Every word of the search must appear in the line, in any order, case and hyphenation: "icom 7300",
// "ic7300", "IC-7300", "ic 7300" and "7300" all find the IC-7300.
bool matches(const QString& line, const QStringList& words) {
    // Line and words take the same form: with an id of 1, "Icom IC-7300 (1)" becomes
    // "icomic7300(1)", which holds both "ic" and "7300". The id is part of the line, so it can be
    // searched for too. An empty list of words matches every line.
    const QString compared = searchForm(line);
    for (const QString& word : words)
        if (!compared.contains(searchForm(word)))
            return false;
    return true;
}
} // namespace

RigSettingsDialog::RigSettingsDialog(const RigSettings& settings, RadioFactory factory, QWidget* parent)
    : QDialog(parent), m_test(new RigControl(std::move(factory), this)) {
    // A test whose radio hangs never holds up the closing of the dialog.
    m_test->setEndWait(0);
    setObjectName(QStringLiteral("RigSettingsDialog"));
    setWindowTitle(uitext::kRigTitle);
    CheckBoxRig = named(new QCheckBox(uitext::kRigEnabled), "CheckBoxRig");
    CheckBoxRig->setChecked(settings.enabled);
    EditSearch = named(new QLineEdit, "EditSearch");
    EditSearch->setPlaceholderText(uitext::kRigSearchHint);
    ListModels = named(new QListWidget, "ListModels");
    ListModels->setMinimumSize(360, 220);
    ComboPort = named(new QComboBox, "ComboPort");
    ComboPort->setEditable(true);
    ComboPort->addItems(portProposals());
    // Set after addItems, which puts the first proposal into the box; the saved port need not be
    // among the proposals.
    ComboPort->setEditText(settings.port);
    ComboSpeed = named(new QComboBox, "ComboSpeed");
    for (const int speed : kSpeeds)
        ComboSpeed->addItem(speed ? QString::number(speed) : uitext::kRigModelSpeed, speed);
    // findData gives -1 for a speed not in the list: 300 becomes max(0, -1) = 0, the model's own
    // speed, and settings() then returns 0.
    ComboSpeed->setCurrentIndex(std::max(0, ComboSpeed->findData(settings.speed)));
    ButtonTest = named(new QPushButton(uitext::kRigTest), "ButtonTest");
    LabelTest = named(new QLabel, "LabelTest");
    LabelTest->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(uitext::kRigSearch, EditSearch);
    form->addRow(uitext::kRigModel, ListModels);
    form->addRow(uitext::kRigPort, ComboPort);
    form->addRow(uitext::kRigSpeed, ComboSpeed);
    form->addRow(ButtonTest, LabelTest);
    auto* buttons = new QDialogButtonBox;
    ButtonOk = named(buttons->addButton(uitext::kOk, QDialogButtonBox::AcceptRole), "ButtonOk");
    ButtonCancel = named(buttons->addButton(uitext::kCancel, QDialogButtonBox::RejectRole), "ButtonCancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBoxRig);
    layout->addLayout(form);
    layout->addWidget(buttons);

    fillModels(settings.model);
    connect(EditSearch, &QLineEdit::textChanged, this, &RigSettingsDialog::filterModels);
    connect(ButtonTest, &QPushButton::clicked, this, &RigSettingsDialog::testRadio);
    connect(buttons, &QDialogButtonBox::accepted, this, &RigSettingsDialog::acceptIfUsable);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_test, &RigControl::readingArrived, this, [this](const RadioReading& reading) {
        testEnded(uitext::kRigAnswers + fromWindows1250(radioStatusText(reading)));
    });
    connect(m_test, &RigControl::radioLost, this,
            [this](const QString& reason) { testEnded(uitext::kRigNoAnswer + reason); });
}

RigSettingsDialog::~RigSettingsDialog() = default;

// The id travels in the item's user data, so settings() need not read it out of the visible text.
// When no model has the chosen id, none is made current here.
void RigSettingsDialog::fillModels(int chosen) {
    for (const RigModel& model : hamlibModels()) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 %2 (%3)").arg(model.maker, model.name).arg(model.id), ListModels);
        item->setData(Qt::UserRole, model.id);
        if (model.id == chosen)
            ListModels->setCurrentItem(item);
    }
    if (ListModels->currentItem())
        ListModels->scrollToItem(ListModels->currentItem());
}

// Rows are hidden, not removed, so the current model stays chosen while a search hides it, and an
// empty search shows the whole list again.
void RigSettingsDialog::filterModels(const QString& search) {
    const QStringList words = search.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int row = 0; row < ListModels->count(); ++row) {
        QListWidgetItem* item = ListModels->item(row);
        item->setHidden(!matches(item->text(), words));
    }
}

RigSettings RigSettingsDialog::settings() const {
    const QListWidgetItem* model = ListModels->currentItem();
    // Without a current item the model is 0, which problem() reports as not chosen.
    return {CheckBoxRig->isChecked(), model ? model->data(Qt::UserRole).toInt() : 0,
            ComboPort->currentText().trimmed(), ComboSpeed->currentData().toInt()};
}

std::optional<QString> RigSettingsDialog::problem() const {
    const RigSettings chosen = settings();
    if (chosen.model == 0)
        return uitext::kRigChooseModel;
    return rigSettingsProblem(chosen);
}

void RigSettingsDialog::acceptIfUsable() {
    // With rig control off the settings are not checked, so half-filled ones do not keep the
    // dialog open.
    const std::optional<QString> why = CheckBoxRig->isChecked() ? problem() : std::nullopt;
    if (why)
        LabelTest->setText(*why);
    else
        accept();
}

// Checks the settings even when rig control is off, since they are about to be used. The button
// stays disabled until testEnded(), so a second click cannot start a test over a running one.
void RigSettingsDialog::testRadio() {
    if (const std::optional<QString> why = problem()) {
        LabelTest->setText(*why);
        return;
    }
    ButtonTest->setEnabled(false);
    LabelTest->setText(uitext::kRigConnecting);
    m_test->start(settings());
}

void RigSettingsDialog::testEnded(const QString& result) {
    // The first answer is enough: without the stop, a later reading or loss could write over the
    // result shown.
    m_test->stop();
    LabelTest->setText(result);
    ButtonTest->setEnabled(true);
}

} // namespace zelvik
