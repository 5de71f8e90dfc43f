/*
 * Tests how a contest score is counted from log lines, at one go by ContestScore and change by
 * change by KeptScore. A case is written as a Qso, lineOf turns it into a line, and the line
 * reaches the score through setUp or through a LogLineStore that was given the KeptScore. The main
 * rule checked is that a score hangs on the lines and the setup, not on the order of the lines or
 * the history of changes, so a kept score must equal one counted afresh.
 */
#include "ContestScore.h"
#include "KeptScore.h"
#include "CaseNames.h"
#include "DupeIndex.h"
#include "EntryLists.h"
#include "LogLineStore.h"
#include "QsoLineComposer.h"
#include "AllLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace zelvik {

// GoogleTest finds this function through the namespace of ScoreTotals, so it has to stand in
// zelvik and not in the unnamed namespace below. The values come in the order of the braces in the
// case tables: {2, 1, 5, 1, 5, 0} reads as two QSOs, one dupe, 5 points, one multiplier, score 5
// and none to check.
void PrintTo(const ScoreTotals& t, std::ostream* out) {
    *out << "{qsos " << t.qsos << ", dupes " << t.dupes << ", points " << t.points << ", multipliers "
         << t.multipliers << ", score " << t.score << ", to check " << t.toCheck << "}";
}

namespace {

using namespace test::entry_lists;

// The expected points rest on these columns: after the name come the CQ zone, the ITU zone and the
// continent, and the zones compared are the ITU ones. Poland and Germany share ITU zone 28, so a
// QSO between them brings 1 point. Calls such as QQ1ABC and JA1ABC match no prefix here, which the
// tests of lines to check need.
const std::string kCountries = "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\n"
                               "    3Z,HF,SN,SO,SP,SQ,SR;\n"
                               "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
                               "    DA,DB,DL,DR;\n"
                               "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
                               "    R,U,UA;\n"
                               "Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:\n"
                               "    R9,UA9,=UA9ZZ{EU};\n"
                               "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
                               "    AA,K,N,W,=W1AW/MM;\n"
                               "Romania:                  20:  28:  EU:   45.78:   -24.70:    -2.0:  YO:\n"
                               "    YO,YP,YQ,YR;\n";

std::shared_ptr<const CountryFile> countries() {
    static const auto file = std::make_shared<const CountryFile>(kCountries);
    return file;
}

// The own zone set by hand, if any, is set for the own call SP9XYZ.
ScoreSetup iaruSetup(std::optional<int> ownZone = std::nullopt, std::string contest = "IARU-HF") {
    // Zone 0 stands for none set, so without an argument the own zone comes from the line sent or
    // from the country file.
    return ScoreSetup{std::move(contest), "SP9XYZ", {ownZone.value_or(0), "SP9XYZ"}, countries()};
}

struct Qso {
    const char* call;
    const char* exchange;
    int band = k20;
    int mode = kSsb;
    const char* time = "12:05";
    const char* date = "2024-07-13";
    // The same as Poland's ITU zone, so a case that leaves it out can't tell the zone sent from
    // the country file's; cases about that difference use sending.
    const char* sent = "28";
};

// The QSO with another sent exchange.
Qso sending(const char* sent, Qso qso) {
    qso.sent = sent;
    return qso;
}

std::string lineOf(const Qso& qso) {
    QsoEntry e;
    e.EntryOwnCall = "SP9XYZ";
    e.QsoDate = qso.date;
    e.QsoTime = qso.time;
    e.BandIndex = qso.band;
    e.ModeIndex = qso.mode;
    e.WorkedCall = qso.call;
    e.RstSent = "59";
    e.RstReceived = "59";
    e.ExchangeReceived = qso.exchange;
    return composeQsoLine(e, qso.sent);
}

std::vector<std::string> linesOf(const std::vector<Qso>& qsos) {
    std::vector<std::string> lines;
    for (const Qso& qso : qsos)
        lines.push_back(lineOf(qso));
    return lines;
}

// The score is points times multipliers, and a zone counts as a multiplier once on each band.
// W1ABC with zone 8 on 20 m and on 15 m brings 5 points each time and the zone twice: 10 times 2
// give 20, written {2, 0, 10, 2, 20, 0}. On one band in two modes the same QSOs give 10 times 1.
struct RulesCase {
    const char* name;
    std::vector<Qso> qsos;
    ScoreTotals expected;
    std::optional<int> ownZone = std::nullopt;
    const char* contest = "IARU-HF";
};

std::ostream& operator<<(std::ostream& out, const RulesCase& c) {
    return out << c.name;
}

class Rules : public testing::TestWithParam<RulesCase> {};

// The QSOs logged one by one, as a loaded log, and loaded in the reverse order: the same totals each way.
TEST_P(Rules, CountPointsMultipliersAndDupes) {
    const RulesCase& c = GetParam();
    ContestLog log;
    KeptScore kept(log, [&] { return iaruSetup(c.ownZone, c.contest); });
    for (const Qso& qso : c.qsos)
        LogLineStore(log, &kept, nullptr).append(lineOf(qso));
    EXPECT_EQ(kept.score().totals(), c.expected);

    // Which of two dupes counts must not hang on their place in the log. W1ABC at 12:10 with ARRL
    // is worth 1 point and at 12:05 with zone 8 it is worth 5; in both orders the 12:05 QSO counts
    // and the total is 5. Within the same minute the lower points decide, so 5 and 1 give 1 either
    // way.
    std::vector<Qso> reversed(c.qsos.rbegin(), c.qsos.rend());
    // The log still holds the lines of the first half, so equal totals also show that replaceAll
    // starts the count anew instead of adding to it.
    LogLineStore(log, &kept, nullptr).replaceAll(linesOf(reversed));
    EXPECT_EQ(kept.score().totals(), c.expected);
}

// Own station SP9XYZ: Poland, ITU zone 28, Europe.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    testing::Values(
        RulesCase{"own zone", {{"DL1ABC", "28"}}, {1, 0, 1, 1, 1, 0}},
        RulesCase{"same continent other zone", {{"UA3ABC", "29"}}, {1, 0, 3, 1, 3, 0}},
        RulesCase{"other continent", {{"W1ABC", "8"}}, {1, 0, 5, 1, 5, 0}},
        RulesCase{"zone with a leading zero", {{"W1ABC", "08"}, {"K1ABC", "8"}}, {2, 0, 10, 1, 10, 0}},
        RulesCase{"headquarters from another continent", {{"W1HQ", "ARRL"}}, {1, 0, 1, 1, 1, 0}},
        RulesCase{"headquarters are no zone", {{"DA0HQ", "DARC"}, {"DL1ABC", "28"}}, {2, 0, 2, 2, 4, 0}},
        RulesCase{"officials", {{"W1ABC", "AC"}, {"UA9AA", "R3"}, {"SP1ABC", "r1"}}, {3, 0, 3, 3, 9, 0}},
        RulesCase{"one multiplier per zone",
                  {{"W1ABC", "8"}, {"K2ABC", "8"}, {"N3ABC", "8"}},
                  {3, 0, 15, 1, 15, 0}},
        RulesCase{"dupe on the same band and mode",
                  {{"W1ABC", "8"}, {"W1ABC", "8", k20, kSsb, "12:10"}},
                  {2, 1, 5, 1, 5, 0}},
        RulesCase{"dupe with the call in small letters",
                  {{"W1ABC", "8"}, {"w1abc", "8", k20, kSsb, "12:10"}},
                  {2, 1, 5, 1, 5, 0}},
        // The earlier QSO brings more points than the later one: were the times not told apart, the QSO
        // with fewer points would count, as in the same minute.
        RulesCase{"the earlier QSO counts, not the first logged",
                  {{"W1ABC", "ARRL", k20, kSsb, "12:10"}, {"W1ABC", "8", k20, kSsb, "12:05"}},
                  {2, 1, 5, 1, 5, 0}},
        RulesCase{"the earlier hour counts",
                  {{"W1ABC", "ARRL", k20, kSsb, "10:05"}, {"W1ABC", "8", k20, kSsb, "09:55"}},
                  {2, 1, 5, 1, 5, 0}},
        RulesCase{"the earlier day counts",
                  {{"W1ABC", "ARRL", k20, kSsb, "00:10", "2024-07-14"}, {"W1ABC", "8", k20, kSsb, "23:50"}},
                  {2, 1, 5, 1, 5, 0}},
        RulesCase{"same minute: fewer points count", {{"W1ABC", "8"}, {"W1ABC", "ARRL"}}, {2, 1, 1, 1, 1, 0}},
        RulesCase{
            "same station on another mode", {{"W1ABC", "8"}, {"W1ABC", "8", k20, kCw}}, {2, 0, 10, 1, 10, 0}},
        RulesCase{
            "same station on another band", {{"W1ABC", "8"}, {"W1ABC", "8", k15}}, {2, 0, 10, 2, 20, 0}},
        RulesCase{"all HF bands count",
                  {{"W1ABC", "8", k160}, {"W1ABC", "8", k80}, {"W1ABC", "8", k40}, {"W1ABC", "8", k10}},
                  {4, 0, 20, 4, 80, 0}},
        RulesCase{"exchanges that are neither",
                  {{"W1ABC", "8X"}, {"W2ABC", "0"}, {"W3ABC", "91"}, {"W4ABC", ""}, {"W5ABC", "R4X"}},
                  {5, 0, 0, 0, 0, 5}},
        RulesCase{"to check is in no dupe group",
                  {{"W1ABC", "8X"}, {"W1ABC", "8", k20, kSsb, "12:10"}},
                  {2, 0, 5, 1, 5, 1}},
        RulesCase{"portable", {{"SP1ABC/P", "28"}, {"W1ABC/QRP", "8"}}, {2, 0, 6, 2, 12, 0}},
        RulesCase{
            "portable is another call for dupes", {{"W1ABC", "8"}, {"W1ABC/P", "8"}}, {2, 0, 10, 1, 10, 0}},
        RulesCase{"prefix after the call names the country", {{"W1ABC/DL", "27"}}, {1, 0, 3, 1, 3, 0}},
        RulesCase{"prefix before the call names the country", {{"DL/W1ABC", "27"}}, {1, 0, 3, 1, 3, 0}},
        // At sea or in the air the zone sent is certain and the continent is not: the points of another
        // zone are to be checked, the multiplier counts.
        RulesCase{
            "maritime and aeronautical mobile", {{"W1ABC/MM", "8"}, {"SP1ABC/AM", "28"}}, {2, 0, 1, 2, 2, 1}},
        RulesCase{"maritime in the own zone", {{"W1ABC/MM", "28"}}, {1, 0, 1, 1, 1, 0}},
        RulesCase{"maritime in another zone", {{"W1ABC/MM", "8"}}, {1, 0, 0, 1, 0, 1}},
        RulesCase{"headquarters and officials at sea or in the air",
                  {{"DA0HQ/MM", "DARC"}, {"W1ABC/AM", "AC"}},
                  {2, 0, 2, 2, 4, 0}},
        RulesCase{"maritime dupe is no second QSO to check",
                  {{"W1ABC/MM", "8"}, {"W1ABC/MM", "8", k20, kSsb, "12:10"}},
                  {2, 1, 0, 1, 0, 1}},
        RulesCase{"maritime in the own zone the line sent",
                  {sending("8", {"W1ABC/MM", "8"}), sending("8", {"W1ABC/AM", "28", k15})},
                  {2, 0, 1, 2, 2, 1}},
        RulesCase{"call area moves the country to Europe", {{"UA9ABC/3", "29"}}, {1, 0, 3, 1, 3, 0}},
        RulesCase{"call area moves the country to Asia", {{"UA3ABC/9", "30"}}, {1, 0, 5, 1, 5, 0}},
        RulesCase{"a part no prefix of the file", {{"W1ABC/YOTA", "8"}}, {1, 0, 5, 1, 5, 0}},
        RulesCase{"a listed part", {{"W1ABC/YO", "29"}, {"SP1ABC/W", "8", k15}}, {2, 0, 8, 2, 16, 0}},
        RulesCase{"exact call beats maritime", {{"W1AW/MM", "8"}}, {1, 0, 5, 1, 5, 0}},
        RulesCase{
            "exact call with its continent", {{"UA9AA", "30"}, {"UA9ZZ", "30", k15}}, {2, 0, 8, 2, 16, 0}},
        RulesCase{"unknown country", {{"QQ1ABC", "8"}}, {1, 0, 0, 0, 0, 1}},
        RulesCase{"2 m and FM are outside the contest",
                  {{"W1ABC", "8", k2}, {"W2ABC", "8", k20, kFm}},
                  {2, 0, 0, 0, 0, 2}},
        // The own zone is the zone each line sent, else the one set by hand, else the country file's.
        RulesCase{"own zone set by hand where the lines send none",
                  {sending("", {"UA3ABC", "29"}), sending("", {"UA3ABD", "29"})},
                  {2, 0, 2, 1, 2, 0},
                  29},
        RulesCase{"own zone set by hand where the lines send letters",
                  {sending("PZK", {"UA3ABC", "29"}), sending("PZK", {"DL1ABC", "28"})},
                  {2, 0, 4, 2, 8, 0},
                  29},
        RulesCase{"own zone sent beats the one set by hand",
                  {{"UA3ABC", "29"}, {"UA3ABD", "29"}},
                  {2, 0, 6, 1, 6, 0},
                  29},
        RulesCase{"own zone sent beats the country file's",
                  {sending("29", {"UA3ABC", "29"}), sending(" 029", {"UA3ABD", "29"})},
                  {2, 0, 2, 1, 2, 0}},
        RulesCase{"own zone as each line sent it",
                  {sending("29", {"UA3ABC", "29"}), {"UA3ABD", "29", k15}},
                  {2, 0, 4, 2, 8, 0}},
        RulesCase{"a sent exchange that is no zone gives the country file's",
                  {sending("91", {"UA3ABC", "29"}), sending("2X", {"DL1ABC", "28", k15})},
                  {2, 0, 4, 2, 8, 0}},
        RulesCase{"another contest counts QSOs alone",
                  {{"W1ABC", "8"}, {"W1ABC", "8"}, {"QQ1ABC", "x"}},
                  {3, 0, 0, 0, 0, 0},
                  std::nullopt,
                  "SP-DX"},
        RulesCase{"contest name as typed", {{"W1ABC", "8"}}, {1, 0, 5, 1, 5, 0}, std::nullopt, " iaru-hf "}),
    test::NameOfCase());

// A dupe stays in its band's QSO count but brings no points. On 20 m W1ABC gives 5, UA3ABC 3 and
// the repeated W1ABC nothing: 3 QSOs, 8 points, the zones 8 and 29 as 2 multipliers, 1 dupe. The
// QSO on 2 m is outside the contest, so it is counted there as one to check.
TEST(ScoreBands, CountEachBandApart) {
    ContestScore score;
    score.setUp(
        iaruSetup(),
        linesOf({{"W1ABC", "8"}, {"UA3ABC", "29"}, {"W1ABC", "8", k15}, {"W1ABC", "8"}, {"W1ABC", "8", k2}}));
    // QSOs, points, multipliers, dupes, to check.
    EXPECT_EQ(score.onBand(k20), (BandScore{3, 8, 2, 1, 0}));
    EXPECT_EQ(score.onBand(k15), (BandScore{1, 5, 1}));
    EXPECT_EQ(score.onBand(k2), (BandScore{1, 0, 0, 0, 1}));
    EXPECT_EQ(score.onBand(k40), (BandScore{}));
}

TEST(ScoreOwnPlace, NeedsTheOwnCallsCountry) {
    ContestScore score;
    // QQ1XYZ matches no prefix, and the zone 28 set by hand doesn't make up for that: without a
    // country there is no own continent to compare with. The QSO stays in the count, but as one to
    // check, with no points and no multiplier.
    score.setUp(ScoreSetup{"IARU-HF", "QQ1XYZ", {28, "QQ1XYZ"}, countries()}, linesOf({{"W1ABC", "8"}}));
    EXPECT_FALSE(score.ownLocation());
    EXPECT_EQ(score.totals(), (ScoreTotals{1, 0, 0, 0, 0, 1}));

    // The same score is set up again, and the QSO count of 1 shows that setUp drops the earlier
    // lines. Without a country file the QSO can't be placed, so it is one to check.
    score.setUp(ScoreSetup{"IARU-HF", "SP9XYZ", {}, nullptr}, linesOf({{"W1ABC", "8"}}));
    EXPECT_EQ(score.totals(), (ScoreTotals{1, 0, 0, 0, 0, 1}));

    // The zone set by hand replaces only the zone of the own place; the continent still comes from
    // the country file. The line sent 28, which bears on its points and not on ownLocation.
    score.setUp(ScoreSetup{"IARU-HF", "SP9XYZ", {29, "SP9XYZ"}, countries()}, linesOf({{"W1ABC", "8"}}));
    ASSERT_TRUE(score.ownLocation());
    EXPECT_EQ(score.ownLocation()->ituZone, 29);
    EXPECT_EQ(score.ownLocation()->continent, Continent::Europe);
}

