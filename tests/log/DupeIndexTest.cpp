#include "DupeIndex.h"
#include "AllLines.h"
#include "AtTheRadioSupport.h"
#include "CaseNames.h"
#include "EntryLists.h"
#include "Lifecycle.h"
#include "LogCorrections.h"
#include "LogLineStore.h"
#include "LogSummary.h"
#include "LoggedMinutes.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "WorkedBefore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <tuple>

namespace zelvik {
namespace {

using test::Contact;
using test::ScriptedHost;

const std::string kDupe = msg::kDupe;
const std::string kWorked = msg::kWorkedBefore;

using namespace test::entry_lists;

struct MarkCase {
    const char* name;
    const char* typed;
    int band;
    int mode;
    std::string mark;
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) {
    return out << c.name;
}

class WorkedMark : public testing::TestWithParam<MarkCase> {};

// Logged: SP1ABC on 20 m SSB and 40 m CW, DL1XX on 20 m CW, a call of 15 characters and one blank.
TEST_P(WorkedMark, ShowsDupeOrWorkedBeforeForTheTypedCall) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    test::logContacts(log, host,
                      {{"SP1ABC", k20, kSsb},
                       {"SP1ABC", k40, kCw},
                       {"DL1XX", k20, kCw},
                       {"N1CALL/QRP/MM/X", k2, kFm},
                       {" ", k20, kSsb}});
    log.Entry.WorkedCall = GetParam().typed;
    log.Entry.BandIndex = GetParam().band;
    log.Entry.ModeIndex = GetParam().mode;

    const WorkedBefore worked = workedBefore(log);

