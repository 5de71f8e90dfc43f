/*
 * Checks the rules behind the entry fields: what each key does there, how the mode sets the
 * reports, and when a sent exchange that is not all digits draws a warning. The tests call free
 * functions on a ContestLog and, where a rule talks to the operator, on a ScriptedHost whose
 * recorded messages, beeps and focus moves they read back. Many copy the log before the call, edit
 * the copy to the expected outcome and compare whole logs, which also catches unwanted side
 * effects. Loops often reuse one log, so a case either sets the fields it depends on or
 * deliberately continues from the one before.
 */
#include "EntryFieldRules.h"

#include "CaseNames.h"
#include "Errors.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::ScriptedHost;

// The flags stand in the order shift, alt, ctrl, so {true, true, false} is Alt with Shift. All are
// plain bools, so reordering the members of Modifiers would still compile and quietly change what
// these sets mean.
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, false, true};
constexpr Modifiers kAltShift{true, true, false};
constexpr Modifiers kCtrlAlt{false, true, true};
constexpr Modifiers kShiftCtrl{true, false, true};
constexpr Modifiers kAllThree{true, true, true};

// Three flags give 2 x 2 x 2 = 8 sets, all listed, which is what lets a loop over them stand for
// "whatever the modifiers". A further flag would double the list.
const Modifiers kAllModifierSets[] = {kNoModifiers, kShift,   kCtrl,      kAltOnly,
                                      kAltShift,    kCtrlAlt, kShiftCtrl, kAllThree};

// Labels a failing case. The text ends in "+" so that a key can be appended: Ctrl with Alt
// followed by B reads "Ctrl+Alt+B".
std::string describe(Modifiers m) {
    std::string s;
    if (m.ctrl)
        s += "Ctrl+";
    if (m.alt)
        s += "Alt+";
    if (m.shift)
        s += "Shift+";
    return s.empty() ? "no modifier" : s;
}

// The characters of a text as the window would type them, each through a key-press rule.
template <typename Rule> std::string typeThrough(const std::string& keys, Rule passes) {
    // A refused character is dropped and the rest still go through, so "12a3" under a digits rule
    // gives "123". A backspace that passes would be appended like any other character, not erase
    // one.
    std::string field;
    for (char ch : keys)
        if (passes(ch))
            field += ch;
    return field;
}

// GoogleTest builds a new fixture for each test, so changes to the log or the host carry over only
// between the steps of one test.
class EntryFieldRulesTest : public ::testing::Test {
protected:
    EntryFieldRulesTest() {
        QsoEntry& e = log.Entry;
        e.QsoDate = "2024-07-13";
        e.QsoTime = "12:30";
        // The spin holds the same minute as QsoTime. Tests that step from another time set both,
        // because a page key is expected to move the two together.
        e.MinuteSpin.set(30);
        e.BandIndex = 0;
        e.ModeIndex = 0;
        e.RstSent = "59";
        e.RstReceived = "59";
        e.ExchangeSent = "28";
        e.ExchangeReceived = "PZK";
    }

    // Expects exactly one message and one focus move since the host was created or last reset, so
    // a loop that calls this for several cases must start each with a new host.
    void expectWarning(const std::string& text) const {
        // ASSERT leaves only this helper, not the calling test. It keeps the index below from
        // reading an empty list.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], (Message{Icon::Error, Buttons::Ok, msg::kCaptionError, text}));
        EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::ExchangeSent});
    }

    void expectNoWarning() const {
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(host.focusMoves.empty());
    }

    ContestLog log;
    ScriptedHost host;
};

// ---------------------------------------------------------------------------------------------------------
// Reports from the mode

