/*
 * Exercises the editing and deleting of logged contacts and the undo of the last such change. The
 * host plays the user: edits holds callbacks that receive the fields shown and return the changed
 * ones, or nothing for Cancel, and answers holds replies to questions. A correction has to keep
 * the log lines, the index of worked calls, the list window and the journal in step, so the tests
 * look at these side by side. Edited lines come from the composer that AddQso uses, which is why
 * the first suite checks that a line survives being read into fields and composed again.
 */
#include "LogCorrections.h"
#include "AtTheRadioSupport.h"
#include "Lifecycle.h"
#include "LogJournal.h"
#include "LogLineStore.h"
#include "Messages.h"
#include "QsoFields.h"
#include "AllLines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zelvik {
namespace {

using test::ScriptedHost;

// A host whose journal counts the whole-log rewrites it is told of.
class JournalledHost : public ScriptedHost, public LogJournal {
public:
    // Each entry is a copy of all lines at the time of the call. Comparing it with the log
    // afterwards proves that the journal was told after the change and not before.
    std::vector<std::vector<std::string>> replaced;
    // Adds are counted apart from rewrites, so the contacts that threeQsos logs do not appear in
    // replaced.
    int appended = 0;

    // The host hands itself out as the journal, so one object records both the window events and
    // the journal calls of a test.
    LogJournal* journal() override { return this; }
    void qsoAppended(const ContestLog&) override { ++appended; }
    void logReplaced(const ContestLog& log) override { replaced.push_back(allLines(log.LogLines)); }
};

// A plain function pointer is enough for set, since the lambdas in the case list capture nothing.
struct EntryCase {
    const char* name;
    void (*set)(QsoEntry&);
};

// GoogleTest prints a failing parameter through this operator; otherwise it would show the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
    return out << c.name;
}

class ComposerReuse : public testing::TestWithParam<EntryCase> {};

