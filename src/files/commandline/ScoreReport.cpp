/*
 * Turns one log file into a printed score. The log is read over a freshly reset header, its
 * contest name, own call and QSO lines go into a ContestScore together with the loaded country
 * file, and the resulting table goes to the output stream.
 */
#include "ScoreReport.h"

#include "CommandLineLog.h"
#include "ContestLog.h"
#include "CountryFileSource.h"
#include "Errors.h"
#include "Lifecycle.h"
#include "MessageText.h"
#include "Messages.h"
#include "ScoreText.h"

namespace zelvik {

int printScore(const QString& path, const CountryFileSource& countries, const OwnZoneByHand& ownItuZone,
               std::ostream& out, std::ostream& error) {
    ContestLog log;
    ResetHeader(log);
    const std::optional<CabrilloContent> read = readCommandLineLog(path, log.Header, error);
    if (!read)
        return 1;
    const CabrilloContent& content = *read;
    ScoreSetup setup;
    setup.contestName = content.header.ContestName;
    setup.ownCall = content.header.OwnCall;
    setup.ownItuZone = ownItuZone;
    setup.countries = countries.load().file;
    ContestScore score;
    score.setUp(std::move(setup), LogLineList(content.qsoLines));
    const std::string line = scoreLineText(score);
    // Without rules, a country file or an own location, the score line is written ahead of the
    // table; the exit code stays 0.
    if (!score.rules() || !score.setup().countries || !score.ownLocation())
        putMessageLine(out, line);
    const std::string table = scoreTable(score);
    // The table goes out without its last character. For an empty table, size() - 1 wraps to the
    // largest size_t and substr still gives an empty string.
    putMessageLine(out, table.substr(0, table.size() - 1));
    return 0;
}

} // namespace zelvik