TEST_F(EntryFieldRulesTest, ApplyModeDefaultsOverwritesTheReportsAndTheirLimits) {
    // Index 1 is CW, whose report has three digits; the two other modes take two.
    const struct {
        int mode;
        const char* report;
        int limit;
    } cases[] = {{0, "59", 2}, {1, "599", 3}, {2, "59", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Reports the operator typed, under limits of the other kind.
        log.Entry.RstSent = "57";
        log.Entry.RstReceived = "5NN";
        // The starting limit is the opposite of the expected one, 3 where 2 must result and 2
        // where 3 must. The comparison can then succeed only if the call wrote the limit.
        log.Entry.RstSentLimit = c.limit == 2 ? 3 : 2;
        log.Entry.RstReceivedLimit = c.limit == 2 ? 3 : 2;
        log.Entry.ModeIndex = c.mode;
        // Copied after the setup and before the call, so everything not reassigned below is
        // expected to stay as it is.
        ContestLog expected = log;
        expected.Entry.RstSent = c.report;
        expected.Entry.RstReceived = c.report;
        expected.Entry.RstSentLimit = c.limit;
        expected.Entry.RstReceivedLimit = c.limit;

        ApplyModeDefaults(log);
        EXPECT_EQ(log, expected);
    }
}

// Index -1 stands for no mode chosen. There is no report to derive then, so what the operator
// typed and the limits must survive.
TEST_F(EntryFieldRulesTest, ApplyModeDefaultsWithoutAModeChangesNothing) {
    log.Entry.ModeIndex = -1;
    log.Entry.RstSent = "57";
    log.Entry.RstReceived = "599";
    log.Entry.RstSentLimit = 3;
    const ContestLog before = log;
    ApplyModeDefaults(log);
    EXPECT_EQ(log, before);
}

// ---------------------------------------------------------------------------------------------------------
// Key-down rule of the call and received-exchange fields

// Each press steps from the band the entry shows, with the latches of the presses before: from no band
// to the first, on through every band, and from the last back to the first.
TEST_F(EntryFieldRulesTest, AltBStepsTheBandAndWrapsToTheFirst) {
    // Eight presses from no band: the first seven reach places 0 to 6, and the eighth wraps from 6
    // to 0.
    const int bandAfterEachPress[] = {0, 1, 2, 3, 4, 5, 6, 0};
    // A time that no step could read: Alt+B must not touch the clock.
    log.Entry.QsoTime = "ab:cd";
    log.Entry.BandIndex = -1;
    for (const int band : bandAfterEachPress) {
        SCOPED_TRACE(band);
        // Taken anew before each press, because the log is never reset: the band reached by one
        // press is where the next one starts.
        ContestLog expected = log;
        expected.Entry.BandIndex = band;
        EntryKeyDown(log, vk::B, kAltOnly);
        EXPECT_EQ(log, expected);
    }
}

TEST_F(EntryFieldRulesTest, AltMStepsTheModeAndSetsItsReports) {
    // The last two rows are the edges: from the last mode, 2, the step wraps to 0, and from no
    // mode, -1, it also lands on 0.
    const struct {
        int from;
        int to;
        const char* report;
        int limit;
    } cases[] = {{0, 1, "599", 3}, {1, 2, "59", 2}, {2, 0, "59", 2}, {-1, 0, "59", 2}};
    // A page key throws on a time whose hour is not a number, so a stray clock step here would end
    // the test with an exception instead of passing unnoticed.
    log.Entry.QsoTime = "ab:cd";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        log.Entry.ModeIndex = c.from;
        log.Entry.RstSent = "57";
        log.Entry.RstReceived = "33";
        log.Entry.RstSentLimit = c.limit == 2 ? 3 : 2;
        log.Entry.RstReceivedLimit = c.limit == 2 ? 3 : 2;
        ContestLog expected = log;
        expected.Entry.ModeIndex = c.to;
        expected.Entry.RstSent = c.report;
        expected.Entry.RstReceived = c.report;
        expected.Entry.RstSentLimit = c.limit;
        expected.Entry.RstReceivedLimit = c.limit;

        EntryKeyDown(log, vk::M, kAltOnly);
        EXPECT_EQ(log, expected);
    }
}

TEST_F(EntryFieldRulesTest, BAndMWithAnyOtherModifierSetChangeNothing) {
    log.Entry.BandIndex = 3;
    log.Entry.ModeIndex = 1;
    log.Entry.RstSent = "57";
    log.Entry.RstReceived = "579";
    for (std::uint16_t key : {vk::B, vk::M}) {
        for (Modifiers m : kAllModifierSets) {
            // The shortcut needs Alt alone, not merely Alt among others: Alt+Shift+B belongs to
            // the sets that must do nothing. Skipping the one valid set leaves seven for each key.
            if (m == kAltOnly)
                continue;
            // The key codes of B and M equal the capital letters, so the cast makes the trace read
            // like "Ctrl+B".
            SCOPED_TRACE(describe(m) + static_cast<char>(key));
            const ContestLog before = log;
            EntryKeyDown(log, key, m);
            EXPECT_EQ(log, before);
        }
    }
}