// A line read back into its fields and composed again is the line AddQso made: the correction and the
// add share one composer and the columns hold everything it needs.
TEST_P(ComposerReuse, FieldsReadBackComposeTheSameLine) {
    ContestLog log = test::acceptedLog();
    log.Entry.WorkedCall = "N1CALL";
    // Runs after WorkedCall is filled in, so a case such as FullColumns can put its own call
    // there.
    GetParam().set(log.Entry);
    ScriptedHost host;
    AddQso(log, host);
    ASSERT_EQ(log.LogLines.size(), 1u);
    const std::string_view line = log.LogLines[0];

    // The own call is not one of the fields that can be corrected, so it is read from the line
    // separately and handed to the composer beside them.
    EXPECT_EQ(composeQsoLine(qsoFieldsOfLine(line), ownCallOfLine(line)), line);

    // Opening the line and pressing OK changes nothing.
    log.LogModified = false;
    host.edits.push_back([](const QsoFields& f) { return f; });
    EditQso(log, host, 0);
    EXPECT_EQ(log.LogLines[0], line);
    EXPECT_FALSE(log.LogModified);
    EXPECT_EQ(log.LastCorrection.kind, LogUndo::Kind::None);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposerReuse,
                         testing::Values(EntryCase{"TwentyMetreSsb", [](QsoEntry&) {}},
                                         EntryCase{"TwoMetreCw",
                                                   [](QsoEntry& e) {
                                                       e.BandIndex = 6;
                                                       e.ModeIndex = 1;
                                                       e.QsoTime = "09:59";
                                                       e.EntryOwnCall = "N0CALL/P";
                                                       e.RstSent = "599";
                                                       // Lower case and outer blanks go into the first
                                                       // composing only. The second gets the text already
                                                       // put in order, and must leave it as it is.
                                                       e.ExchangeSent = " ko02md ";
                                                       e.RstReceived = "579";
                                                       e.ExchangeReceived = "JO 91 CX";
                                                   }},
                                         EntryCase{"FullColumns",
                                                   [](QsoEntry& e) {
                                                       // A logged line has 14 places from the start of a
                                                       // call to the next column and 7 from the start of an
                                                       // exchange. These texts use them all, with no room
                                                       // for a blank behind them.
                                                       e.EntryOwnCall = "SP9ABCDEFGHIJK";
                                                       e.ExchangeSent = "1234567";
                                                       e.WorkedCall = "N1CALL/QRP/MMX";
                                                       e.ExchangeReceived = "ABCDEFG";
                                                   }},
                                         EntryCase{"EveryBandCode", [](QsoEntry& e) { e.BandIndex = 0; }},
                                         EntryCase{"TenMetreFm",
                                                   [](QsoEntry& e) {
                                                       e.BandIndex = 5;
                                                       e.ModeIndex = 2;
                                                   }},
                                         // The radio's kilohertz in place of the band's text stay.
                                         EntryCase{"RadioFrequency",
                                                   [](QsoEntry& e) {
                                                       e.BandIndex = 3;
                                                       e.ModeIndex = 1;
                                                       // This gives 14025 in whole kilohertz. Composing
                                                       // again from the band index alone would lose the 25
                                                       // above the band's round number.
                                                       e.RadioFrequency = 14'025'300;
                                                   }},
                                         EntryCase{"RadioFrequencyOnTwoMetres",
                                                   [](QsoEntry& e) {
                                                       e.BandIndex = 6;
                                                       // At 144300 the column needs six digits, so the
                                                       // number follows "QSO:" directly, without the blank
                                                       // that stands before 14025.
                                                       e.RadioFrequency = 144'300'000;
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The log of three QSOs that the correction tests work on.
ContestLog threeQsos(ScriptedHost& host) {
    ContestLog log = test::acceptedLog();
    // The calls and bands all differ, so a correction that hits the wrong line cannot go
    // unnoticed. The numbers behind each call are its band and mode index.
    test::logContacts(log, host, {{"SP1ABC", 3, 0}, {"DL1XX", 2, 1, "12:10"}, {"OK2AA", 1, 0, "12:20"}});
    // Adding contacts marks the log and records events. Both are cleared, so whatever a test finds
    // later comes from the correction.
    log.LogModified = false;
    host.events.clear();
    host.selectedLines.clear();
    return log;
}

TEST(EditQso, ComposesTheCorrectedFieldsAsAddQsoDoes) {
    JournalledHost host;
    ContestLog log = threeQsos(host);
    host.edits.push_back([](const QsoFields& f) {
        QsoFields edited = f;
        edited.WorkedCall = "dl1yy";
        edited.BandIndex = 4;
        edited.RstReceived = "579";
        // The log typed for comparison below keeps its plain 28, so equal lines show that the
        // blanks are dropped in an edit too.
        edited.ExchangeSent = " 28 ";
        edited.ExchangeReceived = "K O";
        return std::optional(edited);
    });

    EditQso(log, host, 1);

    // The dialog showed the line's columns.
    ASSERT_EQ(host.editsShown.size(), 1u);
    const QsoFields shown{"2024-07-13", "12:10", 2, 1, "DL1XX", "59", "59", "28", "PZK"};
    EXPECT_EQ(host.editsShown[0], shown);
    // The same entry typed and added gives the same line.
    ContestLog typed = test::acceptedLog();
    typed.Entry.QsoTime = "12:10";
    typed.Entry.BandIndex = 4;
    typed.Entry.ModeIndex = 1;
    typed.Entry.WorkedCall = "dl1yy";
    typed.Entry.RstReceived = "579";
    typed.Entry.ExchangeReceived = "K O";
    AddQso(typed, host);
    EXPECT_EQ(log.LogLines[1], typed.LogLines[0]);
    EXPECT_EQ(log.LogLines.size(), 3u);
    EXPECT_TRUE(log.LogModified);
    // The index must forget the old call and know the new one, which was typed as dl1yy and is
    // found in upper case.
    EXPECT_TRUE(log.Worked.workedWith("DL1XX").empty());
    EXPECT_FALSE(log.Worked.workedWith("DL1YY").empty());
    // The first two events are from EditQso. The last two come from AddQso on the typed log, which
    // shares this host.
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"list change 1", "select 1", "list append", "select 0"}));
    // The AddQso above reached the journal as an append, so the one rewrite is the edit's.
    ASSERT_EQ(host.replaced.size(), 1u);
    EXPECT_EQ(host.replaced[0], log.LogLines);
}

TEST(EditQso, AsksAgainAfterAFaultOfFormAndChangesNothingOnCancel) {
    ScriptedHost host;
    ContestLog log = threeQsos(host);
    const ContestLog before = log;
    host.edits.push_back([](const QsoFields& f) {
        QsoFields edited = f;
        edited.QsoTime = "1210";
        return std::optional(edited);
    });
    // Receives what the first round typed, the faulty 1210 included. It mends the time and breaks
    // the date, so each round has one fault to report.
    host.edits.push_back([](const QsoFields& f) {
        QsoFields edited = f;
        edited.QsoTime = "12:11";
        edited.QsoDate = "2024-07-1x";
        return std::optional(edited);
    });
    // An empty optional stands for Cancel. It drops the time mended in the round before as well,
    // so the log is left untouched.
    host.edits.push_back([](const QsoFields&) { return std::optional<QsoFields>(); });

    EditQso(log, host, 0);

    EXPECT_EQ(host.messageTexts(), (std::vector<std::string>{msg::kTimeFormat, msg::kDateDigits}));
    ASSERT_EQ(host.editsShown.size(), 3u);
    // Each time the dialog comes back with what the user had typed.
    EXPECT_EQ(host.editsShown[1].QsoTime, "1210");
    EXPECT_EQ(host.editsShown[2].QsoDate, "2024-07-1x");
    // The first time with the focus in the date, then in the field that failed.
    EXPECT_EQ(host.editFocus, (std::vector<QsoField>{QsoField::Date, QsoField::Time, QsoField::Date}));
    EXPECT_TRUE(log == before);
    EXPECT_TRUE(host.events.empty());
}

// A line that the composer would write otherwise (another program's spacing, the radio's kHz), opened and
// left with OK and nothing changed, stays as it is: no modified mark, no undo step.
TEST(EditQso, NothingChangedChangesNothing) {
    // The first and third lines have a frequency off the band's round number. The third also ends
    // at its last character, without the blanks that fill the last column of the others.
    const std::string lines[] = {
        "QSO: 14025 CW 2024-07-13 1205 N0CALL        599 28     N1CALL        599 15     ",
        "QSO:  7000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        59  PZK    ",
        "QSO:144300 CW 2024-07-13 1205 N0CALL        599 28     N1CALL        599 JO90",
    };
    for (const std::string& line : lines) {
        ScriptedHost host;
        ContestLog log = test::acceptedLog();
        // The line goes in as it stands. AddQso would compose it and so remove the very
        // differences under test.
        LogLineStore(log).replaceAll({line});
        host.edits.push_back([](const QsoFields& f) { return std::optional(f); });
        EditQso(log, host, 0);
        EXPECT_EQ(log.LogLines[0], line);
        EXPECT_FALSE(log.LogModified) << line;
        EXPECT_EQ(log.LastCorrection.kind, LogUndo::Kind::None) << line;
    }
}

TEST(DeleteQso, AsksWithNoAsDefaultAndRemovesOnYes) {
    JournalledHost host;
    ContestLog log = threeQsos(host);
    const ContestLog before = log;
    const std::string second(log.LogLines[1]);

    host.answers.push_back(Answer::No);
    DeleteQso(log, host, 1);
    EXPECT_TRUE(log == before);
    ASSERT_EQ(host.messages.size(), 1u);
    // The question ends with the full text of the line, so the user sees which contact would go.
    EXPECT_EQ(host.messages[0], (Message{Icon::Question, Buttons::YesNoDefaultNo, msg::kCaptionQuestion,
                                         msg::kDeleteQso + second}));

    host.answers.push_back(Answer::Yes);
    DeleteQso(log, host, 1);
    EXPECT_EQ(log.LogLines, (std::vector<std::string>{std::string(before.LogLines[0]), std::string(before.LogLines[2])}));
    EXPECT_TRUE(log.LogModified);
    EXPECT_TRUE(log.Worked.workedWith("DL1XX").empty());
    // The selection stays on the place: the line that followed.
    EXPECT_EQ(host.events, (std::vector<std::string>{"list remove 1", "select 1"}));
    // One rewrite after two calls: the delete answered with No told the journal nothing.
    ASSERT_EQ(host.replaced.size(), 1u);
    EXPECT_EQ(host.replaced[0], log.LogLines);
}

TEST(DeleteQso, TheLastLineMovesTheSelectionUpAndNoSelectionDoesNothing) {
    ScriptedHost host;
    ContestLog log = threeQsos(host);
    const ContestLog before = log;
    // With three lines the valid places are 0 to 2. Both -1, for no selection, and 3, one past the
    // end, return before the question is asked.
    for (int index : {-1, 3})
        DeleteQso(log, host, index);
    EXPECT_TRUE(log == before);
    EXPECT_TRUE(host.messages.empty());

    host.answers.push_back(Answer::Yes);
    DeleteQso(log, host, 2);
    EXPECT_EQ(host.events, (std::vector<std::string>{"list remove 2", "select 1"}));
}

TEST(UndoLogCorrection, TakesBackTheLastDeleteOrEditOnce) {
    ScriptedHost host;
    const ContestLog original = threeQsos(host);
    struct Case {
        const char* name;
        void (*change)(ContestLog&, ScriptedHost&);
        // Undo repeats the change in reverse at the same place: a deleted line is inserted at its
        // old index, an edited one changed back.
        const char* undoEvent;
    } cases[] = {
        {"delete",
         [](ContestLog& log, ScriptedHost& h) {
             h.answers.push_back(Answer::Yes);
             DeleteQso(log, h, 0);
         },
         "list insert 0"},
        {"delete the last",
         [](ContestLog& log, ScriptedHost& h) {
             h.answers.push_back(Answer::Yes);
             // Only two lines remain after this, so the undo inserts at index 2, just behind the
             // last line.
             DeleteQso(log, h, 2);
         },
         "list insert 2"},
        {"edit",
         [](ContestLog& log, ScriptedHost& h) {
             h.edits.push_back([](const QsoFields& f) {
                 QsoFields e = f;
                 e.WorkedCall = "SP9NEW";
                 return std::optional(e);
             });
             EditQso(log, h, 2);
         },
         "list change 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContestLog log = original;
        c.change(log, host);
        // Cleared as if the log had been saved after the correction. Undo changes the lines again,
        // so it has to set the mark itself.
        log.LogModified = false;
        // All cases share one host, so the events of the change are removed before the first event
        // of the undo is looked at.
        host.events.clear();

        UndoLogCorrection(log, host);
        EXPECT_EQ(log.LogLines, original.LogLines);
        EXPECT_TRUE(log.LogModified);
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.front(), c.undoEvent);
        EXPECT_FALSE(log.Worked.workedWith(c.name[0] == 'e' ? "OK2AA" : "SP1ABC").empty());

        // One level: a second undo does nothing.
        const ContestLog once = log;
        host.events.clear();
        UndoLogCorrection(log, host);
        EXPECT_TRUE(log == once);
        EXPECT_TRUE(host.events.empty());
    }
}

TEST(UndoLogCorrection, NothingToTakeBackAfterANewLog) {
    ScriptedHost host;
    ContestLog log = threeQsos(host);
    host.answers.push_back(Answer::Yes);
    DeleteQso(log, host, 0);
    // Without this NewLog would ask about unsaved work before clearing the log.
    log.LogModified = false;
    NewLog(log, host);
    const ContestLog fresh = log;
    // The deleted contact belongs to the old log. If NewLog kept the undo step, this call would
    // insert it into the fresh one.
    UndoLogCorrection(log, host);
    EXPECT_TRUE(log == fresh);
    EXPECT_TRUE(log.LogLines.empty());
}

} // namespace
} // namespace zelvik
