/*
 * Checks how AddQso turns the entry fields into an 80-character line and what it does to the log,
 * the fields and the host on the way, then how composeQsoLineInto fills a buffer that is used
 * again. AddQso refuses a log without header or call before it touches anything. Otherwise it
 * trims the sent exchange, appends the composed line, marks the log as modified, steps the number
 * if auto-increment is on, and prepares fields, selection and focus for the next contact. The
 * order matters, since a failing step leaves what came before it in place and skips what follows.
 */
#include "QsoLineComposer.h"

#include "AtTheRadioSupport.h"
#include "ContestLog.h"
#include "Errors.h"
#include "Messages.h"
#include "ScriptedHost.h"
#include "LogLineStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::ScriptedHost;

// The 20 m SSB contact with an accepted header: the log as it stands when the operator presses Enter.
ContestLog twentyMetreLog() {
    ContestLog log = test::acceptedLog();
    log.Entry.WorkedCall = "N1CALL";
    return log;
}

void expectErrorBoxes(const ScriptedHost& host, const std::vector<std::string>& texts) {
    // The comparison covers the number and order of the boxes, so an unexpected extra box fails
    // here, whatever its icon, buttons and caption.
    EXPECT_EQ(host.messageTexts(), texts);
    for (const Message& m : host.messages) {
        EXPECT_TRUE(m.icon == Icon::Error) << m.text;
        EXPECT_TRUE(m.buttons == Buttons::Ok) << m.text;
        EXPECT_EQ(m.caption, msg::kCaptionError) << m.text;
    }
}