TEST_F(EntryFieldRulesTest, AltWithOtherKeysChangesNothing) {
    log.Entry.QsoTime = "ab:cd";
    // A, N, and the numeric-pad 2 whose code is that of a lower-case b.
    for (std::uint16_t key : {std::uint16_t{65}, std::uint16_t{78}, std::uint16_t{98}, std::uint16_t{13}}) {
        SCOPED_TRACE(key);
        const ContestLog before = log;
        EntryKeyDown(log, key, kAltOnly);
        EXPECT_EQ(log, before);
    }
}

// Page Up raises its latch and lowers the other, Page Down does the reverse, and any other key
// lowers both. Page keys are followed by other keys so that each lowering starts from a raised
// latch, and near the end Page Down directly follows Page Up to show the two swapping.
TEST_F(EntryFieldRulesTest, EveryKeyRewritesBothLatches) {
    const struct {
        std::uint16_t key;
        Modifiers modifiers;
        bool up;
        bool down;
    } sequence[] = {
        {vk::PageUp, kNoModifiers, true, false}, {65, kNoModifiers, false, false},
        {vk::PageDown, kShift, false, true},     {vk::B, kAltOnly, false, false},
        {vk::PageUp, kCtrlAlt, true, false},     {vk::M, kAltOnly, false, false},
        {vk::PageDown, kAllThree, false, true},  {kEnter, kNoModifiers, false, false},
        {vk::PageUp, kAltOnly, true, false},     {vk::PageDown, kNoModifiers, false, true},
        {vk::B, kAltShift, false, false},
    };
    for (const auto& s : sequence) {
        SCOPED_TRACE(::testing::Message() << describe(s.modifiers) << s.key);
        // The log is shared by the whole sequence on purpose: each press meets the latches the
        // previous one left.
        EntryKeyDown(log, s.key, s.modifiers);
        EXPECT_EQ(log.PageUpLatch, s.up);
        EXPECT_EQ(log.PageDownLatch, s.down);
    }
}

TEST_F(EntryFieldRulesTest, PageUpAndPageDownStepTheTimeWhateverTheModifiers) {
    for (Modifiers m : kAllModifierSets) {
        SCOPED_TRACE(describe(m));
        log.Entry.QsoTime = "12:30";
        log.Entry.MinuteSpin.set(30);
        EntryKeyDown(log, vk::PageUp, m);
        EXPECT_EQ(log.Entry.QsoTime, "12:31");
        EXPECT_EQ(log.Entry.MinuteSpin.value(), 31);

        // Stepping down from a full hour shows the borrow: the minute goes from 0 to 59 and the
        // hour from 12 to 11.
        log.Entry.QsoTime = "12:00";
        log.Entry.MinuteSpin.set(0);
        EntryKeyDown(log, vk::PageDown, m);
        EXPECT_EQ(log.Entry.QsoTime, "11:59");
        EXPECT_EQ(log.Entry.MinuteSpin.value(), 59);
    }
}

TEST_F(EntryFieldRulesTest, EachRepeatedPageKeyStepsAgainAndOtherKeysDoNot) {
    // Two steps up cross midnight, 23:58 to 23:59 to 00:00, and carry the date to the 14th. The
    // single step down at the end must take back both the hour and the date.
    log.Entry.QsoTime = "23:58";
    log.Entry.MinuteSpin.set(58);
    EntryKeyDown(log, vk::PageUp, kNoModifiers);
    EntryKeyDown(log, vk::PageUp, kNoModifiers);
    EXPECT_EQ(log.Entry.QsoTime, "00:00");
    EXPECT_EQ(log.Entry.QsoDate, "2024-07-14");

    // The latch left by the last Page Up is rewritten before it is read.
    EntryKeyDown(log, 65, kNoModifiers);
    // Alt+B does act, on the band, but the clock must stay put even though Page Up was pressed
    // shortly before.
    EntryKeyDown(log, vk::B, kAltOnly);
    EntryKeyDown(log, kEnter, kNoModifiers);
    EXPECT_EQ(log.Entry.QsoTime, "00:00");
    EXPECT_EQ(log.Entry.MinuteSpin.value(), 0);

    EntryKeyDown(log, vk::PageDown, kNoModifiers);
    EXPECT_EQ(log.Entry.QsoTime, "23:59");
    EXPECT_EQ(log.Entry.QsoDate, "2024-07-13");
}

