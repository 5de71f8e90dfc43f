/*
 * Checks how Cabrillo 3 categories are proposed from two sources: the words of the header's
 * category text and the QSO lines of the log. Each row of one table pairs such a text and lines
 * with the categories expected, and a single test runs them all. Lines mostly come from the real
 * composer, so the band and mode are read back from the columns a log would hold.
 */
#include "Cabrillo3Categories.h"

#include "EntryLists.h"
#include "QsoFields.h"
#include "QsoLineComposer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik {
namespace {

// A QSO line on a band and mode of the entry's lists.
std::string line(int band, int mode) {
    QsoFields f;
    f.QsoDate = "2024-07-13";
    f.QsoTime = "12:05";
    f.BandIndex = band;
    f.ModeIndex = mode;
    f.WorkedCall = "N1CALL";
    // Mode index 1 gets the three-digit report, every other mode 59; the received report copies
    // this one, so it must be set first.
    f.RstSent = mode == 1 ? "599" : "59";
    f.RstReceived = f.RstSent;
    f.ExchangeSent = "28";
    f.ExchangeReceived = "PZK";
    return composeQsoLine(f, "N0CALL");
}

using namespace test::entry_lists;

struct CategoriesCase {
    const char* what;
    std::string category;
    std::vector<std::string> lines;
    // Rows that name only six values leave the last three, station, time and overlay, at their
    // defaults, so an unexpected proposal there fails too.
    Cabrillo3Categories expected;
};

// With "A KF" and lines on 20 m and 160 m SSB, neither word counts, so the log decides: two bands
// give ALL, one mode gives SSB. The RY line is written out by hand because line() takes only modes
// that have an index.
const CategoriesCase kCases[] = {
    {"an empty log and no words", "", {}, {"SINGLE-OP", "ALL", "MIXED", "HIGH", "NON-ASSISTED", "ONE"}},
    {"one band and one mode of the log",
     "",
     {line(k20, kCw), line(k20, kCw)},
     {"SINGLE-OP", "20M", "CW", "HIGH", "NON-ASSISTED", "ONE"}},
    {"two bands, one mode",
     "A KF",
     {line(k20, kSsb), line(k160, kSsb)},
     {"SINGLE-OP", "ALL", "SSB", "HIGH", "NON-ASSISTED", "ONE"}},
    {"one band, two modes",
     "",
     {line(k2, kFm), line(k2, kCw)},
     {"SINGLE-OP", "2M", "MIXED", "HIGH", "NON-ASSISTED", "ONE"}},
    {"the header's words win over the log",
     "single-op all ssb low",
     {line(k20, kCw)},
     {"SINGLE-OP", "ALL", "SSB", "LOW", "NON-ASSISTED", "ONE"}},
    {"every list named",
     "MULTI-OP 15M MIXED QRP ASSISTED UNLIMITED",
     {line(k20, kCw)},
     {"MULTI-OP", "15M", "MIXED", "QRP", "ASSISTED", "UNLIMITED"}},
    {"a check log", "CHECKLOG", {line(k2, kSsb)}, {"CHECKLOG", "2M", "SSB", "HIGH", "NON-ASSISTED", "ONE"}},
    {"the first word of a list wins",
     "LOW HIGH 40M 80M",
     {},
     {"SINGLE-OP", "40M", "MIXED", "LOW", "NON-ASSISTED", "ONE"}},
    {"words that are no values, and parts of values, count nothing",
     "SINGLE OP B KF HIGHPOWER NON",
     {line(k160, kSsb)},
     {"SINGLE-OP", "160M", "SSB", "HIGH", "NON-ASSISTED", "ONE"}},
    {"a mode the entry has not makes it mixed",
     "",
     {line(k20, kCw), "QSO: 14000 RY 2024-07-13 1205 N0CALL        599 28     N1CALL        599 PZK    "},
     {"SINGLE-OP", "20M", "MIXED", "HIGH", "NON-ASSISTED", "ONE"}},
    {"a Cabrillo 3.0 file's category comes back list by list",
     "MULTI-OP ALL MIXED HIGH NON-ASSISTED TWO FIXED",
     {line(k20, kCw)},
     {"MULTI-OP", "ALL", "MIXED", "HIGH", "NON-ASSISTED", "TWO", "FIXED", "", ""}},
    {"station, time and overlay, and the digital modes",
     "SINGLE-OP 20M RTTY LOW 12-HOURS ROOKIE EXPEDITION",
     {line(k20, kCw)},
     {"SINGLE-OP", "20M", "RTTY", "LOW", "NON-ASSISTED", "ONE", "EXPEDITION", "12-HOURS", "ROOKIE"}},
    {"blanks and tabs apart",
     "\tSWL  TWO\t",
     {},
     {"SINGLE-OP", "ALL", "MIXED", "HIGH", "NON-ASSISTED", "SWL"}},
};

TEST(ProposedCabrillo3Categories, FromTheHeaderWordsElseFromTheLog) {
    for (const CategoriesCase& c : kCases) {
        const LogLineList lines(c.lines.begin(), c.lines.end());
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's
        // text tells which one failed.
        EXPECT_EQ(proposedCabrillo3Categories(c.category, lines), c.expected) << c.what;
    }
}

} // namespace
} // namespace zelvik