// Runs AddQso expecting the conversion failure of the auto-increment; returns its text.
std::string conversionFailure(ContestLog& log, ScriptedHost& host) {
    // Another kind of exception is not caught and fails the test by itself. Without one, the
    // failure is recorded and the empty text returned cannot match an expected message.
    try {
        AddQso(log, host);
    } catch (const ConversionError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no conversion error";
    return {};
}

TEST(AddQso, TwentyMetreSsbExample) {
    ContestLog log = twentyMetreLog();
    ScriptedHost host;
    // Copied before the call, so that the comparison at the end covers the entry as a whole, not
    // just the fields named below.
    const QsoEntry before = log.Entry;

    AddQso(log, host);

    //                         1         2         3         4         5         6         7         8
    //                12345678901234567890123456789012345678901234567890123456789012345678901234567890
    const std::string line =
        "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        59  PZK    ";
    ASSERT_EQ(log.LogLines, std::vector<std::string>{line});
    EXPECT_EQ(log.LogLines[0].size(), 80u);
    EXPECT_TRUE(log.LogModified);
    EXPECT_TRUE(host.messages.empty());

    // Only the call is cleared; PZK stays for the next contact, everything else is as it was.
    QsoEntry expected = before;
    expected.WorkedCall.clear();
    EXPECT_TRUE(log.Entry == expected);
    EXPECT_EQ(log.Entry.ExchangeSent, "28");
    EXPECT_EQ(log.Entry.ExchangeReceived, "PZK");
}

TEST(AddQso, TwoMetreCwExample) {
    ContestLog log = twentyMetreLog();
    QsoEntry& e = log.Entry;
    // Band 6 gives 144000, whose six digits fill the frequency column and leave no blank after
    // "QSO:".
    e.BandIndex = 6;
    e.ModeIndex = 1;
    e.QsoDate = "2024-07-14";
    e.QsoTime = "09:59";
    e.EntryOwnCall = "N0CALL/P";
    e.RstSent = "599";
    e.ExchangeSent = " ko02md ";
    e.RstReceived = "579";
    // Inner blanks go as well: eight characters become JO91CX and one blank up to column 80. The
    // sent exchange, by contrast, loses just the blanks at its two ends.
    e.ExchangeReceived = "JO 91 CX";
    ScriptedHost host;

    AddQso(log, host);

    //                         1         2         3         4         5         6         7         8
    //                12345678901234567890123456789012345678901234567890123456789012345678901234567890
    const std::string line =
        "QSO:144000 CW 2024-07-14 0959 N0CALL/P      599 KO02MD N1CALL        579 JO91CX ";
    ASSERT_EQ(log.LogLines, std::vector<std::string>{line});
    EXPECT_EQ(log.LogLines[0].size(), 80u);
    // The field is trimmed but keeps its small letters; only the line is in capitals.
    EXPECT_EQ(e.ExchangeSent, "ko02md");
    EXPECT_EQ(e.WorkedCall, "");
    EXPECT_EQ(e.ExchangeReceived, "");
    EXPECT_TRUE(host.messages.empty());
}

TEST(AddQso, AutoIncrementStepsTheFieldAfterTheLineIsComposed) {
    ContestLog log = twentyMetreLog();
    log.Entry.AutoIncrement = true;
    ScriptedHost host;

    AddQso(log, host);
    AddQso(log, host); // the call is empty now: refused, nothing stepped

    ASSERT_EQ(log.LogLines.size(), 1u);
    EXPECT_EQ(log.LogLines[0],
              "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        59  PZK    ");
    // The line carries 28 and the field moves on to 29. The refused second call must not bring it
    // to 30.
    EXPECT_EQ(log.Entry.ExchangeSent, "29");
    expectErrorBoxes(host, {msg::kNoWorkedCall});
}

// Entries whose texts have unexpected lengths: the columns from 45 on never move, and the line always has
// 80 characters.
struct LineCase {
    const char* name;
    std::function<void(QsoEntry&)> change;
    std::string line;
};

// GoogleTest finds this through the type of its argument and prints the name for a failing
// parameter.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// The rules behind the expected lines: a report of two characters is followed by two blanks and a
// report of another length by one, so that reports of two and three characters both put the
// exchange at column 49. The exchange takes the rest up to column 55 or 80, filled with blanks or
// cut. The head and the own call together end at column 44.
class AddQsoColumns : public ::testing::TestWithParam<LineCase> {};

// The expected lines are written in column groups: the head up to the own call, the own call (up to column
// 44), report sent with its blanks, sent exchange (to 55), worked call (to 69), report received with its
// blanks, received exchange (to 80).
const LineCase kLineCases[] = {
    {"ReportOfOneCharacterAndCallOfFifteen",
     [](QsoEntry& e) {
         // The report and its one blank take columns 45 and 46, so the exchange starts at 47 and
         // is filled up to 55. The call has fifteen characters and loses the X, as its column
         // holds fourteen.
         e.RstSent = "5";
         e.WorkedCall = "N1CALL/QRP/MM/X";
     },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        5 28       N1CALL/QRP/MM/59  PZK    "},
    {"NoBand", [](QsoEntry& e) { e.BandIndex = -1; },
     "QSO: PH 2024-07-13 1205 N0CALL              59  28     N1CALL        59  PZK    "},
    {"NoMode", [](QsoEntry& e) { e.ModeIndex = -1; },
     "QSO: 140002024-07-13 1205 "
     "N0CALL            "
     "59  28     N1CALL        59  PZK    "},
    {"BandAndModeBeyondTheLists",
     [](QsoEntry& e) {
         // One past the last of seven bands and three modes. Both columns drop out, the date
         // follows "QSO:" directly, and the own call is filled with more blanks so that the report
         // still starts at column 45.
         e.BandIndex = 7;
         e.ModeIndex = 3;
     },
     "QSO:2024-07-13 1205 "
     "N0CALL                  "
     "59  28     N1CALL        59  PZK    "},
    {"OwnCallOfFourteenRunsIntoTheReport", [](QsoEntry& e) { e.EntryOwnCall = "SP9XYZ/QRP/MM1"; },
     "QSO: 14000 PH 2024-07-13 1205 "
     "SP9XYZ/QRP/MM1"
     "59  28     N1CALL        59  PZK    "},
    {"OwnCallOfFifteenIsCut", [](QsoEntry& e) { e.EntryOwnCall = "SP9XYZ/QRP/MM12"; },
     "QSO: 14000 PH 2024-07-13 1205 "
     "SP9XYZ/QRP/MM1"
     "59  28     N1CALL        59  PZK    "},
    {"EmptyOwnCall", [](QsoEntry& e) { e.EntryOwnCall.clear(); },
     "QSO: 14000 PH 2024-07-13 1205 "
     "              "
     "59  28     N1CALL        59  PZK    "},
    {"SentExchangeOfSevenRunsIntoTheCall", [](QsoEntry& e) { e.ExchangeSent = "1234567"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     "59  "
     "1234567"
     "N1CALL        59  PZK    "},
    {"SentExchangeOfEightIsCut", [](QsoEntry& e) { e.ExchangeSent = "12345678"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     "59  "
     "1234567"
     "N1CALL        59  PZK    "},
    {"SentExchangeTrimmedOfBlanksAndControls", [](QsoEntry& e) { e.ExchangeSent = "\t 2 8\r\n"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     "59  "
     "2 8    "
     "N1CALL        59  PZK    "},
    {"SentExchangeOfBlanksOnly", [](QsoEntry& e) { e.ExchangeSent = "   "; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     "59  "
     "       "
     "N1CALL        59  PZK    "},
    {"WorkedCallOfFourteenRunsIntoTheReport", [](QsoEntry& e) { e.WorkedCall = "N1CALL/QRP/MM1"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     "
     "N1CALL/QRP/MM1"
     "59  PZK    "},
    {"ReceivedExchangeOfTenIsCut", [](QsoEntry& e) { e.ExchangeReceived = "ABCDEFGHIJ"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        "
     "59  "
     "ABCDEFG"},
    {"ReceivedExchangeLosesEveryBlankBeforeItIsCut",
     [](QsoEntry& e) { e.ExchangeReceived = " AB CD EF GH "; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        "
     "59  "
     "ABCDEFG"},
    {"ReportsOfThreeCharactersOnPhone",
     [](QsoEntry& e) {
         // The mode has no say in the form of a report: three characters and one blank fill the
         // four columns on phone too.
         e.RstSent = "599";
         e.RstReceived = "579";
     },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     "599 "
     "28     "
     "N1CALL        "
     "579 "
     "PZK    "},
    {"EmptyReports",
     [](QsoEntry& e) {
         // An empty report leaves its single blank, so the exchange starts at column 46 and gets
         // ten columns instead of seven.
         e.RstSent.clear();
         e.RstReceived.clear();
     },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     " "
     "28        "
     "N1CALL        "
     " "
     "PZK       "},
    {"ReportOfOneCharacterOnTheReceivedSide", [](QsoEntry& e) { e.RstReceived = "5"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        "
     "5 "
     "PZK      "},
    {"ReportsOfFourCharactersPushTheExchangesWhichAreCut",
     [](QsoEntry& e) {
         // Four characters and a blank take five columns, one more than usual. Six are left for
         // the exchange, so 1234567 ends as 123456 and ABCDEFG as ABCDEF.
         e.RstSent = "5999";
         e.ExchangeSent = "1234567";
         e.RstReceived = "5799";
         e.ExchangeReceived = "ABCDEFG";
     },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        "
     "5999 "
     "123456"
     "N1CALL        "
     "5799 "
     "ABCDEF"},
    {"ShortDateAndTimeShiftOnlyTheOwnCall",
     [](QsoEntry& e) {
         // The time loses its third character whatever that is, so 9:5 becomes 9: here. The head
         // is four characters shorter, and the own call is filled with four more blanks.
         e.QsoDate = "2024-7-3";
         e.QsoTime = "9:5";
     },
     "QSO: 14000 PH 2024-7-3 9: "
     "N0CALL            "
     "59  28     N1CALL        59  PZK    "},
    {"EmptyDateAndTime",
     [](QsoEntry& e) {
         // Just the blanks that follow date and time are left of them, and the own call takes over
         // the fourteen free columns.
         e.QsoDate.clear();
         e.QsoTime.clear();
     },
     "QSO: 14000 PH   "
     "N0CALL                      "
     "59  28     N1CALL        59  PZK    "},
    {"TimeWithoutColonLosesItsThirdCharacter", [](QsoEntry& e) { e.QsoTime = "12345"; },
     "QSO: 14000 PH 2024-07-13 1245 N0CALL        59  28     N1CALL        59  PZK    "},
    {"TimeWithSecondsKeepsHoursAndMinutes", [](QsoEntry& e) { e.QsoTime = "12:05:30"; },
     "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        59  PZK    "},
    {"LongDateCutsTheOwnCall", [](QsoEntry& e) { e.QsoDate = "2024-07-13 2024-07-13"; },
     "QSO: 14000 PH 2024-07-13 2024-07-13 1205 N0C"
     "59  28     N1CALL        59  PZK    "},
};

TEST_P(AddQsoColumns, GivesTheLine) {
    ContestLog log = twentyMetreLog();
    GetParam().change(log.Entry);
    ScriptedHost host;

    AddQso(log, host);

    ASSERT_EQ(log.LogLines.size(), 1u);
    EXPECT_EQ(log.LogLines[0], GetParam().line);
    EXPECT_EQ(log.LogLines[0].size(), 80u);
}

INSTANTIATE_TEST_SUITE_P(AddQso, AddQsoColumns, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(AddQso, FrequencyAndModeColumnsOfEveryChoice) {
    // Indexed like the bands and right-aligned to six characters. With "QSO:", four characters of
    // mode and ten of date this makes the 24 characters compared below.
    const char* const frequencies[] = {"  1800", "  3500", "  7000", " 14000", " 21000", " 28000", "144000"};
    const char* const modes[] = {" PH ", " CW ", " FM "};
    for (int band = 0; band < 7; ++band) {
        for (int mode = 0; mode < 3; ++mode) {
            ContestLog log = twentyMetreLog();
            log.Entry.BandIndex = band;
            log.Entry.ModeIndex = mode;
            ScriptedHost host;

            AddQso(log, host);

            ASSERT_EQ(log.LogLines.size(), 1u);
            EXPECT_EQ(log.LogLines[0].substr(0, 24),
                      std::string("QSO:") + frequencies[band] + modes[mode] + "2024-07-13")
                << "band " << band << ", mode " << mode;
        }
    }
}

TEST(AddQso, CapitalisesOnlyTheLettersAToZ) {
    ContestLog log = twentyMetreLog();
    QsoEntry& e = log.Entry;
    e.EntryOwnCall = "sp9xyz";
    // ko, then ą ć ó: letters with diacritics stay as they are, small or capital.
    e.ExchangeSent = "ko\xb9\xe6\xf3";
    // ż ś Ł
    e.WorkedCall = "sp9\xbf\x9c\xa3";
    // The characters just outside a-z stay too.
    e.ExchangeReceived = "a`{z@[";
    ScriptedHost host;

    AddQso(log, host);

    ASSERT_EQ(log.LogLines.size(), 1u);
    EXPECT_EQ(log.LogLines[0], "QSO: 14000 PH 2024-07-13 1205 SP9XYZ        "
                               "59  "
                               "KO\xb9\xe6\xf3  "
                               "SP9\xbf\x9c\xa3        "
                               "59  "
                               "A`{Z@[ ");
    EXPECT_EQ(e.ExchangeSent, "ko\xb9\xe6\xf3");
}

TEST(AddQso, RefusesWithoutHeaderFirstThenWithoutCall) {
    // When header and call are both missing, the header is complained about first and the call is
    // not mentioned.
    const struct {
        const char* name;
        bool headerComplete;
        const char* workedCall;
        std::string message;
    } cases[] = {
        {"neither", false, "", msg::kHeaderFirst},
        {"no header", false, "N1CALL", msg::kHeaderFirst},
        {"no call", true, "", msg::kNoWorkedCall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContestLog log = twentyMetreLog();
        log.HeaderComplete = c.headerComplete;
        log.Entry.WorkedCall = c.workedCall;
        // Neither trimmed nor stepped when refused.
        log.Entry.ExchangeSent = " 28 ";
        log.Entry.AutoIncrement = true;
        log.Entry.ExchangeReceived = "KR";
        // One line is there beforehand, so the comparison with the copy would also notice a log
        // that was emptied.
        LogLineStore(log).replaceAll({"QSO: loaded"});
        const ContestLog before = log;
        ScriptedHost host;

        AddQso(log, host);

        expectErrorBoxes(host, {c.message});
        EXPECT_TRUE(log == before);
        EXPECT_TRUE(host.focusMoves.empty());
        EXPECT_TRUE(host.events.empty());
    }
}

TEST(AddQso, AutoIncrementAddsOneToTheTrimmedNumber) {
    // The line shows the number before the step and the field the one after it. Leading zeros are
    // lost: 007 becomes 8. The line cuts 2147483646 to its first seven digits, but the field is
    // stepped from the full number to 2147483647, the largest that fits in 32 bits with sign.
    const struct {
        const char* sent;
        const char* inLine; // columns 49-55
        const char* after;
    } cases[] = {
        {"007", "007    ", "8"},
        {" 41 ", "41     ", "42"},
        {"0", "0      ", "1"},
        {"-1", "-1     ", "0"},
        {"-5", "-5     ", "-4"},
        {"2147483646", "2147483", "2147483647"},
        {"-2147483648", "-214748", "-2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        ContestLog log = twentyMetreLog();
        log.Entry.AutoIncrement = true;
        log.Entry.ExchangeSent = c.sent;
        ScriptedHost host;

        AddQso(log, host);

        ASSERT_EQ(log.LogLines.size(), 1u);
        EXPECT_EQ(log.LogLines[0].substr(48, 7), c.inLine);
        EXPECT_EQ(log.Entry.ExchangeSent, c.after);
        EXPECT_TRUE(log.LogModified);
        EXPECT_EQ(log.Entry.WorkedCall, "");
    }
}

TEST(AddQso, FailedIncrementKeepsTheLineAndMarksTheLogButPreparesNothing) {
    const struct {
        const char* sent;
        const char* trimmed;
    } cases[] = {
        {"KO02MD", "KO02MD"},
        {"", ""},
        {"1 2", "1 2"},
        {" 12a ", "12a"},
        {"99999999999", "99999999999"},
        // The sum no longer fits in 32 bits.
        {"2147483647", "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        ContestLog log = twentyMetreLog();
        log.Entry.AutoIncrement = true;
        log.Entry.ExchangeSent = c.sent;
        log.Entry.ExchangeReceived = "KR";
        // Cleared so that a mark found after the failure must come from AddQso.
        log.LogModified = false; // saved just before
        ScriptedHost host;

        // The quoted text is the trimmed one, as trimming comes before the step; for an empty
        // exchange the message starts with two quotes side by side.
        EXPECT_EQ(conversionFailure(log, host),
                  "'" + std::string(c.trimmed) + "' is not a valid integer value");

        // The contact is in the log and on the list, and the log is marked unsaved.
        ASSERT_EQ(log.LogLines.size(), 1u);
        EXPECT_EQ(host.appendedLines, 1);
        EXPECT_TRUE(log.LogModified);
        EXPECT_EQ(log.Entry.ExchangeSent, c.trimmed);
        // Nothing after the failure: the call and the received exchange stay, neither focus nor list moves.
        EXPECT_EQ(log.Entry.WorkedCall, "N1CALL");
        EXPECT_EQ(log.Entry.ExchangeReceived, "KR");
        EXPECT_TRUE(host.selectedLines.empty());
        // Focus may have moved to the sent exchange, as trimming " 12a " raises the warning of the
        // change rule. What must not have happened is the later move to the call.
        for (Control moved : host.focusMoves)
            EXPECT_TRUE(moved != Control::WorkedCall);
    }
}

TEST(AddQso, KeepsOnlyAReceivedExchangeOfExactlyPzk) {
    const struct {
        const char* received;
        const char* after;
    } cases[] = {
        {"PZK", "PZK"}, {" PZK", ""}, {"PZK ", ""}, {"PZ K", ""},
        {"pzk", ""},    {"PZKA", ""}, {"KR", ""},   {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.received + "'");
        ContestLog log = twentyMetreLog();
        log.Entry.ExchangeReceived = c.received;
        ScriptedHost host;

        AddQso(log, host);

        ASSERT_EQ(log.LogLines.size(), 1u);
        // The field itself is compared with PZK, not the text put into the line. " PZK" and "pzk"
        // both appear as PZK in the line, yet the field is cleared.
        EXPECT_EQ(log.Entry.ExchangeReceived, c.after);
    }
}

TEST(AddQso, SelectsTheNewLineAndFocusesTheCall) {
    ContestLog log = twentyMetreLog();
    LogLineStore(log).replaceAll({"QSO: one", "QSO: two", "QSO: three"});
    ScriptedHost host;
    // Focus starts in another field, and AddQso has to bring it to the call.
    host.focused = {Control::ExchangeReceived};

    AddQso(log, host);
    log.Entry.WorkedCall = "N2CALL";
    AddQso(log, host);

    ASSERT_EQ(log.LogLines.size(), 5u);
    EXPECT_EQ(log.LogLines[3].substr(55, 14), "N1CALL        ");
    EXPECT_EQ(log.LogLines[4].substr(55, 14), "N2CALL        ");
    // The line must be on the list before it can be selected; the first new one has index 3, after
    // the three lines already there.
    EXPECT_EQ(host.events, (std::vector<std::string>{"list append", "select 3", "list append", "select 4"}));
    EXPECT_EQ(host.focusMoves, (std::vector<Control>{Control::WorkedCall, Control::WorkedCall}));
}

// The change rule of the sent exchange runs on the program's own writes of AddQso, and only when the text
// really changes.
TEST(AddQso, SentExchangeRuleRunsOnTrimmingAndIncrement) {
    {
        SCOPED_TRACE("trimmed to a number and stepped: digits raise nothing");
        ContestLog log = twentyMetreLog();
        log.Entry.AutoIncrement = true;
        // Two changes happen, " 12 " to "12" and "12" to "13", and digits alone pass the rule both
        // times.
        log.Entry.ExchangeSent = " 12 ";
        ScriptedHost host;

        AddQso(log, host);

        EXPECT_EQ(log.Entry.ExchangeSent, "13");
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::WorkedCall});
    }
    {
        SCOPED_TRACE("a negative sum is no plain number");
        ContestLog log = twentyMetreLog();
        log.Entry.AutoIncrement = true;
        log.Entry.ExchangeSent = "-5";
        ScriptedHost host;

        AddQso(log, host);

        EXPECT_EQ(log.Entry.ExchangeSent, "-4");
        // The minus sign makes -4 fail the rule, but the warning does not stop AddQso: focus goes
        // to the sent exchange first and to the call at the end, which is cleared as usual.
        expectErrorBoxes(host, {msg::kAutoIncrementChange});
        EXPECT_EQ(host.focusMoves, (std::vector<Control>{Control::ExchangeSent, Control::WorkedCall}));
        EXPECT_EQ(log.Entry.WorkedCall, "");
    }
    {
        SCOPED_TRACE("trimming a locator warns, then the step fails");
        ContestLog log = twentyMetreLog();
        log.Entry.AutoIncrement = true;
        log.Entry.ExchangeSent = " KO02MD ";
        ScriptedHost host;

        EXPECT_EQ(conversionFailure(log, host), "'KO02MD' is not a valid integer value");
        // One warning, from the trimming. The conversion error ends AddQso before the focus can go
        // on to the call.
        expectErrorBoxes(host, {msg::kAutoIncrementChange});
        EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::ExchangeSent});
    }
    {
        SCOPED_TRACE("a locator that needs no trimming does not change: no warning");
        ContestLog log = twentyMetreLog();
        log.Entry.AutoIncrement = true;
        log.Entry.ExchangeSent = "KO02MD";
        ScriptedHost host;

        EXPECT_EQ(conversionFailure(log, host), "'KO02MD' is not a valid integer value");
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(host.focusMoves.empty());
    }
    {
        SCOPED_TRACE("without auto-increment the rule stays silent");
        ContestLog log = twentyMetreLog();
        // Trimming changes the text here too, but the rule applies with auto-increment on, and
        // without a step the locator needs no conversion.
        log.Entry.ExchangeSent = " KO02MD ";
        ScriptedHost host;

        AddQso(log, host);

        EXPECT_EQ(log.Entry.ExchangeSent, "KO02MD");
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::WorkedCall});
    }
}

// Lines composed one after another into one buffer, as a file's reader composes them: each is the line of
// its own texts alone, whatever the buffer held before (a longer line, reports run past their columns).
TEST(ComposeQsoLineInto, EachLineOfAReusedBufferStandsAlone) {
    struct TextsCase {
        // Already in the form of their columns: six characters of frequency, four of mode with its
        // blanks, and a time without colon. Capitals, filling and cutting are still left to the
        // composer.
        std::array<std::string_view, kQsoLineFields.size()> texts; // in the line's order
        std::string line;
    };
    //                         1         2         3         4         5         6         7         8
    //                12345678901234567890123456789012345678901234567890123456789012345678901234567890
    const TextsCase cases[] = {
        {{" 14025", " CW ", "2024-07-13", "1205", "sp9xyz", "599", "28 kr", "dl1abc", "599", "14NRW"},
         "QSO: 14025 CW 2024-07-13 1205 SP9XYZ        599 28 KR  DL1ABC        599 14NRW  "},
        {{" 14000", " PH ", "2024-07-13", "1205", "N0CALL", "5999", "1234567", "N1CALL", "5799", "ABCDEFG"},
         "QSO: 14000 PH 2024-07-13 1205 N0CALL        5999 123456N1CALL        5799 ABCDEF"},
        {{"  1800", " FM ", "2024-07-14", "0959", "n0call", "59", "1", "ok1abc", "5", "2"},
         "QSO:  1800 FM 2024-07-14 0959 N0CALL        59  1      OK1ABC        5 2        "},
        {{"144000", " CW ", "2024-07-14", "0959", "SP9XYZ", "599", "", "OK1ABC", "599", ""},
         "QSO:144000 CW 2024-07-14 0959 SP9XYZ        599        OK1ABC        599        "},
    };
    // Not empty at the start, so a composer that appended instead of replacing would fail on the
    // first case.
    std::string line = "left over from before";
    // The buffer is captured by reference, which makes each call write into the same string and
    // meet what the one before left there.
    const auto compose = [&line](const TextsCase& c) {
        QsoLineTexts texts;
        // The texts are given by position and stored by field, so the cases must follow the order
        // of kQsoLineFields.
        for (std::size_t i = 0; i < kQsoLineFields.size(); ++i)
            texts[kQsoLineFields[i].field] = c.texts[i];
        composeQsoLineInto(texts, line);
        EXPECT_EQ(line, c.line);
    };
    // Forwards and backwards, so that every line follows both a longer and a shorter one.
    std::for_each(std::begin(cases), std::end(cases), compose);
    // The last case comes twice in a row here, so a line is also composed over an identical one.
    std::for_each(std::rbegin(cases), std::rend(cases), compose);
}

} // namespace
} // namespace zelvik