// The zone set by hand stands for the own call it was set for, and for no other call's log.
TEST(ScoreOwnPlace, TheZoneSetByHandIsTheOwnCallsOnly) {
    // The call kept beside the zone is compared without regard to blanks around it or to small
    // letters, but SP9XYZ/P is another call. A zone that doesn't pass, be it for another call, 0
    // or 91, leaves Poland's 28 in force.
    const struct {
        const char* name;
        OwnZoneByHand byHand;
        int ownZone;
    } cases[] = {
        {"set for the own call", {29, "SP9XYZ"}, 29},
        {"set for it in small letters and blanks", {29, " sp9xyz "}, 29},
        {"set for another call", {29, "DL1ABC"}, 28},
        {"set for the own call at home", {29, "SP9XYZ/P"}, 28},
        {"kept without a call", {29, ""}, 28},
        {"none set", {0, "SP9XYZ"}, 28},
        {"out of range", {91, "SP9XYZ"}, 28},
    };
    for (const auto& c : cases) {
        ContestScore score;
        // The line sends letters, so that the own zone is the place's.
        score.setUp(ScoreSetup{"IARU-HF", "SP9XYZ", c.byHand, countries()},
                    linesOf({sending("PZK", {"UA3ABC", "29"})}));
        ASSERT_TRUE(score.ownLocation()) << c.name;
        EXPECT_EQ(score.ownLocation()->ituZone, c.ownZone) << c.name;
        // UA3ABC sends zone 29. With the own zone 29 that is a QSO in the own zone, 1 point; with
        // 28 it is another zone of the same continent, 3 points. So the points show that the zone
        // of the own place is used in the counting too.
        EXPECT_EQ(score.totals().points, c.ownZone == 29 ? 1 : 3) << c.name;
    }
}

