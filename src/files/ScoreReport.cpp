/*
 * Scores a log file without a window: its bytes are parsed as Cabrillo, the contest name, own
 * call, zone and country file set up the score, and the result goes to the output stream. An
 * unreadable file ends with 1 and a message on the error stream.
 */
#include "ScoreReport.h"

#include "CabrilloReader.h"
#include "ContestLog.h"
#include "CountryFileSource.h"
#include "Errors.h"
#include "Lifecycle.h"
#include "LogFileBytes.h"
#include "MessageText.h"
#include "Messages.h"
#include "ScoreText.h"

namespace zelvik {

int printScore(const QString& path, const CountryFileSource& countries, const OwnZoneByHand& ownItuZone,
               std::ostream& out, std::ostream& error) {
    const std::optional<QByteArray> bytes = logFileBytes(path);
    if (!bytes) {
        putMessageLine(error, msg::kScoreFileUnreadable + shownPath(path));
        return 1;
    }
    ContestLog log;
    // readCabrillo keeps the given header's values where the file has no line for them, so the
    // reset must come first.
    ResetHeader(log);
    CabrilloContent content =
        readCabrillo(std::string_view(bytes->constData(), std::size_t(bytes->size())), log.Header);
    ScoreSetup setup;
    setup.contestName = content.header.ContestName;
    setup.ownCall = content.header.OwnCall;
    setup.ownItuZone = ownItuZone;
    setup.countries = countries.load().file;
    // The setup is moved away here, so the check below asks log.Score for the countries.
    log.Score.setUp(std::move(setup), content.qsoLines);
    const std::string line = scoreLineText(log.Score);
    if (!log.Score.rules() || !log.Score.setup().countries || !log.Score.ownLocation())
        putMessageLine(out, line);
    const std::string table = scoreTable(log.Score);
    putMessageLine(out, table.substr(0, table.size() - 1));
    return 0;
}

} // namespace zelvik
