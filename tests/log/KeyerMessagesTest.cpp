/*
 * Checks the texts a Morse keyer sends, from the stored message to the time it takes on the air. A
 * message is checked as written, its macros are filled in from the station's values, and the
 * result is checked again under a limit of its own, since a value can bring in characters or
 * length that the message did not have. Captions are only shown, so they follow looser rules. The
 * checks return the finished problem text, or nothing when there is no fault, and the tests build
 * the expected text from the same message templates.
 */
#include "KeyerMessages.h"
#include "MessageMacros.h"
#include "Messages.h"
#include "MorseCharacters.h"
#include "QsoLineLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zelvik {
namespace {

// A message of the program with its %s and %d filled in, as the check fills them.
std::string fill(std::string text, const std::string& first, const std::string& second = {}) {
    // The text must contain a placeholder: without a '%', find returns npos and replace throws.
    text.replace(text.find('%'), 2, first);
    // The search starts from the beginning again, so a '%' inside the first value would be taken
    // for the second placeholder. None of the values used here contains one.
    if (const auto at = text.find('%'); at != std::string::npos)
        text.replace(at, 2, second);
    return text;
}

// A field that is not in the layout gives 0, which would make a macro's value empty and the length
// test below weaker without failing it.
std::size_t widthOf(LineField field) {
    for (const LineFieldColumns& f : kQsoLineFields)
        if (f.field == field)
            return f.columns.width();
    return 0;
}

TEST(KeyerMessages, TheDefaultsAreTheContestsMessagesAndEachPassesTheChecks) {
    struct DefaultCase {
        std::string_view caption;
        std::string_view text;
    };
    const DefaultCase cases[] = {
        {"CQ", "CQ TEST {MYCALL} {MYCALL} TEST"},
        {"Wymiana", "{CALL} 5NN {EXCH}"},
        {"TU", "TU {MYCALL}"},
        {"M\xf3j znak", "{MYCALL}"},
        {"Jego znak", "{CALL}"},
        {"QSO B4", "QSO B4"},
        {"?", "?"},
        {"AGN", "AGN"},
    };
    const KeyerMessageSet messages = defaultKeyerMessages();
    // The table is read by the same index as the set, so it needs a row for every key, in key
    // order. Index 0 is F1.
    for (std::size_t key = 0; key < messages.size(); ++key) {
        SCOPED_TRACE("F" + std::to_string(key + 1));
        EXPECT_EQ(messages[key].caption, cases[key].caption);
        EXPECT_EQ(messages[key].text, cases[key].text);
        EXPECT_EQ(messageProblem(messages[key].text), std::nullopt);
        EXPECT_EQ(captionProblem(messages[key].caption), std::nullopt);
    }
}

TEST(KeyerMessages, MacrosExpandToTheirValuesInCapitalsWithSingleBlanks) {
    // The values stand in the order own call, worked call, exchange, report, serial number, cut
    // numbers. Calls are in small letters here to show that the result is put in capitals.
    MacroValues station{"sp9abc", "dl1xyz", "15", "599", std::nullopt, false};
    MacroValues cut = station;
    cut.cutNumbers = true;
    MacroValues serial = station;
    serial.serial = "001";
    MacroValues empty;
    // Blanks inside the values are tidied as well: "  OK1AA" and "1  5" come out as "OK1AA" and "1
    // 5", so the tidying must cover the expanded text and not just the message. The cut report
    // turns 9 into N, 579 giving "57N".
    MacroValues spaced{" SP9ABC ", "  OK1AA", "1  5", "579", std::string(), true};
    struct ExpandCase {
        std::string_view text;
        const MacroValues* values;
        std::string_view expanded;
    };
    const ExpandCase cases[] = {
        {"CQ TEST {MYCALL} {MYCALL} TEST", &station, "CQ TEST SP9ABC SP9ABC TEST"},
        {"{CALL} 5NN {EXCH}", &station, "DL1XYZ 5NN 15"},
        {"TU {MYCALL}", &station, "TU SP9ABC"},
        {"{CALL}", &station, "DL1XYZ"},
        {"qso b4", &station, "QSO B4"},
        {"{RST}", &station, "599"},
        {"{RST}", &cut, "5NN"},
        {"{rst} {Call} {mycall} {eXcH}", &cut, "5NN DL1XYZ SP9ABC 15"}, // names in any case
        {"{RST} 100 {EXCH}", &cut, "5NN 100 15"},                       // only the report is cut
        {"{NR}", &serial, "001"},
        {"{NR}", &station, ""},                    // no serial number: nothing
        {"{CALL} {NR} TU", &station, "DL1XYZ TU"}, // and no double blank
        {"  {CALL}   {EXCH}  ", &empty, ""},       // blanks only: nothing to send
        {"{CALL} 5NN {EXCH}", &empty, "5NN"},
        {"{MYCALL}{CALL}", &station, "SP9ABCDL1XYZ"},
        {"{CALL} {RST} {EXCH}", &spaced, "OK1AA 57N 1 5"},
        {"{XYZ} {CALL}", &station, "{XYZ} DL1XYZ"}, // an unknown macro stays for the check to refuse
        {"{CALL", &station, "{CALL"},
        {"{}", &station, "{}"},
        {"", &station, ""},
        {"{CALL}}", &station, "DL1XYZ}"},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(expandMessage(c.text, *c.values), c.expanded);
    }
}

TEST(KeyerMessages, EachFaultOfAMessageIsNamed) {
    const std::string tooLong(kMessageTextLimit + 1, 'E');
    struct ProblemCase {
        std::string text;
        std::optional<std::string> problem;
    };
    // A macro's name runs from its brace to the next closing one, so "{CA{LL}" is reported as
    // "CA{LL". A closing brace without an opening one counts as a sign Morse lacks. Control
    // characters are named by their decimal code, a tab as "9", since they cannot be shown. Small
    // letters pass, as expansion puts them in capitals.
    const ProblemCase cases[] = {
        {"CQ {XYZ}", fill(msg::kKeyerUnknownMacro, "XYZ")},
        {"{}", fill(msg::kKeyerUnknownMacro, "")},
        {"{CALL} {MY CALL}", fill(msg::kKeyerUnknownMacro, "MY CALL")},
        {"{CA{LL}", fill(msg::kKeyerUnknownMacro, "CA{LL")},
        {"TU {CALL", fill(msg::kKeyerUnclosedMacro, "CALL")},
        {"TU {", fill(msg::kKeyerUnclosedMacro, "")},
        {"TU}", fill(msg::kKeyerNotMorse, "}")},
        {"NR #1", fill(msg::kKeyerNotMorse, "#")},
        {"\xa3\xd3\x44\x8f", fill(msg::kKeyerNotMorse, "\xa3")}, // "ŁÓDŹ": the first Polish letter
        {"z\xbf", fill(msg::kKeyerNotMorse, "\xbf")},
        {"5NN+", fill(msg::kKeyerNotMorse, "+")},
        {"5NN-1", fill(msg::kKeyerNotMorse, "-")},
        {"T~U", fill(msg::kKeyerNotMorse, "~")},
        {"TU^", fill(msg::kKeyerNotMorse, "^")},
        {"AR*", fill(msg::kKeyerNotMorse, "*")},
        {"CQ\tTEST", fill(msg::kKeyerControlCharacter, "9")},
        {"CQ\nTEST", fill(msg::kKeyerControlCharacter, "10")},
        {"CQ\x7f", fill(msg::kKeyerControlCharacter, "127")},
        {"# {XYZ}", fill(msg::kKeyerNotMorse, "#")}, // the first fault only
        {tooLong,
         fill(msg::kKeyerTextTooLong, std::to_string(tooLong.size()), std::to_string(kMessageTextLimit))},
        {std::string(kMessageTextLimit, 'E'), std::nullopt},
        {"", std::nullopt},
        {"cq test {mycall} {Call}", std::nullopt},
        {"QRL? 599/001 (TU) 'A' \"B\" @:;,.!&=", std::nullopt},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messageProblem(c.text), c.problem);
    }
}