// The exception reaches the caller, and the time text and the minute spin must still hold their
// old values afterwards, so a failed step leaves no half-changed clock.
TEST_F(EntryFieldRulesTest, APageKeyOnATimeThatDoesNotConvertFails) {
    log.Entry.QsoTime = "ab:30";
    EXPECT_THROW(EntryKeyDown(log, vk::PageUp, kNoModifiers), ConversionError);
    EXPECT_EQ(log.Entry.QsoTime, "ab:30");
    EXPECT_EQ(log.Entry.MinuteSpin.value(), 30);
}

// ---------------------------------------------------------------------------------------------------------
// Enter in the call field and in the received-exchange field

TEST_F(EntryFieldRulesTest, EnterInTheCallFieldMovesToTheReceivedExchange) {
    // A false result means the character must not reach the field, a true one that it may. Enter
    // is used up by the focus move.
    EXPECT_FALSE(WorkedCallKeyPress(host, kEnter));
    EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::ExchangeReceived});
}

TEST_F(EntryFieldRulesTest, OtherCharactersInTheCallFieldPass) {
    for (char ch : {'A', 'a', '5', '/', ' ', '\n', kBackspace, '\xb9'}) {
        // Going through unsigned char traces '\xb9' as 185; where char is signed, a direct cast
        // would print -71.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(WorkedCallKeyPress(host, ch));
    }
    EXPECT_TRUE(host.focusMoves.empty());
}

// Runs the same entry through Enter and through AddQso and compares the two outcomes. The table
// fixes only the messages and the number of lines; the rest of the result is taken from AddQso, so
// the two paths cannot drift apart.
TEST_F(EntryFieldRulesTest, EnterInTheReceivedExchangeAddsTheQsoAsTheAddButtonDoes) {
    const struct {
        const char* name;
        bool headerComplete;
        const char* workedCall;
        bool autoIncrement;
        std::vector<std::string> messages;
        std::size_t lines;
    } cases[] = {
        {"header missing", false, "DL1ABC", false, {msg::kHeaderFirst}, 0},
        {"no call", true, "", false, {msg::kNoWorkedCall}, 0},
        {"complete", true, "DL1ABC", false, {}, 1},
        {"complete with auto-increment", true, "DL1ABC", true, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContestLog byEnter = log;
        byEnter.HeaderComplete = c.headerComplete;
        byEnter.Entry.EntryOwnCall = "SP9XYZ";
        byEnter.Entry.WorkedCall = c.workedCall;
        byEnter.Entry.AutoIncrement = c.autoIncrement;
        // Copied once the entry is complete and before either action runs, so both paths start
        // from the same state.
        ContestLog byButton = byEnter;
        ScriptedHost enterHost;
        ScriptedHost buttonHost;

        EXPECT_FALSE(ExchangeReceivedKeyPress(byEnter, enterHost, kEnter));
        AddQso(byButton, buttonHost);

        EXPECT_EQ(enterHost.messageTexts(), c.messages);
        EXPECT_EQ(byEnter.LogLines.size(), c.lines);
        EXPECT_EQ(byEnter, byButton);
        EXPECT_EQ(enterHost.messages, buttonHost.messages);
        EXPECT_EQ(enterHost.focusMoves, buttonHost.focusMoves);
        EXPECT_EQ(enterHost.events, buttonHost.events);
    }
}

TEST_F(EntryFieldRulesTest, EnterInTheReceivedExchangeLogsTheContact) {
    log.HeaderComplete = true;
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Entry.WorkedCall = "DL1ABC";
    log.Entry.AutoIncrement = true;
    // The line must be composed before the key press, since adding the contact empties the call
    // and, with auto-increment on, raises the sent exchange from "28" to "29".
    const std::string line = composeQsoLine(log.Entry, "28");

    EXPECT_FALSE(ExchangeReceivedKeyPress(log, host, kEnter));
    EXPECT_EQ(log.LogLines, std::vector<std::string>{line});
    EXPECT_TRUE(log.LogModified);
    EXPECT_EQ(log.Entry.ExchangeSent, "29");
    EXPECT_EQ(log.Entry.WorkedCall, "");
    EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::WorkedCall});
    EXPECT_TRUE(host.messages.empty());
}

// The entry is complete enough to be logged, so a character that wrongly triggered the add would
// show up as a changed log.
TEST_F(EntryFieldRulesTest, OtherCharactersInTheReceivedExchangePassAndAddNothing) {
    log.HeaderComplete = true;
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Entry.WorkedCall = "DL1ABC";
    const ContestLog before = log;
    for (char ch : {'A', 'z', '5', ' ', '\n', kBackspace, '\xea'}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(ExchangeReceivedKeyPress(log, host, ch));
    }
    EXPECT_EQ(log, before);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.events.empty());
}

// ---------------------------------------------------------------------------------------------------------
// Key filters

TEST_F(EntryFieldRulesTest, FilterReportKeySwallowsPlainLettersWithABeep) {
    // '@', '[', '`' and '{' are the direct neighbours of A to Z and a to z in ASCII, so their
    // passing pins both ends of the two refused ranges. Bytes from 0x80 up pass, even those that
    // are letters in a code page.
    const struct {
        char ch;
        bool passes;
    } cases[] = {
        {'A', false},   {'Z', false},   {'N', false},       {'a', false},   {'z', false},   {'0', true},
        {'9', true},    {'+', true},    {'-', true},        {' ', true},    {'@', true},    {'[', true},
        {'`', true},    {'{', true},    {kBackspace, true}, {kEnter, true}, {'\xb9', true}, {'\xa5', true},
        {'\xea', true}, {'\x9c', true}, {'\xff', true},     {'\x80', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.ch)));
        // A new host for each case keeps the beep count at 0 or 1 instead of adding up.
        ScriptedHost keyHost;
        EXPECT_EQ(FilterReportKey(keyHost, c.ch), c.passes);
        EXPECT_EQ(keyHost.beeps, c.passes ? 0 : 1);
    }
}

TEST_F(EntryFieldRulesTest, TypingIntoAReportKeepsAllButTheLetters) {
    EXPECT_EQ(typeThrough("5a9", [&](char ch) { return FilterReportKey(host, ch); }), "59");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(typeThrough("5+\xb9", [&](char ch) { return FilterReportKey(host, ch); }), "5+\xb9");
    // Still 1, because the host was not reset: the second text was typed without any refusal.
    EXPECT_EQ(host.beeps, 1);
}

// This filter takes only the character and has no host, so unlike the report filter it refuses
// without a beep. It also refuses Enter, which the report filter lets pass. '/' and ':' are the
// neighbours of '0' and '9' and pin the ends of the range.
TEST(FilterScoreKeyTest, OnlyDigitsAndBackspacePass) {
    const struct {
        char ch;
        bool passes;
    } cases[] = {
        {'0', true},     {'5', true},  {'9', true},  {kBackspace, true}, {'a', false},  {'A', false},
        {'-', false},    {'+', false}, {' ', false}, {kEnter, false},    {'\t', false}, {'\x1b', false},
        {'\x7f', false}, {'/', false}, {':', false}, {'\xb9', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.ch)));
        EXPECT_EQ(FilterScoreKey(c.ch), c.passes);
    }
    EXPECT_EQ(typeThrough("12a3", FilterScoreKey), "123");
}

TEST_F(EntryFieldRulesTest, LeavingTheReceivedExchangeUpperCasesOnlyPlainLetters) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"abc", "ABC"},
        {"PZK", "PZK"},
        {"", ""},
        {"sp-5 x1", "SP-5 X1"},
        // Letters with diacritics are not letters here: ą and ł stay small.
        {"\xb9z\xb3", "\xb9Z\xb3"},
        {"Mixed Case", "MIXED CASE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        log.Entry.ExchangeReceived = c.typed;
        ContestLog expected = log;
        expected.Entry.ExchangeReceived = c.stored;
        UpperCaseExchangeReceived(log);
        EXPECT_EQ(log, expected);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Digits-only sent exchange while auto-increment is on

struct SentExchangeCase {
    // Whether a text draws a warning while the box is ticked; when it is not, no text does.
    const char* text;
    bool warns;
};

// The rule looks at each character and does not convert the text: "+1" and "-1" warn although they
// are valid integers, and a blank or tab at either end warns too. The empty text has no offending
// character and stays quiet.
const SentExchangeCase kSentExchangeCases[] = {
    {"", false},   {"001", false}, {"28", false}, {"0123456789", false}, {"KR", true},   {"28 ", true},
    {" 28", true}, {"2a8", true},  {"-1", true},  {"+1", true},          {"\xb9", true}, {"28\t", true},
};

// What checks the sent exchange: the operator ticks the box, the program writes the field, or the field
// reports the operator's typing (it already holds the new text then).
enum class SentExchangeAction { Tick, Write, ChangeEvent };

// The message is null in the rows with the box unticked. It is read only for ticked rows, and a
// std::string must not be built from a null pointer, so each ticked row needs a text.
struct SentExchangeRuleCase {
    const char* name;
    SentExchangeAction action;
    bool ticked; // the box's state once the action has run
    const char* message;
};

const SentExchangeRuleCase kSentExchangeRuleCases[] = {
    {"ticking", SentExchangeAction::Tick, true, msg::kAutoIncrementTicking},
    {"unticking", SentExchangeAction::Tick, false, nullptr},
    {"writing while ticked", SentExchangeAction::Write, true, msg::kAutoIncrementChange},
    {"writing while unticked", SentExchangeAction::Write, false, nullptr},
    {"change event while ticked", SentExchangeAction::ChangeEvent, true, msg::kAutoIncrementChange},
    {"change event while unticked", SentExchangeAction::ChangeEvent, false, nullptr},
};

// Each row of the rule table becomes a test of its own with a new fixture, and each runs all
// twelve texts.
class SentExchangeRule : public EntryFieldRulesTest,
                         public ::testing::WithParamInterface<SentExchangeRuleCase> {};

// Only a warning, and only while ticked: the box keeps its state and the field the text.
TEST_P(SentExchangeRule, WarnsOnANonDigitOnlyWhileTicked) {
    const SentExchangeRuleCase& rule = GetParam();
    for (const SentExchangeCase& c : kSentExchangeCases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.text << "'");
        // Without the reset, the warning of an earlier text would still be recorded and break the
        // check for exactly one message, or for none.
        host = ScriptedHost{};
        log.Entry.AutoIncrement = rule.ticked; // the box has already changed its state
        // A write needs a different text beforehand, because writing the same one runs no rule;
        // "5" matches none of the cases. The other two actions check a field that already holds
        // the text.
        log.Entry.ExchangeSent = rule.action == SentExchangeAction::Write ? "5" : c.text;
        ContestLog expected = log;
        // The text is expected to stand even when it draws a warning: the rule neither refuses nor
        // restores it.
        expected.Entry.ExchangeSent = c.text;

        switch (rule.action) {
        case SentExchangeAction::Tick:
            AutoIncrementClicked(log, host);
            break;
        case SentExchangeAction::Write:
            SetExchangeSent(log, host, c.text);
            break;
        case SentExchangeAction::ChangeEvent:
            ExchangeSentChanged(log, host);
            break;
        }

        EXPECT_EQ(log, expected);
        if (rule.ticked && c.warns)
            expectWarning(rule.message);
        else
            expectNoWarning();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SentExchangeRule, ::testing::ValuesIn(kSentExchangeRuleCases),
                         test::NameOfCase{});

TEST_F(EntryFieldRulesTest, TypingALetterAfterTheNumberWarnsOnceAndDeletingItIsQuiet) {
    log.Entry.AutoIncrement = true;
    log.Entry.ExchangeSent = "";
    // "2" and "28" are quiet, "28a" warns, and going back to "28" is a real change but all digits
    // again. The host is not reset in between, so the check for one message covers all four
    // writes.
    for (const char* text : {"2", "28", "28a", "28"})
        SetExchangeSent(log, host, text);
    expectWarning(msg::kAutoIncrementChange);
    EXPECT_EQ(log.Entry.ExchangeSent, "28");
    EXPECT_TRUE(log.Entry.AutoIncrement);
}

TEST_F(EntryFieldRulesTest, WritingTheSameTextRunsNoChangeRule) {
    log.Entry.AutoIncrement = true;
    log.Entry.ExchangeSent = "KR";
    // The box is ticked and "KR" would warn, so only the unchanged text can explain the silence.
    SetExchangeSent(log, host, "KR");
    expectNoWarning();

    // A real change to another non-digit text warns.
    SetExchangeSent(log, host, "KR2");
    expectWarning(msg::kAutoIncrementChange);
}

} // namespace
} // namespace zelvik
