#include "QsoLineComposer.h"

#include "BandModeTables.h"
#include "EntryFieldRules.h"
#include "Errors.h"
#include "IntegerConversion.h"
#include "LiveClock.h"
#include "LogLineStore.h"
#include "Messages.h"
#include "RadioTuning.h"
#include "TextRules.h"

#include <cstdint>
#include <limits>

namespace zelvik {

namespace {
// Room for a line whose reports run past their columns before a later field cuts it back.
constexpr std::size_t kLineRoom = kQsoLineLength + 16;

// The fields that stand in the line as the QSO holds them.
constexpr struct {
    LineField field;
    std::string QsoFields::*text;
} kFieldsAsHeld[] = {
    {LineField::Date, &QsoFields::QsoDate},
    {LineField::RstSent, &QsoFields::RstSent},
    {LineField::ExchangeSent, &QsoFields::ExchangeSent},
    {LineField::WorkedCall, &QsoFields::WorkedCall},
    {LineField::RstReceived, &QsoFields::RstReceived},
};

void appendField(std::string& line, const LineFieldColumns& field, std::string_view text) {
    line += text;
    switch (field.fill) {
    case LineFill::AsGiven:
        break;
    case LineFill::Left:
        fitTo(line, field.columns.last);
        break;
    case LineFill::Report: // RS gets a second blank, to end where RST does
        line.append(text.size() + 2 == field.columns.width() ? 2 : 1, ' ');
        break;
    }
}

std::string incremented(const std::string& exchangeSent) {
    const std::int64_t next = static_cast<std::int64_t>(toInteger(exchangeSent)) + 1;
    if (next > std::numeric_limits<std::int32_t>::max())
        throw ConversionError(exchangeSent);
    return std::to_string(next);
}
} // namespace

std::string composeQsoLine(const QsoEntry& entry, const std::string& exchangeSent) {
    return composeQsoLine(fieldsOfEntry(entry, exchangeSent), entry.EntryOwnCall);
}

void composeQsoLineInto(const QsoLineTexts& texts, std::string& line) {
    line.reserve(kLineRoom);
    line.assign(kQsoLineHead);
    std::size_t previousLast = line.size();
    for (const LineFieldColumns& field : kQsoLineFields) {
        line.append(field.columns.first - previousLast - 1, ' ');
        appendField(line, field, texts[field.field]);
        previousLast = field.columns.last;
    }
    fitTo(line, kQsoLineLength);
    makeUpperAscii(line);
}

std::string composeQsoLine(const QsoFields& e, const std::string& ownCall) {
    const std::string frequency = frequencyColumns(e.BandIndex, e.RadioFrequency);
    const Mode* mode = modeAt(e.ModeIndex);
    // hh:mm without its colon
    const std::string time = std::string(columns(e.QsoTime, 1, 2)) + std::string(columns(e.QsoTime, 4, 5));
    const std::string exchangeReceived = removeBlanks(e.ExchangeReceived);
    QsoLineTexts texts;
    for (const auto& [field, text] : kFieldsAsHeld)
        texts[field] = e.*text;
    texts[LineField::Frequency] = frequency;
    texts[LineField::Mode] = mode ? mode->lineText : std::string_view();
    texts[LineField::Time] = time;
    texts[LineField::OwnCall] = ownCall;
    texts[LineField::ExchangeReceived] = exchangeReceived;
    std::string line;
    composeQsoLineInto(texts, line);
    return line;
}

void AddQso(ContestLog& log, Host& host) {
    if (!log.HeaderComplete) {
        host.message(errorBox(msg::kHeaderFirst));
        return;
    }
    QsoEntry& e = log.Entry;
    if (e.WorkedCall.empty()) {
        host.message(errorBox(msg::kNoWorkedCall));
        return;
    }
    // The QSO is logged at the minute it is added, not the one the fields showed a moment before.
    if (e.LiveTime)
        FollowUtcClock(log, host);
    SetExchangeSent(log, host, trimControl(e.ExchangeSent));
    LogLineStore(log, host).append(composeQsoLine(e, e.ExchangeSent));
    // Set at once: the QSO is in the log even when the step of the sent exchange fails below.
    log.LogModified = true;
    if (e.AutoIncrement)
        SetExchangeSent(log, host, incremented(e.ExchangeSent));
    e.WorkedCall.clear();
    if (e.ExchangeReceived != "PZK")
        e.ExchangeReceived.clear();
    host.setFocus(Control::WorkedCall);
    host.selectLogLine(static_cast<int>(log.LogLines.size()) - 1);
}

} // namespace zelvik