TEST(KeyerMessages, EachFaultOfAnExpandedTextIsNamed) {
    struct ProblemCase {
        std::string text;
        std::optional<std::string> problem;
    };
    // Braces have no meaning after expansion, so "{XYZ}" fails on its first character and not as
    // an unknown macro. The string with the zero byte needs its length given, or it would end at
    // "A". The escape character and "4" are separate literals because a hex escape takes in every
    // hex digit that follows.
    const ProblemCase cases[] = {
        {"DL1XYZ 5NN 15", std::nullopt},
        {"dl1xyz", std::nullopt},
        {"5NN \xa3\xd3\x44\x8f", fill(msg::kKeyerNotMorse, "\xa3")}, // a field held a Polish letter
        {"{XYZ}", fill(msg::kKeyerNotMorse, "{")},
        {std::string("A\0B", 3), fill(msg::kKeyerControlCharacter, "0")},
        {"\x1b"
         "4",
         fill(msg::kKeyerControlCharacter, "27")}, // never a request of the keyer's own
        {std::string(kKeyedTextLimit, 'E'), std::nullopt},
        {std::string(kKeyedTextLimit + 1, 'E'),
         fill(msg::kKeyerTextTooLong, std::to_string(kKeyedTextLimit + 1), std::to_string(kKeyedTextLimit))},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(keyedTextProblem(c.text), c.problem);
    }
}