struct EntryScoreCase {
    const char* name;
    Qso typed;
    int points;
    bool newMultiplier;
};

std::ostream& operator<<(std::ostream& out, const EntryScoreCase& c) {
    return out << c.name;
}

class ForTheEntry : public testing::TestWithParam<EntryScoreCase> {};

// Logged: W1ABC on 20 m SSB with zone 8, DA0HQ on 20 m SSB with DARC.
TEST_P(ForTheEntry, TellsPointsAndNewMultiplier) {
    ContestScore score;
    score.setUp(iaruSetup(), linesOf({{"W1ABC", "8"}, {"DA0HQ", "DARC"}}));
    const Qso& q = GetParam().typed;
    // The exchange sent comes before the one received, unlike in Qso, and swapping the two would
    // still compile. No time is passed, so a typed QSO that matches a logged one in call, band and
    // mode is simply a dupe with 0 points.
    EXPECT_EQ(score.shareOf({q.call, q.band, q.mode, q.sent, q.exchange}),
              (TypedQsoShare{GetParam().points, GetParam().newMultiplier}));
}

// Points and multiplier are judged apart. W2ABC/MM with zone 9 brings 0 points, since its
// continent isn't known, yet zone 9 is new on 20 m. DL1ABC with darc brings 1 point but no
// multiplier, as DA0HQ already gave DARC on that band.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForTheEntry,
    testing::Values(EntryScoreCase{"dupe", {"W1ABC", "8"}, 0, false},
                    EntryScoreCase{"dupe typed in small letters", {" w1abc ", "8"}, 0, false},
                    EntryScoreCase{"same station on another mode", {"W1ABC", "8", k20, kCw}, 5, false},
                    EntryScoreCase{"same zone on another band", {"W1ABC", "8", k15}, 5, true},
                    EntryScoreCase{"new zone", {"UA3ABC", "29"}, 3, true},
                    EntryScoreCase{"zone written with a zero", {"K1ABC", "08"}, 5, false},
                    EntryScoreCase{"society worked", {"DL1ABC", "darc"}, 1, false},
                    EntryScoreCase{"new society", {"SP0PZK", "PZK"}, 1, true},
                    EntryScoreCase{"exchange that is neither", {"W2ABC", "8X"}, 0, false},
                    EntryScoreCase{"maritime in another zone", {"W2ABC/MM", "9"}, 0, true},
                    EntryScoreCase{"maritime in the own zone", {"W2ABC/MM", "28"}, 1, true},
                    EntryScoreCase{"outside the contest", {"W2ABC", "9", k2}, 0, false},
                    // Only a QSO that would count adds a multiplier.
                    EntryScoreCase{"dupe with another zone", {"W1ABC", "9"}, 0, false},
                    EntryScoreCase{"FM", {"W2ABC", "9", k20, kFm}, 0, false},
                    EntryScoreCase{"unknown country", {"QQ1ABC", "9"}, 0, false},
                    // Judged by the zone the entry sends.
                    EntryScoreCase{"own zone sent", sending("29", {"UA3ABC", "29"}), 1, true},
                    EntryScoreCase{"no zone sent", sending("PZK", {"UA3ABC", "29"}), 3, true},
                    EntryScoreCase{"maritime in the own zone sent", sending("9", {"W2ABC/MM", "9"}), 1,
                                   true}),
    test::NameOfCase());

