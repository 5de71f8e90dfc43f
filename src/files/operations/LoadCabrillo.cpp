#include "LoadCabrillo.h"

#include "BandModeTables.h"
#include "CabrilloReader.h"
#include "EntryFieldRules.h"
#include "FormattedText.h"
#include "IntegerConversion.h"
#include "Lifecycle.h"
#include "LogLineStore.h"
#include "Messages.h"
#include "QsoLineLayout.h"
#include "Questions.h"

#include <string>
#include <string_view>
#include <utility>

namespace zelvik {

namespace {
void lockOwnCall(ContestLog& log) {
    log.Entry.EntryOwnCallLocked = true;
    log.Header.OwnCallLocked = true;
}

// Band, mode, date, time and minute counter from the last QSO line, then the header counts as accepted.
void continueFromLastLine(ContestLog& log, Host& host) {
    const int last = static_cast<int>(log.LogLines.size()) - 1;
    host.selectLogLine(last);
    const std::string_view line = log.LogLines.back();
    QsoEntry& e = log.Entry;
    if (const auto band = bandIndexOfCode(cutPart(line, LinePart::BandCode)))
        e.BandIndex = *band;
    // Letters of no mode, a line of another program's, go on in FM.
    e.ModeIndex = modeIndexOfLetters(cutPart(line, LinePart::ModeLetters)).value_or(kModeFm);
    const std::string minute(cutPart(line, LinePart::Minute));
    e.QsoDate = cutField(line, LineField::Date);
    e.QsoTime = std::string(cutPart(line, LinePart::Hour)) + ":" + minute;
    e.MinuteSpin.set(toInteger(minute));
    host.setFocus(Control::WorkedCall);
    log.HeaderComplete = true;
    lockOwnCall(log);
    ApplyModeDefaults(log);
}
} // namespace

void LoadCabrillo(ContestLog& log, Host& host) {
    if (!OfferSave(log, host, msg::kUnsavedQuit))
        return;
    const auto path = host.openFileDialog({"", msg::kOpenCabrilloFilter, 1});
    if (!path)
        return;
    CabrilloContent content = readCabrilloFile(*path, log.Header);
    const int ignored = content.ignoredHeaderLines;
    const int skipped = content.skippedQsoLines;
    takeCabrillo(log, host, std::move(content));
    // Only a Cabrillo 3.0 file leaves lines, and the operator is told how many.
    if (ignored > 0 || skipped > 0)
        host.message(informationBox(std::string(msg::kCabrillo3Loaded) + "\n" +
                                    formatted(msg::kLinesLeft, ignored, skipped, "")));
}

void takeCabrillo(ContestLog& log, Host& host, CabrilloContent content) {
    log.Header = std::move(content.header);
    if (content.entryOwnCall)
        log.Entry.EntryOwnCall = std::move(*content.entryOwnCall);
    // A log saved before its first QSO: the header is taken and the entry keeps its values. It is taken
    // before the lines come, since the journal keeps a log without lines only once its header is taken.
    const bool headerOnly = content.qsoLines.empty();
    if (headerOnly) {
        log.HeaderComplete = true;
        lockOwnCall(log);
    }
    LogLineStore(log, host).replaceAll(std::move(content.qsoLines));
    if (headerOnly)
        host.setFocus(Control::WorkedCall);
    else
        continueFromLastLine(log, host);
}

} // namespace zelvik
