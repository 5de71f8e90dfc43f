/*
 * Checks the notices that go out when the lines of a log change, both by direct calls of
 * LogLineStore and by the operations built on it. A single host plays the line list and the
 * journal, writes both kinds of notice into one record and copies the lines as each notice found
 * them, with the QSO counts for the list's notices. Every case starts from the same two lines,
 * runs one step and compares the record and the copies with the state before and after. The shared
 * record also shows the order between list and journal.
 */
#include "LogLineStore.h"
#include "AtTheRadioSupport.h"
#include "Lifecycle.h"
#include "LogCorrections.h"
#include "LogJournal.h"
#include "AllLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using Lines = std::vector<std::string>;

const std::string kFirst = "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     SP1ABC        59  PZK    ";
const std::string kSecond =
    "QSO:  7000 CW 2024-07-13 1210 N0CALL        599 28     DL1XX         599 PZK    ";
// The line that kNewCall makes of kFirst: band index 4 gives 21000, the time becomes 1215 and the
// call OK2AA, while the date, reports and exchanges stay.
const std::string kOther = "QSO: 21000 PH 2024-07-13 1215 N0CALL        59  28     OK2AA         59  PZK    ";

// The line AddQso makes of the accepted log's entry with this call.
std::string addedLine() {
    QsoEntry e = test::acceptedLog().Entry;
    e.WorkedCall = "G4NEW";
    return composeQsoLine(e, e.ExchangeSent);
}

// QSOs the dupe index counts on all bands, the unknown codes among them.
int indexedQsos(const ContestLog& log) {
    int qsos = 0;
    // Band -1 holds the codes that match no band, 0 to 6 are the seven bands. The sum equals the
    // number of lines when each line is counted once.
    for (int band = -1; band < 7; ++band)
        qsos += log.Worked.qsosOnBand(band);
    return qsos;
}

// A scripted host whose list and journal write what they are told, in one order, and keep the lines and
// the counts as each notice found them.
class RecordingHost : public test::ScriptedHost, public LogJournal {
public:
    // Keeps a reference, so the log must outlive the host and be the one the step changes; a copy
    // would show the old lines in each notice.
    explicit RecordingHost(const ContestLog& log) : m_log(log) {}

    std::vector<std::string> told;
    std::vector<Lines> linesAnnounced;
    std::vector<Lines> linesDone;
    std::vector<int> qsosAnnounced;
    std::vector<int> qsosDone;
    std::vector<Lines> linesJournaled;

    void linesAboutToChange(const LogLinesChange& change) override {
        // Once overridden, the base's version no longer runs by itself, so it is called first,
        // here and in linesChanged.
        ScriptedHost::linesAboutToChange(change);
        told.push_back("about " + name(change));
        linesAnnounced.push_back(allLines(m_log.LogLines));
        qsosAnnounced.push_back(indexedQsos(m_log));
    }
    void linesChanged(const LogLinesChange& change) override {
        ScriptedHost::linesChanged(change);
        told.push_back("done " + name(change));
        linesDone.push_back(allLines(m_log.LogLines));
        qsosDone.push_back(indexedQsos(m_log));
    }
    // The journal's own change of the lines stands beside the list's, which has the same name.
    using LogJournal::linesChanged;
    void qsoAppended(const ContestLog& log) override { journaled("journal append", log); }
    void logReplaced(const ContestLog& log) override { journaled("journal rewrite", log); }
    LogJournal* journal() override { return this; }

private:
    // The value of kind indexes the names, so their order has to follow the enum. A change of the
    // whole list has index -1 and reads "reset -1".
    static std::string name(const LogLinesChange& change) {
        static const char* const kinds[] = {"reset", "append", "insert", "remove", "replace"};
        return kinds[static_cast<int>(change.kind)] + std::string(" ") + std::to_string(change.index);
    }
    void journaled(const char* what, const ContestLog& log) {
        told.push_back(what);
        linesJournaled.push_back(allLines(log.LogLines));
    }

    const ContestLog& m_log;
};

