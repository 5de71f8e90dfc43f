#include "CabrilloReader.h"
#include "LoadCabrillo.h"
#include "LogCorrections.h"
#include "ScriptedHost.h"
#include "WorkedBefore.h"
#include "AllLines.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

using test::ScriptedHost;

// A loaded log replaces the one in memory: its calls count for the dupe check, the former ones do not, and
// no deletion of the former log can be taken back into it.
TEST(LoadedLogIndex, TheFileDecidesWhatWasWorked) {
    ScriptedHost host;
    ContestLog log;
    takeCabrillo(
        log, host,
        readCabrillo("CALLSIGN: N0CALL\r\n"
                     "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     OLD1AA        59  PZK    \r\n"
                     "QSO: 14000 PH 2024-07-13 1206 N0CALL        59  28     OLD2BB        59  PZK    \r\n",
                     log.Header));
    host.answers.push_back(Answer::Yes);
    DeleteQso(log, host, 0);
    log.LogModified = false;

    takeCabrillo(
        log, host,
        readCabrillo("CALLSIGN: N0CALL\r\n"
                     "QSO:  7000 CW 2024-07-13 1300 N0CALL        599 28     sp1abc        599 PZK    \r\n"
                     "QSO: 14000 PH 2024-07-13 1301 N0CALL        59  28     DL1XX         59  PZK    \r\n"
                     "END-OF-LOG:\r\n",
                     log.Header));

    // The entry continues from the last line: 20 m SSB.
    log.Entry.WorkedCall = "DL1XX";
    EXPECT_TRUE(workedBefore(log).dupe);
    log.Entry.WorkedCall = "SP1ABC";
    const WorkedBefore sp1abc = workedBefore(log);
    EXPECT_FALSE(sp1abc.dupe);
    EXPECT_EQ(sp1abc.bandModes, (std::vector<BandMode>{{2, 1}}));
    for (const char* call : {"OLD1AA", "OLD2BB"}) {
        log.Entry.WorkedCall = call;
        EXPECT_TRUE(workedBefore(log).bandModes.empty()) << call;
    }
    const std::vector<std::string> loaded = allLines(log.LogLines);
    UndoLogCorrection(log, host);
    EXPECT_EQ(log.LogLines, loaded);
    EXPECT_FALSE(log.LogModified);
}

} // namespace
} // namespace zelvik
