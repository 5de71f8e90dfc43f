/*
 * Runs operations on a started log and compares the notices its journal received with an expected
 * list. Every case builds a fresh log with an accepted header and one QSO, then forgets what the
 * journal heard during that setup, so the record holds the notices of the tested operation alone.
 * A notice is written as text made from the log at that moment, which shows whether the change was
 * already in place when the journal was told.
 */
#include "LogJournal.h"
#include "Lifecycle.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zelvik {
namespace {

// Records what the operations told it, with the log as it stood at that moment.
class RecordingJournal : public LogJournal {
public:
    std::vector<std::string> told;

    void qsoAppended(const ContestLog& log) override {
        // The worked call starts at column 56 of a line, index 55, and the calls used here have
        // six characters. The count already includes the new line: with one QSO from the setup,
        // the second one gives "appended 2 OK1XYZ".
        told.push_back("appended " + std::to_string(log.LogLines.size()) + " " +
                       std::string(log.LogLines.back().substr(55, 6)));
    }
    void logReplaced(const ContestLog& log) override {
        // After NewLog this gives "replaced 0 " with the closing blank, because there are no
        // lines, no accepted header and an empty own call.
        told.push_back("replaced " + std::to_string(log.LogLines.size()) +
                       (log.HeaderComplete ? " header" : "") + " " + log.Entry.EntryOwnCall);
    }
};

class JournaledHost : public test::ScriptedHost {
public:
    RecordingJournal recorder;
    LogJournal* journal() override { return &recorder; }
};

// A log with an accepted header and one QSO, before the operation under test.
struct Started {
    ContestLog log;
    JournaledHost host;

    Started() {
        InitialiseLog(log, host);
        ResetHeader(log);
        log.Header.OwnCall = " sp9abc ";
        log.Header.OperatorName = "Jan";
        log.Header.AddressLine1 = "Polna 1";
        // The header must be accepted before the QSO, since AddQso refuses a log whose header is
        // not complete.
        AcceptHeader(log, host);
        log.Entry.WorkedCall = "DL1ABC";
        AddQso(log, host);
        host.recorder.told.clear();
    }
};

struct JournalCase {
    const char* name;
    std::function<void(Started&)> operation;
    std::vector<std::string> told;
};

class Journal : public ::testing::TestWithParam<JournalCase> {};

TEST_P(Journal, EveryChangeIsToldOnceAfterItHappened) {
    Started s;
    GetParam().operation(s);
    EXPECT_EQ(s.host.recorder.told, GetParam().told);
}

// AddQsoWithoutACall sets up nothing, as the AddQso of the setup has already cleared the call.
INSTANTIATE_TEST_SUITE_P(
    Operations, Journal,
    ::testing::Values(JournalCase{"AddQso",
                                  [](Started& s) {
                                      s.log.Entry.WorkedCall = "OK1XYZ";
                                      AddQso(s.log, s.host);
                                  },
                                  {"appended 2 OK1XYZ"}},
                      JournalCase{"AddQsoWithoutACall", [](Started& s) { AddQso(s.log, s.host); }, {}},
                      JournalCase{"AddQsoBeforeTheHeader",
                                  [](Started& s) {
                                      s.log.HeaderComplete = false;
                                      s.log.Entry.WorkedCall = "OK1XYZ";
                                      AddQso(s.log, s.host);
                                  },
                                  {}},
                      JournalCase{"AcceptHeaderAgain",
                                  [](Started& s) {
                                      s.log.Header.OwnCall = "SP9XYZ";
                                      AcceptHeader(s.log, s.host);
                                  },
                                  {"replaced 1 header SP9XYZ"}},
                      JournalCase{"AcceptHeaderRefused",
                                  [](Started& s) {
                                      s.log.Header.OperatorName.clear();
                                      AcceptHeader(s.log, s.host);
                                  },
                                  {}},
                      JournalCase{"NewLog",
                                  [](Started& s) {
                                      // No declines the save, and NewLog goes on to empty the log.
                                      s.host.answers = {Answer::No};
                                      NewLog(s.log, s.host);
                                  },
                                  {"replaced 0 "}},
                      JournalCase{"NewLogWhoseSaveWroteNothing",
                                  [](Started& s) {
                                      s.host.answers = {Answer::Yes};
                                      // The save is accepted but reports false, so NewLog must
                                      // stop before the journal hears of a replacement.
                                      s.host.saveCabrillo = [] { return false; };
                                      NewLog(s.log, s.host);
                                  },
                                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvik
