/*
 * Drives a contest log through start-up, header entry, acceptance, clearing and leaving, against a
 * ScriptedHost in place of the windows. A test scripts the host first with a date, answers or a
 * save callback; the host then records message boxes, window events and focus moves, which are
 * mostly compared as whole lists so that an extra call fails as well. workedLog supplies a log in
 * full use and startedLog one fresh from start-up. The UnsavedWork suite puts new log, quit and
 * close through the same question about unsaved work, with each outcome of the save.
 */
#include "Lifecycle.h"

#include "ContestLog.h"
#include "Errors.h"
#include "Messages.h"
#include "ScriptedHost.h"
#include "LogLineStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::ScriptedHost;

// The event that InitialiseLog leaves in host.events. NewLog is expected to leave the same one,
// ahead of its list reset.
const std::string kHints = "hints 100 5000";

// Comparing the full list of texts with a list of one proves that a single box appeared, not just
// that this one was among several.
void expectOnlyBox(const ScriptedHost& host, Icon icon, Buttons buttons, const std::string& caption,
                   const std::string& text) {
    // ASSERT and not EXPECT: it leaves the helper on a mismatch, so front() is not read from an
    // empty list. The calling test still goes on.
    ASSERT_EQ(host.messageTexts(), std::vector<std::string>{text});
    const Message& m = host.messages.front();
    EXPECT_TRUE(m.icon == icon);
    EXPECT_TRUE(m.buttons == buttons);
    EXPECT_EQ(m.caption, caption);
}

// QsoDate is not checked here, because the callers differ: InitialiseLog takes the date from the
// host, while NewLog keeps the one already there.
void expectEntryDefaults(const QsoEntry& e) {
    EXPECT_EQ(e.EntryOwnCall, "");
    EXPECT_FALSE(e.EntryOwnCallLocked);
    EXPECT_EQ(e.QsoTime, "12:00");
    EXPECT_EQ(e.MinuteSpin.value(), 0);
    EXPECT_EQ(e.BandIndex, 0);
    EXPECT_EQ(e.ModeIndex, 0);
    EXPECT_EQ(e.WorkedCall, "");
    EXPECT_EQ(e.RstSent, "59");
    // The limit goes with the length of the report. workedLog has three-character reports with a
    // limit of 3, so a reset that restored only the text "59" would fail here.
    EXPECT_EQ(e.RstSentLimit, 2);
    EXPECT_EQ(e.RstReceived, "59");
    EXPECT_EQ(e.RstReceivedLimit, 2);
    EXPECT_EQ(e.ExchangeSent, "28");
    EXPECT_EQ(e.ExchangeReceived, "PZK");
    EXPECT_FALSE(e.AutoIncrement);
}

// OwnCallLocked is left to the callers, since ResetHeader does not change it and its value depends
// on the log they began with.
void expectHeaderDefaults(const CabrilloHeader& h) {
    EXPECT_EQ(h.OwnCall, "");
    EXPECT_EQ(h.OperatorName, "");
    EXPECT_EQ(h.Email, "");
    EXPECT_EQ(h.AddressLine1, "");
    EXPECT_EQ(h.AddressLine2, "");
    EXPECT_EQ(h.AddressLine3, "");
    EXPECT_EQ(h.ClaimedScore, "0");
    EXPECT_EQ(h.Category, "CHECKLOG");
    EXPECT_EQ(h.Operators, "");
    EXPECT_EQ(h.ContestName, "IARU-HF");
    EXPECT_TRUE(h.Soapbox.empty());
}

// A header filled in by the operator, every field holding something.
CabrilloHeader filledHeader() {
    CabrilloHeader h;
    h.OwnCall = "SP9XYZ";
    h.OperatorName = "Jan Kowalski";
    h.Email = "jan@example.org";
    h.AddressLine1 = "ul. Polna 1";
    // The escape stops before the w, which is no hex digit, so the text holds the single byte
    // 0xF3, a character outside ASCII.
    h.AddressLine2 = "30-001 Krak\xf3w";
    h.AddressLine3 = "Polska";
    h.ClaimedScore = "1234";
    h.Category = "SINGLE-OP ALL LOW";
    h.Operators = "SP9XYZ SP9ABC";
    h.ContestName = "SP-DX";
    h.Soapbox = {"73", "tnx"};
    return h;
}

// A log in the middle of a contest: header accepted, contacts logged, every entry field away from its start
// value. The sent exchange holds letters while auto-increment is ticked, which the operator was warned about.
ContestLog workedLog() {
    ContestLog log;
    log.Header = filledHeader();
    log.Header.OwnCallLocked = true;
    log.HeaderComplete = true;
    log.LogModified = true;
    // NewLog.ResetsOnlyAfterTheSaveWrote counts these two lines from inside the save, so a change
    // in their number has to be made there too.
    LogLineStore(log).replaceAll({"QSO: first", "QSO: second"});
    // The NewLog test expects this to be still set afterwards: clearing the log does not clear the
    // latch.
    log.PageUpLatch = true;
    QsoEntry& e = log.Entry;
    e.EntryOwnCall = "SP9XYZ";
    e.EntryOwnCallLocked = true;
    e.QsoDate = "2023-05-06";
    e.QsoTime = "17:42";
    // The spin value is held apart from the time text, so it is set to the same minute as 17:42
    // here.
    e.MinuteSpin.set(42);
    e.BandIndex = 6;
    e.ModeIndex = 1;
    e.WorkedCall = "N1CALL";
    e.RstSent = "579";
    e.RstSentLimit = 3;
    e.RstReceived = "589";
    e.RstReceivedLimit = 3;
    e.ExchangeSent = "KR";
    e.ExchangeReceived = "KO02MD";
    e.AutoIncrement = true;
    return log;
}

// The program just started: both windows created.
ContestLog startedLog(ScriptedHost& host) {
    ContestLog log;
    // InitialiseLog leaves the header alone, so ResetHeader has to follow before the header holds
    // its defaults.
    InitialiseLog(log, host);
    ResetHeader(log);
    // Drops the start-up events, so that a test sees only what its own calls record.
    host.events.clear();
    return log;
}

TEST(InitialiseLog, SetsEveryEntryFieldAndLeavesTheHeader) {
    ContestLog log = workedLog();
    // A number other than the default 28, so the rewrite of the field shows while auto-increment
    // is still ticked.
    log.Entry.ExchangeSent = "7";
    const ContestLog before = log;
    ScriptedHost host;
    host.date = {2024, 3, 5};

    InitialiseLog(log, host);

    expectEntryDefaults(log.Entry);
    EXPECT_EQ(log.Entry.QsoDate, "2024-03-05");
    EXPECT_FALSE(log.HeaderComplete);
    EXPECT_FALSE(log.LogModified);
    // The header window does not exist yet.
    EXPECT_TRUE(log.Header == before.Header);
    EXPECT_EQ(host.events, std::vector<std::string>{kHints});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.focusMoves.empty());
}

TEST(InitialiseLog, DateTextHasTwoDigitMonthAndDay) {
    // The dates cover each mix of one and two digits: both padded (3 and 5), neither (12 and 31),
    // only the month (1 and 10), only the day (11 and 9).
    const struct {
        CalendarDate date;
        const char* text;
    } cases[] = {
        {{2024, 3, 5}, "2024-03-05"},
        {{2024, 12, 31}, "2024-12-31"},
        {{2025, 1, 10}, "2025-01-10"},
        {{2024, 11, 9}, "2024-11-09"},
    };
    for (const auto& c : cases) {
        ContestLog log;
        ScriptedHost host;
        host.date = c.date;

        InitialiseLog(log, host);

        EXPECT_EQ(log.Entry.QsoDate, c.text);
    }
}

// Both lock states are tried, because a reset that wrote a fixed value would pass with one of
// them.
TEST(ResetHeader, GivesTheDefaultsAndKeepsTheLock) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "editable");
        ContestLog log = workedLog();
        log.Header.OwnCallLocked = locked;
        const QsoEntry entry = log.Entry;

        ResetHeader(log);

        expectHeaderDefaults(log.Header);
        EXPECT_EQ(log.Header.OwnCallLocked, locked);
        EXPECT_TRUE(log.Entry == entry);
    }
}

TEST(HandOverOwnCall, CopiesTheCallEachTimeBeforeAcceptance) {
    ScriptedHost host;
    ContestLog log = startedLog(host);
    // Text already in the header shows that the call replaces what is there and does not merely
    // fill empty fields.
    log.Header.OwnCall = "typed";
    log.Header.Operators = "typed";
    log.Entry.EntryOwnCall = "SP9XYZ";

    HandOverOwnCall(log, host);

    EXPECT_EQ(log.Header.OwnCall, "SP9XYZ");
    EXPECT_EQ(log.Header.Operators, "SP9XYZ");
    EXPECT_EQ(host.events, std::vector<std::string>{"show Header"});
    // Handing over the call is not acceptance. HeaderComplete stays false, which is what lets the
    // second call below copy again.
    EXPECT_FALSE(log.HeaderComplete);
    EXPECT_FALSE(log.LogModified);

    // Leaving the field again overwrites what was typed into the header since; a blank is a call too.
    log.Header.OwnCall = "SP9ABC";
    log.Header.Operators = "SP9ABC SP9XYZ";
    log.Entry.EntryOwnCall = " ";
    HandOverOwnCall(log, host);

    // The blank arrives untrimmed. AcceptHeader, which copies the call the other way, does trim
    // it.
    EXPECT_EQ(log.Header.OwnCall, " ");
    EXPECT_EQ(log.Header.Operators, " ");
    EXPECT_EQ(host.events, (std::vector<std::string>{"show Header", "show Header"}));
}