TEST(ScoreEquality, ComparesCountsNotTheCountryFilesObject) {
    const LogLineList lines = linesOf({{"W1ABC", "8"}, {"UA3ABC", "29"}});
    ContestScore a;
    a.setUp(iaruSetup(), lines);
    ContestScore b;
    // A second CountryFile of the same text at another address than the one from countries(), so
    // comparing the pointers would fail here.
    b.setUp(ScoreSetup{"IARU-HF", "SP9XYZ", {}, std::make_shared<const CountryFile>(kCountries)}, lines);
    EXPECT_TRUE(a == b);
    // The lines send 28, which beats the 29 set by hand, so the totals are the same as before. The
    // scores still differ, so equality takes in the own place and not just the totals.
    b.setUp(iaruSetup(29), lines);
    EXPECT_FALSE(a == b);
    // Zone 30 instead of 29 leaves the totals alike, 8 points times 2 multipliers, since UA3ABC
    // brings 3 points for either. Only the multiplier worked is another, and equality has to see
    // that.
    b.setUp(iaruSetup(), linesOf({{"W1ABC", "8"}, {"UA3ABC", "30"}}));
    EXPECT_FALSE(a == b);
}

// Random changes through the one place that changes the lines: after each, the score kept change by change
// is the score counted afresh from the lines, and from the lines in the reverse order.
class ScoreProperty : public testing::TestWithParam<unsigned> {};

TEST_P(ScoreProperty, KeptScoreEqualsScoreCountedAfresh) {
    std::mt19937 random(GetParam());
    const auto pick = [&](const auto& table) { return table[random() % std::size(table)]; };
    const char* const calls[] = {"W1ABC",    "w1abc",    "UA3ABC",    "DL1ABC",    "DA0HQ",    "UA9ZZ",
                                 "SP1ABC/P", "W1ABC/MM", "W1AW/MM",   "QQ1ABC",    "DL/W1ABC", "UA9ABC/3",
                                 "W1ABC/AM", "DA0HQ/MM", "QQ1ABC/MM", "W1ABC/YOTA"};
    const char* const sent[] = {"28", "28", "29", "8", "PZK", ""};
    const char* const exchanges[] = {"8", "08", "28", "29", "30", "DARC", "PZK", "R1", "AC", "8X", ""};
    // A value listed twice is picked twice as often. Half the QSOs fall on 12:05, half on 20 m and
    // half on SSB, so dupes within one minute turn up often enough to test the choice by points.
    const char* const times[] = {"12:05", "12:05", "12:06", "23:59"};
    const int bands[] = {k20, k20, k15, k2};
    const int modes[] = {kSsb, kSsb, kCw, kFm};
    // The braces evaluate the picks from left to right, so the line doesn't hang on the order in
    // which a compiler evaluates function arguments.
    const auto randomLine = [&] {
        return lineOf(
            {pick(calls), pick(exchanges), pick(bands), pick(modes), pick(times), "2024-07-13", pick(sent)});
    };

    ContestLog log;
    KeptScore kept(log, [] { return iaruSetup(); });
    // Position and former line of the last deletion and the last correction. Other steps may have
    // moved the lines since, so taking one back can put the line elsewhere than it was; the score
    // has to hold all the same.
    std::optional<std::pair<int, std::string>> erased;
    std::optional<std::pair<int, std::string>> replaced;
    for (int step = 0; step < 400; ++step) {
        LogLineStore store(log, &kept, nullptr);
        const int size = static_cast<int>(log.LogLines.size());
        // Three of eight outcomes append and one deletes, so the log tends to grow; the last
        // outcome, 7, falls to default and inserts.
        switch (random() % 8) {
        case 0:
        case 1:
        case 2:
            store.append(randomLine());
            break;
        case 3:
            if (size > 0) {
                const int at = int(random() % unsigned(size));
                erased = {at, store.erase(at)};
            }
            break;
        case 4:
            if (size > 0) {
                const int at = int(random() % unsigned(size));
                replaced = {at, store.exchange(at, randomLine())};
            }
            break;
        case 5: // the last deletion or correction taken back
            // An insertion may go after the last line, so its position may equal size; a
            // correction needs a line that exists, so its position must be below size. With 4
            // lines, position 4 is good for insert and not for exchange. Each is cleared once
            // used, so that a change is taken back once.
            if (erased && erased->first <= size) {
                store.insert(erased->first, erased->second);
                erased.reset();
            } else if (replaced && replaced->first < size) {
                store.exchange(replaced->first, replaced->second);
                replaced.reset();
            }
            break;
        case 6: {
            std::vector<std::string> lines = allLines(log.LogLines);
            std::shuffle(lines.begin(), lines.end(), random);
            // One time in four the load is also cut to half, 7 lines to 3, so the kept score has
            // to lose counts as well as gain them.
            if (random() % 4 == 0)
                lines.resize(lines.size() / 2);
            store.replaceAll(lines);
            // The lines are in another order now and perhaps fewer, so the remembered positions no
            // longer mean anything.
            erased.reset();
            replaced.reset();
            break;
        }
        default:
            if (size > 0)
                store.insert(int(random() % unsigned(size + 1)), randomLine());
        }
        ContestScore fresh;
        fresh.setUp(iaruSetup(), log.LogLines);
        // The totals are compared first because they print in words, while a failed comparison of
        // whole scores says only that they differ. The assertions end the test at the first wrong
        // step, the one whose change broke the score.
        ASSERT_EQ(kept.score().totals(), fresh.totals()) << "step " << step;
        ASSERT_TRUE(kept.score() == fresh) << "step " << step;
        const std::vector<std::string> lines = allLines(log.LogLines);
        ContestScore reversed;
        reversed.setUp(iaruSetup(), LogLineList(std::vector<std::string>(lines.rbegin(), lines.rend())));
        ASSERT_TRUE(reversed == fresh) << "step " << step;
    }
    // The steps reached the cases that matter.
    EXPECT_GT(kept.score().totals().dupes + kept.score().totals().toCheck, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScoreProperty, testing::Values(1u, 2u, 3u, 2024u, 1250u));

// Lines of random calls, exchanges, bands, modes and times, dupes and lines to check among them.
std::vector<std::string> randomLines(int count) {
    std::mt19937 random(static_cast<unsigned>(count));
    const char* const prefixes[] = {"W1", "UA3", "DL1", "DA0", "SP1", "UA9", "QQ1", "W1AW/MM"};
    const char* const exchanges[] = {"8", "28", "29", "30", "DARC", "R1", "8X"};
    const int bands[] = {k20, k15, k40, k2};
    const int modes[] = {kSsb, kCw, kFm};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // 8 beginnings with 26 times 26 endings make 5408 calls, so 60,000 lines must repeat calls
        // many times and dupes come about by themselves.
        const std::string call = prefixes[random() % std::size(prefixes)] +
                                 std::string{char('A' + random() % 26), char('A' + random() % 26)};
        // Hours run from 10 to 23 and minutes from 10 to 59, so both have two digits without
        // padding.
        const std::string time =
            std::to_string(10 + random() % 14) + ":" + std::to_string(10 + random() % 50);
        lines.push_back(
            lineOf({call.c_str(), exchanges[random() % std::size(exchanges)],
                    bands[random() % std::size(bands)], modes[random() % std::size(modes)], time.c_str()}));
    }
    return lines;
}