// Ties the two limits to the column widths: a message that passes its own check must still fit the
// keyer once each macro has grown to full width. Widening a column or raising the message limit
// can make this fail.
TEST(KeyerMessages, TheLongestTextExpandsWithinWhatTheKeyerTakes) {
    // Each macro's value as wide as its column of the QSO line; the serial number stands in the exchange.
    MacroValues widest;
    widest.myCall = std::string(widthOf(LineField::OwnCall), 'M');
    widest.call = std::string(widthOf(LineField::WorkedCall), 'C');
    widest.exchange = std::string(widthOf(LineField::ExchangeSent), 'X');
    widest.rst = std::string(widthOf(LineField::RstSent), '5');
    widest.serial = std::string(widthOf(LineField::ExchangeSent), '1');
    for (const std::string_view macro : {"{MYCALL}", "{CALL}", "{EXCH}", "{RST}", "{NR}"}) {
        SCOPED_TRACE(std::string(macro));
        std::string text;
        // Adds whole macros only, since a part of one would be an unclosed macro. After the second
        // loop fewer than four characters of the limit are left unused.
        while (text.size() + macro.size() <= kMessageTextLimit)
            text += macro;
        // The room left after the last whole one taken by the macro that grows most for its length.
        while (text.size() + 4 <= kMessageTextLimit)
            text += "{NR}";
        // Stops here if the text is not a valid message, because its expanded length would then
        // prove nothing.
        ASSERT_EQ(messageProblem(text), std::nullopt);
        const std::string expanded = expandMessage(text, widest);
        EXPECT_LE(expanded.size(), kKeyedTextLimit);
        EXPECT_EQ(keyedTextProblem(expanded), std::nullopt);
    }
}

TEST(KeyerMessages, EachFaultOfACaptionIsNamed) {
    struct CaptionCase {
        std::string caption;
        std::optional<std::string> problem;
    };
    // Length is tried exactly at the limit and one above it. Control characters are refused here
    // too, although '#' and letters outside ASCII are not.
    const CaptionCase cases[] = {
        {"", std::nullopt},
        {"M\xf3j znak #1", std::nullopt}, // Polish letters and any sign: it is only shown
        {std::string(kCaptionLimit, 'W'), std::nullopt},
        {std::string(kCaptionLimit + 1, 'W'),
         fill(msg::kKeyerCaptionTooLong, std::to_string(kCaptionLimit + 1), std::to_string(kCaptionLimit))},
        {"CQ\tTEST", fill(msg::kKeyerControlCharacter, "9")},
        {"CQ\r", fill(msg::kKeyerControlCharacter, "13")},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(captionProblem(c.caption), c.problem);
    }
}

TEST(KeyerMessages, MorseCarriesCapitalsDigitsBlankAndTheUsualPunctuationOnly) {
    std::string carried;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    // Characters are collected in code order, so the expected string must be in that order too.
    for (int code = 0; code < 256; ++code)
        if (morseCarries(static_cast<char>(code)))
            carried += static_cast<char>(code);
    EXPECT_EQ(carried, " !\"&'(),./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    for (const char c : morsePunctuation())
        EXPECT_TRUE(morseCarries(c)) << c;
}

TEST(KeyerMessages, ATextsKeyingTimeCountsEachSignAndGapInDotLengths) {
    struct TimeCase {
        std::string_view text;
        long long dots;
    };
    // A dot counts 1, a dash 3, the gap between signs of a character 1, and the gap after a
    // character 3, even after the last. So "?" is 4 dots, 2 dashes, 5 inner gaps and the closing
    // gap: 4 + 6 + 5 + 3 = 18. A blank adds 4 to the gap before it, making the 7 between words:
    // PARIS alone is 46, with the blank 50. A character without Morse adds nothing.
    const TimeCase cases[] = {
        {"PARIS ", 50}, // the word the speed in words per minute is measured by
        {"paris ", 50}, {"PARIS PARIS ", 100}, {"E", 4},           // a dot and the gap of 3
        {"T", 6},                                                  // a dash and the gap of 3
        {"0", 22},                                                 // five dashes
        {"?", 18},      {"5NN", 12 + 8 + 8},   {"", 0},  {"#", 0}, // no sign
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(morseDotLengths(c.text), c.dots);
    }
}

} // namespace
} // namespace zelvik
