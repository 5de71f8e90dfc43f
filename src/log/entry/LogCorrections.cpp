#include "LogCorrections.h"

#include "LogLineStore.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "TextRules.h"

#include <algorithm>
#include <utility>

namespace zelvik {

namespace {
bool namesALine(const ContestLog& log, int index) {
    return index >= 0 && index < static_cast<int>(log.LogLines.size());
}

// What every change of a single line ends with: the flag and the selection, which stays on the changed
// place.
void corrected(ContestLog& log, FormControls& host, int index) {
    log.LogModified = true;
    if (!log.LogLines.empty())
        host.selectLogLine(std::min(index, static_cast<int>(log.LogLines.size()) - 1));
}

// Asks until the fields have no fault of form or the user cancels; after a fault the dialog comes back
// with the focus in the field that has it.
std::optional<QsoFields> askFields(Host& host, QsoFields fields) {
    QsoField focus = QsoField::Date;
    for (;;) {
        auto edited = host.editQso(fields, focus);
        if (!edited)
            return std::nullopt;
        edited->QsoDate = removeBlanks(edited->QsoDate);
        edited->QsoTime = removeBlanks(edited->QsoTime);
        edited->ExchangeSent = trimControl(edited->ExchangeSent);
        const std::optional<QsoFieldsFault> fault = qsoFieldsFault(*edited);
        if (!fault)
            return edited;
        host.message(errorBox(fault->text));
        focus = fault->field;
        fields = std::move(*edited);
    }
}
} // namespace

void DeleteQso(ContestLog& log, Host& host, int index) {
    if (!namesALine(log, index))
        return;
    const std::string_view line = log.LogLines[static_cast<std::size_t>(index)];
    if (host.message(deleteQuestionBox(msg::kDeleteQso + std::string(line))) != Answer::Yes)
        return;
    log.LastCorrection = {LogUndo::Kind::Deleted, index, LogLineStore(log, host).erase(index)};
    corrected(log, host, index);
}

void EditQso(ContestLog& log, Host& host, int index) {
    if (!namesALine(log, index))
        return;
    const std::string_view old = log.LogLines[static_cast<std::size_t>(index)];
    const QsoFields shown = qsoFieldsOfLine(old);
    const auto fields = askFields(host, shown);
    // An OK with nothing changed changes nothing, even where the line would be written otherwise today.
    if (!fields || *fields == shown)
        return;
    std::string line = composeQsoLine(*fields, ownCallOfLine(old));
    if (line == old)
        return;
    log.LastCorrection = {LogUndo::Kind::Replaced, index,
                          LogLineStore(log, host).exchange(index, std::move(line))};
    corrected(log, host, index);
}

void UndoLogCorrection(ContestLog& log, Host& host) {
    LogUndo undo = std::exchange(log.LastCorrection, {});
    const int size = static_cast<int>(log.LogLines.size());
    if (undo.kind == LogUndo::Kind::Deleted && undo.index <= size)
        LogLineStore(log, host).insert(undo.index, std::move(undo.line));
    else if (undo.kind == LogUndo::Kind::Replaced && undo.index < size)
        LogLineStore(log, host).exchange(undo.index, std::move(undo.line));
    else
        return;
    corrected(log, host, undo.index);
}

} // namespace zelvik