    EXPECT_EQ(workedMarkText(worked), GetParam().mark);
    EXPECT_EQ(worked.dupe, GetParam().mark.rfind(kDupe, 0) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkedMark,
    testing::Values(MarkCase{"same band and mode", "SP1ABC", k20, kSsb, kDupe + "20M SSB, 40M CW"},
                    MarkCase{"second pair", "SP1ABC", k40, kCw, kDupe + "20M SSB, 40M CW"},
                    MarkCase{"same band, other mode", "SP1ABC", k20, kCw, kWorked + "20M SSB, 40M CW"},
                    MarkCase{"other band", "SP1ABC", k15, kSsb, kWorked + "20M SSB, 40M CW"},
                    MarkCase{"small letters as typed", "sp1abc", k20, kSsb, kDupe + "20M SSB, 40M CW"},
                    MarkCase{"blanks at the ends", " SP1ABC ", k20, kSsb, kDupe + "20M SSB, 40M CW"},
                    MarkCase{"a prefix of a logged call", "SP1AB", k20, kSsb, ""},
                    MarkCase{"longer than a logged call", "SP1ABCD", k20, kSsb, ""},
                    MarkCase{"empty call", "", k20, kSsb, ""}, MarkCase{"a blank", " ", k20, kSsb, ""},
                    MarkCase{"blanks", "   ", k20, kSsb, ""},
                    MarkCase{"no band chosen", "DL1XX", -1, kCw, kWorked + "20M CW"},
                    MarkCase{"no mode chosen", "DL1XX", k20, -1, kWorked + "20M CW"},
                    // The line keeps 14 characters of a call; so does the comparison.
                    MarkCase{"cut to the column", "N1CALL/QRP/MM/Y", k2, kFm, kDupe + "2M FM"}),
    test::NameOfCase());

// The bands and modes of a call in a fixed order: the order of the mark is not what is compared.
std::vector<std::tuple<int, int, int>> sorted(const std::vector<DupeIndex::Worked>& worked) {
    std::vector<std::tuple<int, int, int>> result;
    for (const DupeIndex::Worked& w : worked)
        result.emplace_back(w.bandMode.band, w.bandMode.mode, w.qsos);
    std::sort(result.begin(), result.end());
    return result;
}

// What the index says of every call, and the QSOs of the last hour, compared with what is made afresh
// from the lines.
// The counts made afresh from a log's lines, as a load makes them.
ContestLog madeAfresh(const ContestLog& log) {
    ContestLog fresh;
    LogLineStore(fresh).replaceAll(allLines(log.LogLines));
    return fresh;
}

void expectIndexOfLines(const ContestLog& log, const std::set<std::string>& calls) {
    const ContestLog fresh = madeAfresh(log);
    EXPECT_EQ(log.QsoMinutes.inLastHour(), fresh.QsoMinutes.inLastHour());
    for (const std::string& call : calls)
        EXPECT_EQ(sorted(log.Worked.workedWith(call)), sorted(fresh.Worked.workedWith(call))) << call;
    for (int band = -1; band < 7; ++band)
        EXPECT_EQ(log.Worked.qsosOnBand(band), fresh.Worked.qsosOnBand(band)) << band;
}

struct DupeStep {
    const char* name;
    void (*run)(ContestLog&, ScriptedHost&);
};

std::optional<QsoFields> toCall(const QsoFields& f, const char* call, int band, const char* time = nullptr) {
    QsoFields edited = f;
    edited.WorkedCall = call;
    edited.BandIndex = band;
    if (time)
        edited.QsoTime = time;
    return edited;
}

// Every operation that changes the lines leaves the index as the lines would make it.
TEST(DupeIndex, FollowsEveryChangeOfTheLines) {
    const DupeStep steps[] = {
        {"add",
         [](ContestLog& log, ScriptedHost& host) {
             test::logContacts(
                 log, host,
                 {{"SP1ABC", k20, kSsb}, {"SP1ABC", k20, kSsb}, {"DL1XX", k40, kCw}, {"OK2AA", k80, kSsb}});
         }},
        {"delete one of two dupes",
         [](ContestLog& log, ScriptedHost& host) {
             host.answers.push_back(Answer::Yes);
             DeleteQso(log, host, 1);
         }},
        {"delete the only QSO of a call",
         [](ContestLog& log, ScriptedHost& host) {
             host.answers.push_back(Answer::Yes);
             DeleteQso(log, host, 1);
         }},
        {"undo the delete", [](ContestLog& log, ScriptedHost& host) { UndoLogCorrection(log, host); }},
        {"edit call and band",
         [](ContestLog& log, ScriptedHost& host) {
             host.edits.push_back([](const QsoFields& f) { return toCall(f, "SP9NEW", k15); });
             EditQso(log, host, 0);
         }},
        {"undo the edit", [](ContestLog& log, ScriptedHost& host) { UndoLogCorrection(log, host); }},
        {"edit the time of the newest QSO two hours on",
         [](ContestLog& log, ScriptedHost& host) {
             host.edits.push_back([](const QsoFields& f) { return toCall(f, "OK2AA", k80, "14:00"); });
             EditQso(log, host, 2);
         }},
        {"delete the newest QSO",
         [](ContestLog& log, ScriptedHost& host) {
             host.answers.push_back(Answer::Yes);
             DeleteQso(log, host, 2);
         }},
        {"lines of a file",
         [](ContestLog& log, ScriptedHost&) {
             LogLineStore(log).replaceAll(
                 {"QSO:  7000 CW 2024-07-13 1205 N0CALL        599 28     dl1xx         599 PZK    ",
                  "QSO: 99999 XX 2024-07-13 1205 N0CALL        59  28     SP1ABC        59  PZK    "});
         }},
        {"new log",
         [](ContestLog& log, ScriptedHost& host) {
             log.LogModified = false;
             NewLog(log, host);
         }},
    };
    const std::set<std::string> calls{"SP1ABC", "DL1XX", "OK2AA", "SP9NEW", "N0CALL"};
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    for (const DupeStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(log, host);
        expectIndexOfLines(log, calls);
    }
    EXPECT_TRUE(host.allAnswersUsed());
    EXPECT_TRUE(host.edits.empty());
    EXPECT_TRUE(log.Worked.workedWith("SP1ABC").empty());
}

// Calls added one by one grow the table many times over; every one of them is still found, and removing
// a QSO takes off exactly one.
TEST(DupeIndex, GrowsAsCallsAreAddedAndFindsEveryOne) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    std::set<std::string> calls;
    for (int i = 0; i < 3000; ++i) {
        const std::string call = "S" + std::to_string(i % 1500) + "X";
        calls.insert(call);
        test::logContacts(log, host, {{call.c_str(), i % 7, (i / 7) % 3}});
    }
    expectIndexOfLines(log, calls);
    for (int i = 0; i < 1000; ++i)
        LogLineStore(log).erase(static_cast<int>(log.LogLines.size()) / 2);
    expectIndexOfLines(log, calls);
    EXPECT_EQ(log.LogLines.size(), 2000u);
}

TEST(DupeIndex, TakesCallBandAndModeFromTheColumnsOfLoadedLines) {
    ContestLog log;
    LogLineStore(log).replaceAll({
        // small letters, as a file may hold them
        "QSO:  7000 CW 2024-07-13 1205 N0CALL        599 28     dl1xx         599 PZK    ",
        // a band code and mode letters that no row of the tables has
        "QSO: 99999 XX 2024-07-13 1205 N0CALL        59  28     SP1ABC        59  PZK    ",
        // a short line: no call at all
        "QSO: 14000 PH",
    });
    EXPECT_EQ(sorted(log.Worked.workedWith("DL1XX")),
              (std::vector<std::tuple<int, int, int>>{{k40, kCw, 1}}));
    EXPECT_EQ(sorted(log.Worked.workedWith("SP1ABC")), (std::vector<std::tuple<int, int, int>>{{-1, -1, 1}}));
    EXPECT_EQ(log.Worked.qsosOnBand(k40), 1);
    EXPECT_EQ(log.Worked.qsosOnBand(k20), 1);
    EXPECT_EQ(log.Worked.qsosOnBand(-1), 1);
}

// Kept change by change, the counts beside the lines equal the ones made afresh from the same lines, and
// one QSO more on one side tells them apart.
TEST(DupeIndex, CountsKeptByEachChangeEqualCountsMadeFromTheLines) {
    ContestLog typed = test::acceptedLog();
    ScriptedHost host;
    test::logContacts(
        typed, host,
        {{"SP1ABC", k20, kSsb}, {"DL1XYZ", k40, kCw}, {"SP1ABC", k20, kSsb}, {"OK2AA", k20, kCw}});
    LogLineStore store(typed);
    store.erase(1);
    store.exchange(0, store.erase(2));
    ContestLog made = madeAfresh(typed);
    EXPECT_TRUE(typed.Worked == made.Worked);
    EXPECT_TRUE(typed.QsoMinutes == made.QsoMinutes);
    // One QSO more on one side, on a band both already hold, tells them apart.
    LogLineStore(made).append(std::string(made.LogLines[0]));
    EXPECT_FALSE(typed.Worked == made.Worked);
    EXPECT_FALSE(typed.QsoMinutes == made.QsoMinutes);
}

// A QSO line of the call on the band and mode; -1 puts a band code or mode letters that no row has.
std::string lineOf(const std::string& call, int band, int mode) {
    QsoEntry e;
    e.EntryOwnCall = "SP9ZZZ";
    e.QsoDate = "2024-07-13";
    e.QsoTime = "12:00";
    e.BandIndex = std::max(band, 0);
    e.ModeIndex = std::max(mode, 0);
    e.RstSent = "59";
    e.RstReceived = "59";
    e.WorkedCall = call;
    e.ExchangeReceived = "28";
    std::string line = composeQsoLine(e, "1");
    if (band < 0)
        line.replace(5, 5, "99999");
    if (mode < 0)
        line.replace(11, 2, "XX");
    return line;
}

// Stations worked again and again on every band and mode, in no order, as a long multi-operator log has
// them, with QSOs taken out between: the index shows each station's bands and modes in the order they were
// first worked, with their QSOs, at every step, however many of them it keeps beside the call.
TEST(DupeIndex, KeepsTheOrderOfStationsWorkedOnEveryBandAndMode) {
    const std::string calls[] = {"SP1ABC", "DL1XX", "OK2AA"};
    struct Worked {
        BandMode bandMode;
        int qsos;
    };
    std::map<std::string, std::vector<Worked>> expected; // each call's bands and modes, as first worked
    std::vector<std::pair<std::string, BandMode>> logged;
    ContestLog log;
    LogLineStore store(log);
    const DupeIndex& index = log.Worked;
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        if (!logged.empty() && random() % 3 == 0) {
            const std::size_t at = random() % logged.size();
            const auto [call, bandMode] = logged[at];
            EXPECT_EQ(store.erase(static_cast<int>(at)), lineOf(call, bandMode.band, bandMode.mode));
            for (Worked& w : expected[call])
                if (w.bandMode == bandMode)
                    --w.qsos;
            logged.erase(logged.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            const std::string& call = calls[random() % std::size(calls)];
            const BandMode bandMode{int(random() % (kBands.size() + 1)) - 1,
                                    int(random() % (kModes.size() + 1)) - 1};
            store.append(lineOf(call, bandMode.band, bandMode.mode));
            std::vector<Worked>& worked = expected[call];
            const auto known = std::find_if(worked.begin(), worked.end(),
                                            [&](const Worked& w) { return w.bandMode == bandMode; });
            if (known == worked.end())
                worked.push_back({bandMode, 1});
            else
                ++known->qsos;
            logged.emplace_back(call, bandMode);
        }
        for (const std::string& call : calls) {
            std::vector<std::tuple<int, int, int>> want;
            for (const Worked& w : expected[call])
                if (w.qsos > 0)
                    want.emplace_back(w.bandMode.band, w.bandMode.mode, w.qsos);
            std::vector<std::tuple<int, int, int>> shown;
            for (const DupeIndex::Worked& w : index.workedWith(call))
                shown.emplace_back(w.bandMode.band, w.bandMode.mode, w.qsos);
            ASSERT_EQ(shown, want) << "step " << step << ", " << call;
        }
    }
    EXPECT_TRUE(index == madeAfresh(log).Worked);
}

struct HourCase {
    const char* name;
    std::vector<const char*> times; // date and time of each line, in log order: "2024-07-13 1205"
    int inLastHour;
};

std::ostream& operator<<(std::ostream& out, const HourCase& c) {
    return out << c.name;
}

class LastHour : public testing::TestWithParam<HourCase> {};

TEST_P(LastHour, CountsBackFromTheNewestLoggedTime) {
    ContestLog log;
    LogLineStore store(log);
    for (const char* time : GetParam().times)
        store.append(std::string("QSO: 14000 PH ") + time + " N0CALL        59  28     SP1ABC        59  PZK    ");
    EXPECT_EQ(madeAfresh(log).QsoMinutes.inLastHour(), GetParam().inLastHour);
    EXPECT_EQ(log.QsoMinutes.inLastHour(), GetParam().inLastHour);
    // Taking every line out again leaves nothing counted, however many shared a minute.
    while (!log.LogLines.empty())
        store.erase(0);
    EXPECT_EQ(log.QsoMinutes.inLastHour(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastHour,
    testing::Values(HourCase{"empty log", {}, 0},
                    HourCase{"all within", {"2024-07-13 1200", "2024-07-13 1230", "2024-07-13 1259"}, 3},
                    HourCase{"exactly sixty minutes back is out",
                             {"2024-07-13 1100", "2024-07-13 1101", "2024-07-13 1200"},
                             2},
                    HourCase{"across midnight", {"2024-07-13 2330", "2024-07-13 2350", "2024-07-14 0010"}, 3},
                    HourCase{"across a month", {"2024-06-30 2300", "2024-07-01 0001"}, 1},
                    HourCase{"a day earlier at the same hour", {"2024-07-12 1230", "2024-07-13 1200"}, 1},
                    HourCase{"a line without a date is passed over",
                             {"2024-07-13 1200", "xxxx-07-13 1205", "2024-07-13 1210"},
                             2},
                    HourCase{"several QSOs in one minute",
                             {"2024-07-13 1100", "2024-07-13 1200", "2024-07-13 1200", "2024-07-13 1200"},
                             3},
                    // A QSO from the paper log typed in later counts by its own time, not as the newest.
                    HourCase{"a QSO typed in later with an earlier time",
                             {"2024-07-13 1300", "2024-07-13 1310", "2024-07-13 1100"},
                             2}));

// The summary's opening: the QSOs in all, then those of the last hour.
std::string summaryOpening(int all, int lastHour) {
    return msg::kSummaryQsos + std::to_string(all) + "   " + msg::kSummaryLastHour + std::to_string(lastHour);
}

TEST(LogSummary, CountsQsosPerBandAndInTheLastHour) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    test::logContacts(
        log, host,
        {{"SP1ABC", k20, kSsb, "10:00"}, {"DL1XX", k40, kCw, "11:30"}, {"OK2AA", k20, kSsb, "11:45"}});
    // The band with the most QSOs first; bands of equal counts in the order of the list.
    EXPECT_EQ(logSummaryText(log, host.utc), summaryOpening(3, 2) + "   20M: 2   40M: 1");
    test::logContacts(log, host, {{"G3AAA", k2, kFm, "11:50"}, {"HA1AA", k40, kCw, "11:55"}});
    EXPECT_EQ(logSummaryText(log, host.utc), summaryOpening(5, 4) + "   40M: 2   20M: 2   2M: 1");
    host.answers.push_back(Answer::No);
    NewLog(log, host);
    EXPECT_EQ(logSummaryText(log, host.utc), summaryOpening(0, 0));
}

} // namespace
} // namespace zelvik