// Each case meets one of the two conditions only, so either must be enough by itself to stop the
// copy and keep the window from showing.
TEST(HandOverOwnCall, DoesNothingWithAnEmptyCallOrAfterAcceptance) {
    const struct {
        const char* name;
        bool headerComplete;
        const char* entryCall;
    } cases[] = {
        {"empty call", false, ""},
        {"accepted", true, "SP9XYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContestLog log;
        log.Header = filledHeader();
        // The padding would be lost if the call were trimmed in passing, and the comparison of the
        // whole log would then fail.
        log.Header.OwnCall = "  SP9ABC ";
        log.HeaderComplete = c.headerComplete;
        log.Entry.EntryOwnCall = c.entryCall;
        const ContestLog before = log;
        ScriptedHost host;

        HandOverOwnCall(log, host);

        EXPECT_TRUE(log == before);
        EXPECT_TRUE(host.events.empty());
    }
}

// The function takes no log, so neither an empty call nor an accepted header can hold the window
// back.
TEST(ShowHeaderWindow, ShowsTheWindowAtAnyTime) {
    ScriptedHost host;
    ShowHeaderWindow(host);
    EXPECT_EQ(host.events, std::vector<std::string>{"show Header"});
}

// Where several fields are empty, only the first in the order own call, name, first address line
// is reported: the row with all three empty brings the own call message alone.
TEST(AcceptHeader, RefusesOneMissingFieldAtATimeInOrder) {
    const struct {
        const char* ownCall;
        const char* name;
        const char* address;
        std::string message;
    } cases[] = {
        {"", "", "", msg::kNeedOwnCall},          {"", "Jan", "ul. Polna 1", msg::kNeedOwnCall},
        {"SP9XYZ", "", "", msg::kNeedName},       {"SP9XYZ", "", "ul. Polna 1", msg::kNeedName},
        {"SP9XYZ", "Jan", "", msg::kNeedAddress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedHost host;
        ContestLog log = startedLog(host);
        log.Header.OwnCall = c.ownCall;
        log.Header.OperatorName = c.name;
        log.Header.AddressLine1 = c.address;
        // Differs from the call in the header, so a copy made before the checks had passed would
        // show up in the comparison with the earlier log.
        log.Entry.EntryOwnCall = "SP9OLD";
        const ContestLog before = log;

        AcceptHeader(log, host);

        expectOnlyBox(host, Icon::Error, Buttons::Ok, msg::kCaptionError, c.message);
        EXPECT_TRUE(log == before);
        // No "hide Header" event: after a refusal the window stays open for the missing field.
        EXPECT_TRUE(host.events.empty());
        EXPECT_TRUE(host.focusMoves.empty());
    }
}

TEST(AcceptHeader, CopiesTheTrimmedCallLocksAndMarksTheLog) {
    ScriptedHost host;
    ContestLog log = startedLog(host);
    log.Header = filledHeader();
    // Blanks on both sides and a tab behind, so the copy in the entry must lose both kinds while
    // the header keeps them.
    log.Header.OwnCall = "  SP9XYZ\t ";
    log.Header.Category = " single-op ";
    log.Entry.EntryOwnCall = "SP9OLD";
    const CabrilloHeader typed = log.Header;

    AcceptHeader(log, host);

    EXPECT_EQ(log.Entry.EntryOwnCall, "SP9XYZ");
    EXPECT_TRUE(log.HeaderComplete);
    EXPECT_TRUE(log.LogModified);
    EXPECT_TRUE(log.Entry.EntryOwnCallLocked);
    EXPECT_TRUE(log.Header.OwnCallLocked);
    // The header keeps what was typed, the own call and the category included.
    CabrilloHeader expected = typed;
    expected.OwnCallLocked = true;
    EXPECT_TRUE(log.Header == expected);
    EXPECT_EQ(host.events, std::vector<std::string>{"hide Header"});
    EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::WorkedCall});
    EXPECT_TRUE(host.messages.empty());
}

// The check for missing fields looks at the text before trimming, so a single blank passes it. The
// trimmed copy then leaves the entry's own call empty although the header counts as complete.
TEST(AcceptHeader, TakesBlanksAsFilledFields) {
    ScriptedHost host;
    ContestLog log = startedLog(host);
    log.Header.OwnCall = " ";
    log.Header.OperatorName = " ";
    log.Header.AddressLine1 = " ";

    AcceptHeader(log, host);

    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(log.HeaderComplete);
    EXPECT_EQ(log.Entry.EntryOwnCall, "");
}

// Acceptance does not compare the header with its earlier state. Accepting an unchanged header
// after a save therefore makes the next new log, quit or close ask again.
TEST(AcceptHeader, MarksTheLogAgainWhenNothingChanged) {
    ScriptedHost host;
    ContestLog log = startedLog(host);
    log.Header = filledHeader();
    AcceptHeader(log, host);
    log.LogModified = false; // saved

    AcceptHeader(log, host);

    EXPECT_TRUE(log.LogModified);
    EXPECT_TRUE(log.HeaderComplete);
    EXPECT_EQ(log.Entry.EntryOwnCall, "SP9XYZ");
    EXPECT_EQ(host.events, (std::vector<std::string>{"hide Header", "hide Header"}));
}

TEST(NewLog, StartsAFreshLogKeepingTheDateAndTheHeaderLock) {
    ContestLog log = workedLog();
    log.LogModified = false; // saved
    ScriptedHost host;
    // The focus starts away from EntryOwnCall, the field NewLog has to move it to.
    host.focused = {Control::WorkedCall};

    NewLog(log, host);

    expectEntryDefaults(log.Entry);
    // Still the date from workedLog, not the host's: only the start of the program takes a new
    // date.
    EXPECT_EQ(log.Entry.QsoDate, "2023-05-06");
    expectHeaderDefaults(log.Header);
    EXPECT_TRUE(log.Header.OwnCallLocked);
    EXPECT_TRUE(log.LogLines.empty());
    EXPECT_FALSE(log.HeaderComplete);
    EXPECT_FALSE(log.LogModified);
    EXPECT_TRUE(log.PageUpLatch);
    // "28" is written while auto-increment is still ticked; a plain number raises no warning.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.events, (std::vector<std::string>{kHints, "list reset"}));
    EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::EntryOwnCall});
}

// The header's own call remains locked after NewLog, yet the hand-over writes it. What stops the
// hand-over is HeaderComplete, and NewLog has cleared that.
TEST(NewLog, AfterANewLogTheCallReachesTheHeaderFromTheMainWindow) {
    ScriptedHost host;
    ContestLog log = startedLog(host);
    log.Header = filledHeader();
    AcceptHeader(log, host);
    log.LogModified = false;
    NewLog(log, host);
    host.events.clear();

    log.Entry.EntryOwnCall = "SP9ABC";
    HandOverOwnCall(log, host);

    EXPECT_EQ(log.Header.OwnCall, "SP9ABC");
    EXPECT_EQ(log.Header.Operators, "SP9ABC");
    EXPECT_TRUE(log.Header.OwnCallLocked);
    EXPECT_EQ(host.events, std::vector<std::string>{"show Header"});
}

// The three operations that may discard the log ask first through OfferSave.
struct Caller {
    const char* name;
    std::string question;
    // Runs the operation; returns whether it went on past the question (the log reset, the run ended, the
    // window closed).
    std::function<bool(ContestLog&, ScriptedHost&)> run;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// output. Without it the struct would be printed as raw bytes.
void PrintTo(const Caller& c, std::ostream* os) {
    *os << c.name;
}

// The operations report their outcome differently, so each lambda turns it into one bool: NewLog
// through the cleared log, QuitProgram through the host's flag, ConfirmClose through its return
// value.
const Caller kCallers[] = {
    {"NewLog", msg::kUnsavedQuit,
     [](ContestLog& log, ScriptedHost& host) {
         NewLog(log, host);
         return !log.HeaderComplete && log.LogLines.empty();
     }},
    {"QuitProgram", msg::kUnsavedQuit,
     [](ContestLog& log, ScriptedHost& host) {
         QuitProgram(log, host);
         return host.quitRequested;
     }},
    {"ConfirmClose", msg::kUnsavedClose,
     [](ContestLog& log, ScriptedHost& host) { return ConfirmClose(log, host); }},
};

// GoogleTest builds a new fixture for each test and caller, so every run starts from a fresh
// workedLog, which is marked as modified, and a host with nothing scripted.
class UnsavedWork : public ::testing::TestWithParam<Caller> {
protected:
    bool run() { return GetParam().run(log, host); }
    void expectQuestion() {
        expectOnlyBox(host, Icon::Question, Buttons::YesNo, msg::kCaptionQuestion, GetParam().question);
    }
    // A save that writes the file.
    void saveWrites() {
        // The callback plays the whole part of the save: it clears LogModified itself and returns
        // true to say that a file was written.
        host.saveCabrillo = [this] {
            log.LogModified = false;
            return true;
        };
    }

    ContestLog log = workedLog();
    ScriptedHost host;
};

TEST_P(UnsavedWork, GoesOnWithoutAQuestionWhenNothingIsUnsaved) {
    log.LogModified = false;

    EXPECT_TRUE(run());

    EXPECT_TRUE(host.messages.empty());
}

TEST_P(UnsavedWork, FreshProgramGoesOnWithoutAQuestion) {
    log = startedLog(host);

    EXPECT_TRUE(run());

    EXPECT_TRUE(host.messages.empty());
}

// Acceptance alone sets LogModified, so the question comes even with no contact in the log.
TEST_P(UnsavedWork, AcceptedHeaderWithoutContactsIsAsked) {
    log = startedLog(host);
    log.Header = filledHeader();
    AcceptHeader(log, host);
    host.events.clear();
    host.answers = {Answer::No};

    EXPECT_TRUE(run());

    expectQuestion();
}

TEST_P(UnsavedWork, NoGoesOnWithoutSaving) {
    host.answers = {Answer::No};

    EXPECT_TRUE(run());

    expectQuestion();
    // The other events depend on the caller, NewLog for one adding its hints and list reset, so
    // only the absence of a save is common to the three.
    for (const std::string& event : host.events)
        EXPECT_NE(event, "save");
}

TEST_P(UnsavedWork, YesSavesThenGoesOn) {
    saveWrites();
    host.answers = {Answer::Yes};

    EXPECT_TRUE(run());

    expectQuestion();
    ASSERT_FALSE(host.events.empty());
    // The save has to come first. NewLog records its own events after it, by which time the old
    // lines are gone.
    EXPECT_EQ(host.events.front(), "save");
}

// A save that returns false counts as a refusal to go on: the log, its modified mark and the focus
// stay as they were, and nothing follows the save event.
TEST_P(UnsavedWork, YesWithASaveThatWroteNothingStops) {
    host.saveCabrillo = [] { return false; };
    host.answers = {Answer::Yes};
    const ContestLog before = log;

    EXPECT_FALSE(run());

    expectQuestion();
    EXPECT_TRUE(log == before);
    EXPECT_FALSE(host.quitRequested);
    EXPECT_EQ(host.events, std::vector<std::string>{"save"});
    EXPECT_TRUE(host.focusMoves.empty());
}

TEST_P(UnsavedWork, FailedSaveEndsTheOperation) {
    // The return type has to be written out: a lambda that only throws deduces void, which does
    // not convert to a callback returning bool.
    host.saveCabrillo = []() -> bool { throw FileError("Disk full"); };
    host.answers = {Answer::Yes};
    const ContestLog before = log;

    // The exception passes through the operation to its caller, and it leaves before anything is
    // reset, so the unsaved log survives a full disk.
    EXPECT_THROW(run(), FileError);

    EXPECT_TRUE(log == before);
    EXPECT_FALSE(host.quitRequested);
    EXPECT_EQ(host.events, std::vector<std::string>{"save"});
}

// The caller's name becomes the end of the test name, so names in kCallers must be unique and hold
// no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Lifecycle, UnsavedWork, ::testing::ValuesIn(kCallers),
                         [](const ::testing::TestParamInfo<Caller>& info) { return info.param.name; });

TEST(NewLog, ResetsOnlyAfterTheSaveWrote) {
    ContestLog log = workedLog();
    ScriptedHost host;
    // Captured by reference, so the checks see the log as it stands at the moment NewLog calls the
    // save.
    host.saveCabrillo = [&log] {
        // The file holds the whole log at the time of saving.
        EXPECT_EQ(log.LogLines.size(), 2u);
        EXPECT_TRUE(log.HeaderComplete);
        log.LogModified = false;
        return true;
    };
    host.answers = {Answer::Yes};

    NewLog(log, host);

    EXPECT_TRUE(log.LogLines.empty());
    EXPECT_EQ(host.events, (std::vector<std::string>{"save", kHints, "list reset"}));
}

} // namespace
} // namespace zelvik