struct Case {
    const char* name;
    // The last correction the log holds before the step.
    LogUndo undo;
    std::function<void(ContestLog&, RecordingHost&)> step;
    Lines after;
    std::vector<std::string> told;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class EveryChange : public ::testing::TestWithParam<Case> {};

// Each change of the lines, made straight through the store or by an operation, is announced once while
// the lines and their counts are the old ones, told once done when both are the new ones, and then reaches
// the journal once with the new lines.
TEST_P(EveryChange, IsAnnouncedToldAndJournaledOnceInThatOrder) {
    const Case& c = GetParam();
    ContestLog log = test::acceptedLog();
    // This store gets no host and the recording host is built later, so the setup leaves nothing
    // in the record.
    LogLineStore(log).replaceAll({kFirst, kSecond});
    log.LastCorrection = c.undo;
    const Lines before = allLines(log.LogLines);
    RecordingHost host(log);

    c.step(log, host);

    EXPECT_EQ(host.told, c.told);
    // Compared as a list with one element, so a missing or a second notice fails as much as one
    // with the wrong lines. The counts below must be as large as the lines: an append goes from 2
    // to 3.
    EXPECT_EQ(host.linesAnnounced, std::vector<Lines>{before});
    EXPECT_EQ(host.qsosAnnounced, std::vector<int>{int(before.size())});
    EXPECT_EQ(host.linesDone, std::vector<Lines>{c.after});
    EXPECT_EQ(host.qsosDone, std::vector<int>{int(c.after.size())});
    EXPECT_EQ(host.linesJournaled, std::vector<Lines>{c.after});
    EXPECT_EQ(allLines(log.LogLines), c.after);
    EXPECT_FALSE(host.announced.has_value());
    EXPECT_TRUE(host.allAnswersUsed());
}

// Scripted answer to EditQso: it takes the fields shown, changes call, band and time and hands
// them back.
const std::function<std::optional<QsoFields>(const QsoFields&)> kNewCall = [](const QsoFields& shown) {
    QsoFields fields = shown;
    fields.WorkedCall = "OK2AA";
    fields.BandIndex = 4;
    fields.QsoTime = "12:15";
    return std::optional(fields);
};

// Of the changes below, just the two that add a line at the end reach the journal as an append;
// the others call for a rewrite. The two undo cases start from a correction placed in
// LastCorrection: a deletion at 0 comes back as an insert at 0, and a replacement at 1 is
// exchanged back at 1.
INSTANTIATE_TEST_SUITE_P(
    StoreAndOperations, EveryChange,
    ::testing::Values(
        Case{"Append",
             {},
             [](ContestLog& log, RecordingHost& host) { LogLineStore(log, host).append(kOther); },
             {kFirst, kSecond, kOther},
             {"about append 2", "done append 2", "journal append"}},
        Case{"Insert",
             {},
             [](ContestLog& log, RecordingHost& host) { LogLineStore(log, host).insert(1, kOther); },
             {kFirst, kOther, kSecond},
             {"about insert 1", "done insert 1", "journal rewrite"}},
        Case{
            "Erase",
            {},
            [](ContestLog& log, RecordingHost& host) { EXPECT_EQ(LogLineStore(log, host).erase(0), kFirst); },
            {kSecond},
            {"about remove 0", "done remove 0", "journal rewrite"}},
        Case{"Exchange",
             {},
             [](ContestLog& log, RecordingHost& host) {
                 EXPECT_EQ(LogLineStore(log, host).exchange(1, kOther), kSecond);
             },
             {kFirst, kOther},
             {"about replace 1", "done replace 1", "journal rewrite"}},
        Case{"ReplaceAll",
             {},
             [](ContestLog& log, RecordingHost& host) { LogLineStore(log, host).replaceAll({kOther}); },
             {kOther},
             {"about reset -1", "done reset -1", "journal rewrite"}},
        Case{"AddQso",
             {},
             [](ContestLog& log, RecordingHost& host) {
                 log.Entry.WorkedCall = "G4NEW";
                 AddQso(log, host);
             },
             {kFirst, kSecond, addedLine()},
             {"about append 2", "done append 2", "journal append"}},
        Case{"DeleteQso",
             {},
             [](ContestLog& log, RecordingHost& host) {
                 // DeleteQso asks before it removes the line, and this answer must be used up by
                 // the end.
                 host.answers = {Answer::Yes};
                 DeleteQso(log, host, 1);
             },
             {kFirst},
             {"about remove 1", "done remove 1", "journal rewrite"}},
        Case{"EditQso",
             {},
             [](ContestLog& log, RecordingHost& host) {
                 host.edits = {kNewCall};
                 EditQso(log, host, 0);
             },
             {kOther, kSecond},
             {"about replace 0", "done replace 0", "journal rewrite"}},
        Case{"UndoOfADeletion",
             {LogUndo::Kind::Deleted, 0, kOther},
             [](ContestLog& log, RecordingHost& host) { UndoLogCorrection(log, host); },
             {kOther, kFirst, kSecond},
             {"about insert 0", "done insert 0", "journal rewrite"}},
        Case{"UndoOfACorrection",
             {LogUndo::Kind::Replaced, 1, kOther},
             [](ContestLog& log, RecordingHost& host) { UndoLogCorrection(log, host); },
             {kFirst, kOther},
             {"about replace 1", "done replace 1", "journal rewrite"}},
        Case{"NewLog",
             {},
             [](ContestLog& log, RecordingHost& host) { NewLog(log, host); },
             {},
             {"about reset -1", "done reset -1", "journal rewrite"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvik
