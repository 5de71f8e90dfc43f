/*
 * Answers the program's questions with modal Qt dialogs. Message boxes and file dialogs are set up
 * here, while the settings and entry dialogs come from their own classes and functions. Requests
 * carry Windows-1250 text, which is converted on its way into Qt; chosen file names come back as
 * QString. A file or settings dialog that is not accepted gives nullopt, which keeps a cancel
 * apart from any value.
 */
#include "QtDialogs.h"

#include "Cabrillo3Dialog.h"
#include "HamlibRadio.h"
#include "KeyerDialog.h"
#include "LineBox.h"
#include "RigSettingsDialog.h"
#include "SharedLogDialog.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zelvik {

namespace {
struct IconRow {
    Icon icon;
    QMessageBox::Icon qt;
};
// An icon without a row here is shown as NoIcon by message().
constexpr IconRow kIcons[] = {
    {Icon::Error, QMessageBox::Critical},
    {Icon::Information, QMessageBox::Information},
    {Icon::Question, QMessageBox::Question},
    {Icon::Warning, QMessageBox::Warning},
};

// YesNoDefaultNo gets the same two buttons as YesNo; message() sets its default afterwards. Ok
// leaves the switch, so a value outside the enum also ends with a single Ok button.
QMessageBox::StandardButtons buttonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Escape or closing the box counts as a button too: QMessageBox reports Cancel where there is one,
// otherwise No, or the single Ok.
Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

// Shared by opening and saving; the caller has already set the mode and options. The filter index
// counts from 1, so 2 selects filters.at(1), and an index outside the list leaves the dialog's own
// choice.
std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialog& request, const QString& name) {
    const QStringList filters = nameFilters(fromWindows1250(request.filter));
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    // An empty name leaves the dialog without a proposed file.
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first file is returned; neither caller sets a mode that allows several.
    return dialog.selectedFiles().constFirst();
}
} // namespace

// Turns pairs of caption and patterns into Qt's form: "Logs|*.log;*.txt|All|*.*" gives "Logs
// (*.log *.txt)" and "All (*.*)".
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs and stops when no partner is left, so a last caption without patterns is
    // dropped and an empty filter gives an empty list. Both texts go into one arg call, so a "%2"
    // inside a caption is not taken for a placeholder.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts.at(i), QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters;
}

Answer QtDialogs::message(QWidget* parent, const Message& box) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    for (const IconRow& row : kIcons)
        if (row.icon == box.icon)
            icon = row.qt;
    QMessageBox dialog(icon, fromWindows1250(box.caption), fromWindows1250(box.text), buttonsOf(box.buttons),
                       parent);
    // Enter then answers No; for the other button sets QMessageBox picks the default itself.
    if (box.buttons == Buttons::YesNoDefaultNo)
        dialog.setDefaultButton(QMessageBox::No);
    return answerOf(dialog.exec());
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialog& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks about replacing a file itself, after its own adjustment of the name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, request, fromWindows1250(request.fileName));
}

// Of the request only the filter and its index are used: the proposal takes the place of
// request.fileName.
std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileDialog& request,
                                           const QString& proposal) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The chosen file need not exist: a typed name that is not there is reported when it is opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog, request, proposal);
}

// The dialog gets the Hamlib factory even when Program was given radios of another kind.
std::optional<RigSettings> QtDialogs::rigSettings(QWidget* parent, const RigSettings& current) {
    RigSettingsDialog dialog(current, makeHamlibRadio, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}

std::optional<ProgramOptions> QtDialogs::keyerSettings(QWidget* parent, const ProgramOptions& current) {
    // The keyer dialog is passed as the parent, so the file dialog opens over it and not over the
    // window behind.
    const ChooseVoiceFile choose = [this](QWidget* dialog, const QString& proposal) {
        // A name that Windows-1250 cannot hold becomes empty here, but openFile proposes the full
        // QString and does not read this one. The last field, 1, selects the first filter.
        const FileDialog request{toWindows1250(QFileInfo(proposal).fileName()).value_or(std::string()),
                                 toWindows1250(uitext::kVoiceFileFilter).value_or(std::string()), 1};
        return openFile(dialog, request, proposal);
    };
    KeyerDialog dialog(current, choose, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fields();
}

std::optional<ProgramOptions> QtDialogs::sharedLogSettings(QWidget* parent, const ProgramOptions& current) {
    SharedLogDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fields();
}

std::optional<QString> QtDialogs::sharedLogPassword(QWidget* parent, const QString& station,
                                                    const QString& server) {
    return askSharedLogPassword(parent, station, server);
}

std::optional<QString> QtDialogs::operatorCall(QWidget* parent, const QString& current) {
    // Passed on unchanged, because an empty call and nullopt are different answers.
    return askOperatorCall(parent, current);
}

std::optional<Cabrillo3Categories> QtDialogs::cabrillo3Categories(QWidget* parent,
                                                                  const Cabrillo3Categories& proposed) {
    return runCabrillo3Dialog(parent, proposed);
}

} // namespace zelvik
