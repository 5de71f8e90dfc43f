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
// Columns where the own call, the sent exchange, the worked call and the received exchange end.
constexpr std::size_t kOwnCallEnd = 44;
constexpr std::size_t kExchangeSentEnd = 55;
constexpr std::size_t kWorkedCallEnd = 69;

void appendReport(std::string& line, const std::string& report) {
    line += report;
    line += report.size() == 2 ? "  " : " ";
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

std::string composeQsoLine(const QsoFields& e, const std::string& ownCall) {
    std::string line = "QSO:";
    line.reserve(kQsoLineLength + 16);
    line += frequencyColumns(e.BandIndex, e.RadioFrequency);
    if (const Mode* mode = modeAt(e.ModeIndex))
        line += mode->lineText;
    line += e.QsoDate;
    line += ' ';
    line += columns(e.QsoTime, 1, 2);
    line += columns(e.QsoTime, 4, 5);
    line += ' ';
    line += ownCall;
    fitTo(line, kOwnCallEnd);
    appendReport(line, e.RstSent);
    line += e.ExchangeSent;
    fitTo(line, kExchangeSentEnd);
    line += e.WorkedCall;
    fitTo(line, kWorkedCallEnd);
    appendReport(line, e.RstReceived);
    line += removeBlanks(e.ExchangeReceived);
    fitTo(line, kQsoLineLength);
    return upperAscii(line);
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