// A load as large as a long contest's log, counted as it is taken with the score a few lines behind the
// reading: the score and the dupe index are what the lines give, and both go on from there change by change.
TEST(ScoreOfALargeLoad, IsWhatTheLinesGive) {
    std::vector<std::string> lines = randomLines(60'000);
    ContestLog log;
    KeptScore kept(log, [] { return iaruSetup(); });
    LogLineStore store(log, &kept, nullptr);
    // A line logged before the load: replaceAll has to drop it, so the count below is 60,000 and
    // not 60,001.
    store.append(linesOf({{"W1ABC", "8"}})[0]);
    store.replaceAll(lines);

    ContestScore fresh;
    fresh.setUp(iaruSetup(), LogLineList(lines));
    EXPECT_EQ(kept.score().totals(), fresh.totals());
    EXPECT_TRUE(kept.score() == fresh);
    // Without dupes and lines to check among the random lines, the equal scores above would show
    // little.
    EXPECT_GT(fresh.totals().dupes, 0);
    EXPECT_GT(fresh.totals().toCheck, 0);
    EXPECT_EQ(kept.score().totals().qsos, 60'000);
    // A store with no score gives the dupe index to compare with: keeping a score during the load
    // must leave the index as it is without one.
    ContestLog loaded;
    LogLineStore(loaded).replaceAll(lines);
    EXPECT_TRUE(log.Worked == loaded.Worked);

    // JA1ABC has no prefix in the small country file, so this line is one to check. It goes into
    // lines too, so that the fresh count gets the same log.
    const std::string added = lineOf({"JA1ABC", "45", k20, kCw, "23:59"});
    store.append(added);
    lines.push_back(added);
    fresh.setUp(iaruSetup(), LogLineList(lines));
    EXPECT_TRUE(kept.score() == fresh);
    LogLineStore(loaded).append(added);
    EXPECT_TRUE(log.Worked == loaded.Worked);
}

} // namespace
} // namespace zelvik
