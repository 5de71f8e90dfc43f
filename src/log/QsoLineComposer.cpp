/*
 * Turns a QSO's fields into one fixed-width line and runs the step that logs the entry. The
 * composer walks the layout's fields from left to right, gets each text from a table indexed by
 * the field's enum value and pads as the layout says. AddQso checks the entry, settles its time
 * and sent exchange, composes and appends the line, and then readies the entry for the next
 * contact.
 */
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
using FieldText = std::string (*)(const QsoFields&, const std::string& ownCall);

struct FieldTextRow {
    LineField field;
    FieldText text;
};

// What each field of the line shows.
constexpr FieldTextRow kFieldTexts[] = {
    {LineField::Frequency,
     [](const QsoFields& f, const std::string&) { return frequencyColumns(f.BandIndex, f.RadioFrequency); }},
    {LineField::Mode,
     [](const QsoFields& f, const std::string&) {
         const Mode* mode = modeAt(f.ModeIndex);
         return mode ? std::string(mode->lineText) : std::string();
     }},
    {LineField::Date, [](const QsoFields& f, const std::string&) { return f.QsoDate; }},
    // hh:mm without its colon
    {LineField::Time,
     [](const QsoFields& f, const std::string&) {
         return std::string(columns(f.QsoTime, 1, 2)) + std::string(columns(f.QsoTime, 4, 5));
     }},
    {LineField::OwnCall, [](const QsoFields&, const std::string& ownCall) { return ownCall; }},
    {LineField::RstSent, [](const QsoFields& f, const std::string&) { return f.RstSent; }},
    {LineField::ExchangeSent, [](const QsoFields& f, const std::string&) { return f.ExchangeSent; }},
    {LineField::WorkedCall, [](const QsoFields& f, const std::string&) { return f.WorkedCall; }},
    {LineField::RstReceived, [](const QsoFields& f, const std::string&) { return f.RstReceived; }},
    {LineField::ExchangeReceived,
     [](const QsoFields& f, const std::string&) { return removeBlanks(f.ExchangeReceived); }},
};
// Looked up by the field's value.
static_assert(std::size(kFieldTexts) == kQsoLineFields.size() &&
              layout_detail::inEnumOrder(kFieldTexts, &FieldTextRow::field));

// The line must already reach the column before the field, because the text simply goes at its
// end.
void appendField(std::string& line, const LineFieldColumns& field, const std::string& text) {
    line += text;
    switch (field.fill) {
    case LineFill::AsGiven:
        break;
    case LineFill::Left:
        // Fits the whole line so far, not the text alone, to the field's last column.
        fitTo(line, field.columns.last);
        break;
    case LineFill::Report: // RS gets a second blank, to end where RST does
        // In a field four columns wide, "59" gets two blanks and "599" one, so both take up four.
        line.append(text.size() + 2 == field.columns.width() ? 2 : 1, ' ');
        break;
    }
}

std::string incremented(const std::string& exchangeSent) {
    // Worked out in 64 bits so that adding 1 can't overflow: 2147483647 gives 2147483648, which is
    // then refused with ConversionError. The result is written without leading zeros.
    const std::int64_t next = static_cast<std::int64_t>(toInteger(exchangeSent)) + 1;
    if (next > std::numeric_limits<std::int32_t>::max())
        throw ConversionError(exchangeSent);
    return std::to_string(next);
}
} // namespace

std::string composeQsoLine(const QsoEntry& entry, const std::string& exchangeSent) {
    return composeQsoLine(fieldsOfEntry(entry, exchangeSent), entry.EntryOwnCall);
}

std::string composeQsoLine(const QsoFields& e, const std::string& ownCall) {
    std::string line(kQsoLineHead);
    line.reserve(kQsoLineLength + 16);
    std::size_t previousLast = line.size();
    for (const LineFieldColumns& field : kQsoLineFields) {
        // Fills the gap between two fields: after a field ending in column 24, one starting in 26
        // gets 26 - 24 - 1 = 1 blank. The layout must rise without overlaps, because a negative
        // gap would wrap round to a huge unsigned count.
        line.append(field.columns.first - previousLast - 1, ' ');
        appendField(line, field, kFieldTexts[static_cast<std::size_t>(field.field)].text(e, ownCall));
        previousLast = field.columns.last;
    }
    fitTo(line, kQsoLineLength);
    // Capitals are made here for the whole line, so the fields may come in either case.
    return upperAscii(line);
}

void AddQso(ContestLog& log, Host& host) {
    // Both checks come before anything is changed, so a refused entry stays as it was typed.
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
    // The trimmed exchange goes into the entry first, because the line below is composed from the
    // entry and the composer expects it trimmed.
    SetExchangeSent(log, host, trimControl(e.ExchangeSent));
    LogLineStore(log, host).append(composeQsoLine(e, e.ExchangeSent));
    // Set at once: the QSO is in the log even when the step of the sent exchange fails below.
    log.LogModified = true;
    // Stepped only after the line is appended, so the line keeps the number that was sent. If the
    // step throws, the clearing below doesn't run and the worked call stays in the entry.
    if (e.AutoIncrement)
        SetExchangeSent(log, host, incremented(e.ExchangeSent));
    e.WorkedCall.clear();
    // Exactly "PZK" is kept for the next contact; other received exchanges are cleared.
    if (e.ExchangeReceived != "PZK")
        e.ExchangeReceived.clear();
    host.setFocus(Control::WorkedCall);
    host.selectLogLine(static_cast<int>(log.LogLines.size()) - 1);
}

} // namespace zelvik
