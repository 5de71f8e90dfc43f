/*
 * Pins the ASCII text rules with literal tables: trimming controls and blanks, comparing without
 * case, and raising to capitals. Rules that come in two forms are run on the same input and must
 * agree, the view against the string and the in-place change against the returned one. Bytes above
 * 127 must pass through untouched.
 */
#include "TextRules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zelvik {
namespace {

TEST(TextRules, TrimmedControlViewsTheTextWithoutControlsAndBlanksAtItsEnds) {
    struct TrimCase {
        std::string_view text;
        std::string_view trimmed;
    };
    // The \x01 stands in a literal of its own because a hex escape takes in every hex digit after
    // it: "\x01a" would be the single byte 0x1a.
    const TrimCase cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"QSO", "QSO"},
        {"  name : Jan ", "name : Jan"},
        {"\x01"
         "a b\x1f",
         "a b"},
        {"\xb9\xea", "\xb9\xea"}, // bytes above 127 are text
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::string_view trimmed = trimmedControl(c.text);
        EXPECT_EQ(trimmed, c.trimmed);
        EXPECT_EQ(trimControl(c.text), c.trimmed);
        // A view into the text itself, not a copy.
        if (!trimmed.empty()) {
            EXPECT_GE(trimmed.data(), c.text.data());
            // The ends may be equal, as for "QSO", where nothing is trimmed.
            EXPECT_LE(trimmed.data() + trimmed.size(), c.text.data() + c.text.size());
        }
    }
}

TEST(TextRules, EqualUpperAsciiComparesOnlyAToZWithoutCase) {
    struct CompareCase {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const CompareCase cases[] = {
        {"QSO", "QSO", true},    {"qso", "QSO", true},    {"Start-Of-Log", "START-OF-LOG", true},
        {"", "", true},          {"QSO", "QSO ", false},  {"QS", "QSO", false},
        {"X-QSO", "QSO", false}, {"\xb9", "\xa5", false}, // small and capital a-ogonek: only a-z have
                                                          // capitals here
        {"[", "{", false},                                // 32 apart as a-z and A-Z are, yet no letters
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(equalUpperAscii(c.a, c.b), c.equal);
        // Swapped, "QS" against "QSO" also runs with the longer text first, so a match on a mere
        // prefix fails whichever side is short.
        EXPECT_EQ(equalUpperAscii(c.b, c.a), c.equal);
    }
}

TEST(TextRules, MakeUpperAsciiChangesOnlyAToZInPlace) {
    // The brace is the byte right after z (0x7b after 0x7a), so a range one too wide would change
    // it.
    std::string text = "sp9xyz/p \xb9\xea {a-z} 599";
    makeUpperAscii(text);
    EXPECT_EQ(text, "SP9XYZ/P \xb9\xea {A-Z} 599");
    EXPECT_EQ(upperAscii("sp9xyz/p \xb9\xea {a-z} 599"), text);
}

} // namespace
} // namespace zelvik
