/*
 * Tests how CountryFile reads the text of a country file and places calls by it, with a short
 * snippet, with cut, damaged and random text, and with the shipped file. placeOf turns what locate
 * finds into a Place that owns its name and can be compared; an empty result means that the call
 * has no country. A reading fault does not lose the entities before it, so error, number of
 * entities and placed calls are checked together. For the shipped file, plainEntries reads the
 * text a second, simpler way to check against.
 */
#include "CountryFile.h"
#include "CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using Kind = CountryFileError::Kind;

// A few entities as the real file writes them: a WAE-only entity, prefixes with their own zones, exact
// calls with and without overrides, one with a slash.
const std::string kSnippet = "Poland:                   15:  28:  EU:   52.28:   -18.67:    -1.0:  SP:\r\n"
                             "    3Z,HF,SN,SO,SP,SQ,SR;\r\n"
                             "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\r\n"
                             "    DA,DB,DC,DD,DF,DG,DH,DJ,DK,DL,DM,DN,DO,DP,DQ,DR;\r\n"
                             "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\r\n"
                             "    AA,K,N,W,W6(3)[6],=KL7QQ,=W1OVR(4)[7],=W1AW/MM,\r\n"
                             "    =W1EUR{EU};\r\n"
                             "Alaska:                   01:  01:  NA:   61.40:   148.87:     8.0:  KL:\r\n"
                             "    AL,KL,NL,WL;\r\n"
                             "Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:\r\n"
                             "    R9,UA9,=UA9ZZ{EU}<55.75/-37.62>~-3.0~;\r\n"
                             "African Italy:            33:  37:  AF:   35.67:   -12.67:    -1.0:  *IG9:\r\n"
                             "    IG9,IH9;\r\n";

struct Place {
    std::string entity;
    int cq;
    int itu;
    Continent continent;

    // Zones and continent must match as well as the name: W6XYZ placed with the entity's zones 5
    // and 8 would fail where 3 and 6 are expected.
    bool operator==(const Place&) const = default;
};

std::optional<Place> placeOf(const std::optional<CountryLocation>& location) {
    if (!location)
        return std::nullopt;
    return Place{std::string(location->entity), location->cqZone, location->ituZone, location->continent};
}

std::ostream& operator<<(std::ostream& out, const std::optional<Place>& place) {
    if (!place)
        return out << "no country";
    return out << place->entity << " " << place->cq << " " << place->itu << " " << int(place->continent);
}

// These repeat the columns of the snippet, and the tests of the shipped file use three of them
// too, so a changed value has to hold for both.
const Place kPoland{"Poland", 15, 28, Continent::Europe};
const Place kGermany{"Fed. Rep. of Germany", 14, 28, Continent::Europe};
const Place kUsa{"United States of America", 5, 8, Continent::NorthAmerica};
const Place kAlaska{"Alaska", 1, 1, Continent::NorthAmerica};
const Place kAsiaticRussia{"Asiatic Russia", 17, 30, Continent::Asia};

struct LocateCase {
    const char* name;
    const char* call;
    std::optional<Place> expected;
};

std::ostream& operator<<(std::ostream& out, const LocateCase& c) {
    return out << c.name;
}

class Locate : public testing::TestWithParam<LocateCase> {};

TEST_P(Locate, PlacesTheCallAsLoggersDo) {
    const CountryFile file(kSnippet);
    ASSERT_FALSE(file.error());
    EXPECT_EQ(placeOf(file.locate(GetParam().call)), GetParam().expected);
}

// Of the prefixes a call starts with, the longest counts: KL7AA starts with K and KL, so it is in
// Alaska. An exact call comes before that, so KL7QQ is in the United States. In an entry, (3)
// replaces the CQ zone, [6] the ITU zone and {EU} the continent. /P, /M and /QRP leave the call
// where it is, a listed prefix on either side of the slash moves it, and /MM and /AM leave it
// without a country unless the file lists that very call.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locate,
    testing::Values(
        LocateCase{"ordinary", "SP9XYZ", kPoland}, LocateCase{"small letters", "sp9xyz", kPoland},
        LocateCase{"two-letter prefix", "DL1ABC", kGermany}, LocateCase{"one-letter prefix", "K1ABC", kUsa},
        LocateCase{"longest prefix wins", "KL7AA", kAlaska},
        LocateCase{"prefix with its own zones", "W6XYZ", Place{kUsa.entity, 3, 6, Continent::NorthAmerica}},
        LocateCase{"exact call beats a longer prefix", "KL7QQ", kUsa},
        LocateCase{"exact call with zones", "W1OVR", Place{kUsa.entity, 4, 7, Continent::NorthAmerica}},
        LocateCase{"exact call with a continent", "W1EUR", Place{kUsa.entity, 5, 8, Continent::Europe}},
        LocateCase{"overrides that no rule reads", "UA9ZZ",
                   Place{"Asiatic Russia", 17, 30, Continent::Europe}},
        LocateCase{"exact call of a portable", "W1OVR/P", Place{kUsa.entity, 4, 7, Continent::NorthAmerica}},
        LocateCase{"prefix after a call without exact", "UA9AA", kAsiaticRussia},
        LocateCase{"WAE-only entity", "IG9ABC", Place{"African Italy", 33, 37, Continent::Africa}},
        LocateCase{"portable", "SP9XYZ/P", kPoland}, LocateCase{"mobile", "SP9XYZ/M", kPoland},
        LocateCase{"low power", "SP9XYZ/QRP", kPoland}, LocateCase{"call area digit", "SP9XYZ/1", kPoland},
        LocateCase{"prefix before the call", "DL/SP9XYZ", kGermany},
        LocateCase{"prefix after the call", "SP9XYZ/DL", kGermany},
        LocateCase{"prefix with a digit", "KL7/SP9XYZ", kAlaska},
        LocateCase{"prefix and portable", "DL/SP9XYZ/P", kGermany},
        LocateCase{"maritime mobile", "SP9XYZ/MM", std::nullopt},
        LocateCase{"aeronautical mobile", "SP9XYZ/AM", std::nullopt},
        LocateCase{"maritime after a prefix", "DL/SP9XYZ/MM", std::nullopt},
        LocateCase{"exact call beats maritime", "W1AW/MM", kUsa},
        LocateCase{"no prefix matches", "QQ1ABC", std::nullopt}, LocateCase{"empty", "", std::nullopt},
        LocateCase{"a slash alone", "/P", std::nullopt}, LocateCase{"blanks", "  ", std::nullopt}),
    test::NameOfCase());

// entities counts those read whole before the fault; the error holds its kind and its line,
// counted from 1.
struct ErrorCase {
    const char* name;
    std::string text;
    std::optional<CountryFileError> error;
    std::size_t entities;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) {
    return out << c.name;
}

class ReadFaults : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReadFaults, StopWithTheFaultAndKeepTheWholeEntitiesBefore) {
    const CountryFile file(GetParam().text);
    EXPECT_EQ(file.error(), GetParam().error);
    EXPECT_EQ(file.entities(), GetParam().entities);
    // What was read before the fault still places its calls.
    if (GetParam().entities > 0) {
        // Poland is the first entity in each text of the table that has one, so a count above 0
        // means that this call is placed.
        EXPECT_EQ(placeOf(file.locate("SP9XYZ")), kPoland);
    }
}

const std::string kPolandOnly = kSnippet.substr(0, kSnippet.find("Fed."));

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFaults,
    testing::Values(
        ErrorCase{"sound", kSnippet, std::nullopt, 6},
        ErrorCase{"no last line end", kSnippet.substr(0, kSnippet.size() - 2), std::nullopt, 6},
        ErrorCase{"empty", "", CountryFileError{Kind::NoEntities, 1}, 0},
        ErrorCase{"blank lines", " \r\n\r\n", CountryFileError{Kind::NoEntities, 3}, 0},
        ErrorCase{"other bytes", std::string("\x00\xff\x10\x89PNG\r\n", 9),
                  CountryFileError{Kind::BadEntityLine, 1}, 0},
        ErrorCase{"cut in the prefixes", kSnippet.substr(0, kSnippet.find("DL,DM")),
                  CountryFileError{Kind::Unterminated, 4}, 1},
        ErrorCase{"cut in an entity's line", kPolandOnly + "Fed. Rep. of Germany:     14:  28",
                  CountryFileError{Kind::Unterminated, 3}, 1},
        ErrorCase{"zone out of range", kPolandOnly + "X:  14:  91:  EU:  1.0:  2.0:  -1.0:  X:\r\n  X;\r\n",
                  CountryFileError{Kind::BadEntityLine, 3}, 1},
        ErrorCase{"unknown continent", kPolandOnly + "X:  14:  28:  XX:  1.0:  2.0:  -1.0:  X:\r\n  X;\r\n",
                  CountryFileError{Kind::BadEntityLine, 3}, 1},
        ErrorCase{"latitude no number",
                  kPolandOnly + "X:  14:  28:  EU:  north:  2.0:  -1.0:  X:\r\n  X;\r\n",
                  CountryFileError{Kind::BadEntityLine, 3}, 1},
        ErrorCase{"a field short", kPolandOnly + "X:  14:  28:  EU:  1.0:  2.0:  X:\r\n  X;\r\n",
                  CountryFileError{Kind::BadEntityLine, 3}, 1},
        ErrorCase{"bad prefix", kPolandOnly + "X:  14:  28:  EU:  1.0:  2.0:  -1.0:  X:\r\n  X,X?;\r\n",
                  CountryFileError{Kind::BadPrefix, 4}, 1},
        ErrorCase{"empty prefix", kPolandOnly + "X:  14:  28:  EU:  1.0:  2.0:  -1.0:  X:\r\n  X,,Y;\r\n",
                  CountryFileError{Kind::BadPrefix, 4}, 1},
        ErrorCase{"unclosed override",
                  kPolandOnly + "X:  14:  28:  EU:  1.0:  2.0:  -1.0:  X:\r\n  X[28;\r\n",
                  CountryFileError{Kind::BadPrefix, 4}, 1},
        ErrorCase{"override zone no number",
                  kPolandOnly + "X:  14:  28:  EU:  1.0:  2.0:  -1.0:  X:\r\n  X(a);\r\n",
                  CountryFileError{Kind::BadPrefix, 4}, 1}),
    test::NameOfCase());

// Every cut of the file keeps exactly the entities whose ';' it holds, and places their calls as the whole
// file does; anything cut inside an entity is told.
TEST(CountryFileCut, KeepsTheWholeEntitiesOfEveryCut) {
    const CountryFile whole(kSnippet);
    for (std::size_t cut = 0; cut <= kSnippet.size(); ++cut) {
        const std::string text = kSnippet.substr(0, cut);
        const CountryFile file(text);
        // In the snippet a ';' stands only at the end of an entity, so their number is the number
        // of entities read whole.
        const auto closed = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';'));
        ASSERT_EQ(file.entities(), closed) << cut;
        // Only blanks and line ends after the last ';' mean that no entity is left open. With no
        // ';' at all, rfind gives npos, and npos + 1 is 0, so the whole text is looked at. The
        // empty text thus counts as being at an end, and the test for closed == 0 below still asks
        // for an error there.
        const bool atAnEnd = text.find_first_not_of(" \r\n", text.rfind(';') + 1) == std::string::npos;
        EXPECT_EQ(file.error().has_value(), !atAnEnd || closed == 0) << cut;
        for (const char* call : {"SP9XYZ", "DL1ABC", "W6XYZ", "KL7QQ", "UA9ZZ", "IG9ABC"}) {
            const auto found = file.locate(call);
            // A call whose entity is cut off may have no place, but a place that is found must be
            // the whole file's.
            if (found) {
                EXPECT_EQ(placeOf(found), placeOf(whole.locate(call))) << cut << " " << call;
            }
        }
    }
}

// Random bytes, and the file with random bytes changed: a table and an error or none, never a crash.
TEST(CountryFileNoise, AnyBytesGiveATable) {
    std::mt19937 random(1250);
    for (int round = 0; round < 300; ++round) {
        std::string text = kSnippet;
        // Odd rounds read up to 199 random bytes, even ones the snippet with up to three bytes
        // changed, which can get further into the reading than plain noise.
        if (round % 2) {
            text.resize(random() % 200);
            for (char& c : text)
                c = static_cast<char>(random());
        } else {
            for (int change = 0; change < 3; ++change)
                text[random() % text.size()] = static_cast<char>(random());
        }
        const CountryFile file(text);
        EXPECT_LE(file.entities(), 6u);
        if (file.entities() == 0) {
            EXPECT_TRUE(file.error());
        }
        // The places found aren't checked, only that locate returns for calls with slashes in odd
        // spots, such as /3, 3/ and 1/2/3.
        for (const char* call : {"SP9XYZ", "W6XYZ/P", "DL/SP9XYZ", "KL7QQ", "UA9ZZ/3", "W1ABC/YOTA/0", "/3",
                                 "3/", "1/2/3", "SP/3", "ABC/9", "KL7/W1ABC/6", "SP9XYZ/DL1/2"})
            static_cast<void>(file.locate(call));
    }
}

std::string shippedFile() {
    // Binary mode keeps the bytes as they are, so the line ends are read as shipped. A file that
    // can't be opened gives an empty text, on which the tests below fail rather than pass with
    // nothing checked.
    std::ifstream in(ZELVIK_SHIPPED_CTY_DAT, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file's prefixes and exact calls with their entities, read with no more than splitting at
// ':', ',' and ';': the plain reading the tables are checked against.
struct PlainEntry {
    std::string text;
    bool exact;
    std::string entity;
};

std::vector<PlainEntry> plainEntries(const std::string& file) {
    std::vector<PlainEntry> entries;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t nameEnd = file.find(':', at);
        if (nameEnd == std::string::npos)
            break;
        std::string entity = file.substr(at, nameEnd - at);
        entity.erase(0, entity.find_first_not_of(" \r\n"));
        // An entity's first line has eight ':', the name's being the first, so seven more steps
        // lead to the one after the primary prefix. For Poland that is the ':' after SP, and the
        // list of prefixes runs from there to the ';'.
        std::size_t fields = nameEnd;
        for (int field = 1; field < 8; ++field)
            fields = file.find(':', fields + 1);
        const std::size_t end = file.find(';', fields);
        std::stringstream items(file.substr(fields + 1, end - fields - 1));
        for (std::string item; std::getline(items, item, ',');) {
            // Lists run over several lines, so an item can carry a line end and the blanks that
            // indent the next line.
            item.erase(std::remove_if(item.begin(), item.end(),
                                      [](char c) { return c == ' ' || c == '\r' || c == '\n'; }),
                       item.end());
            const bool exact = !item.empty() && item[0] == '=';
            // Cuts off the '=' and the overrides. In =W1OVR(4)[7] the '(' is at 6, so 5 characters
            // from 1 on give W1OVR. Without an override the length is huge, and substr stops at
            // the end of the item.
            item = item.substr(exact ? 1 : 0, item.find_first_of("([<{~") - (exact ? 1 : 0));
            entries.push_back({item, exact, entity});
        }
        at = end + 1;
    }
    return entries;
}

// Calls made of every prefix of the shipped file and a random tail: the entity found is the one of the
// longest prefix the call starts with, as a scan of all prefixes finds it (calls that are exact calls of
// the file are left out).
TEST(ShippedCountryFile, EveryPrefixWithATailFindsTheLongestPrefixsEntity) {
    const std::string text = shippedFile();
    const CountryFile file(text);
    const std::vector<PlainEntry> entries = plainEntries(text);
    ASSERT_GT(entries.size(), 5000u);
    std::map<std::string, std::string> prefixes; // the first entity of a prefix listed twice counts
    std::set<std::string> exactCalls;
    for (const PlainEntry& entry : entries)
        entry.exact ? static_cast<void>(exactCalls.insert(entry.text))
                    : static_cast<void>(prefixes.emplace(entry.text, entry.entity));
    std::mt19937 random(28);
    const std::string tailLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int checked = 0;
    for (const auto& [prefix, entity] : prefixes) {
        for (int tail = 0; tail < 3; ++tail) {
            std::string call = prefix;
            for (int i = 0; i < tail; ++i)
                call += tailLetters[random() % tailLetters.size()];
            if (exactCalls.count(call) || call.find('/') != std::string::npos)
                continue;
            // The tail can make a longer prefix: K with the tail L gives KL, so the prefix the
            // call was built from is not always the answer. The scan tries the whole call, then
            // one character less each time, and ends at the latest at the prefix it was built
            // from, which is in the map.
            std::size_t length = call.size();
            while (!prefixes.count(call.substr(0, length)))
                --length;
            const auto found = file.locate(call);
            ASSERT_TRUE(found) << call;
            // Only the entity is compared, as the plain reading throws the zones and continents of
            // the overrides away.
            ASSERT_EQ(found->entity, prefixes.at(call.substr(0, length)))
                << call << " (longest prefix " << call.substr(0, length) << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}

// Calls with slashes as the shipped file places them: a call area digit after the call moves it where the
// file knows the new area, an exact call of the file still comes first, and a part after the call names
// the country only when the file lists it as a prefix.
class ShippedLocate : public testing::TestWithParam<LocateCase> {};

TEST_P(ShippedLocate, PlacesTheCallAsLogCheckingDoes) {
    // Static, so the large file is read once for the cases run in one process.
    static const CountryFile file(shippedFile());
    ASSERT_FALSE(file.error());
    EXPECT_EQ(placeOf(file.locate(GetParam().call)), GetParam().expected);
}

const Place kEuropeanRussia{"European Russia", 16, 29, Continent::Europe};
const Place kShippedUsa{"United States of America", 5, 8, Continent::NorthAmerica};

// A digit after the call is read as the call area: UA9ABC/3 is placed in European Russia, and
// W1ABC/6 gets zones 3 and 6 instead of 5 and 8. Where the file doesn't know the new area the call
// stays, as 3D2ABC/1 stays in Fiji. An unlisted part such as YOTA is passed over, so an area digit
// after it still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedLocate,
    testing::Values(
        LocateCase{"home call", "UA9ABC", kAsiaticRussia},
        LocateCase{"area 3 is European Russia", "UA9ABC/3", kEuropeanRussia},
        LocateCase{"area 3 with portable", "UA9ABC/3/P", kEuropeanRussia},
        LocateCase{"portable before the area", "UA9ABC/P/3", kEuropeanRussia},
        LocateCase{"area 9 is Asiatic Russia", "RA3ABC/9", kAsiaticRussia},
        LocateCase{"area 4 is Spain", "EA8ABC/4", Place{"Spain", 14, 37, Continent::Europe}},
        LocateCase{"area 8 is the Canary Islands", "EA4ABC/8",
                   Place{"Canary Islands", 33, 36, Continent::Africa}},
        LocateCase{"area with zones of its own", "W1ABC/6",
                   Place{kShippedUsa.entity, 3, 6, Continent::NorthAmerica}},
        LocateCase{"the last digit is the area", "S58ABC/3", Place{"Slovenia", 15, 28, Continent::Europe}},
        LocateCase{"an area the file does not know", "3D2ABC/1", Place{"Fiji", 32, 56, Continent::Oceania}},
        LocateCase{"exact call with its area", "R9AV/6", kEuropeanRussia},
        LocateCase{"exact call beats the area", "KH6XX/0",
                   Place{kShippedUsa.entity, 4, 7, Continent::NorthAmerica}},
        LocateCase{"part the file does not list", "W1ABC/YOTA", kShippedUsa},
        LocateCase{"part the file does not list with an area", "UA9ABC/YOTA/3", kEuropeanRussia},
        LocateCase{"listed part after the call", "SP9XYZ/DL", kGermany},
        LocateCase{"listed part with a digit", "W1ABC/KH6", Place{"Hawaii", 31, 61, Continent::Oceania}},
        LocateCase{"listed part of an island", "SP9XYZ/EA8",
                   Place{"Canary Islands", 33, 36, Continent::Africa}},
        LocateCase{"listed part before the call", "DL/W1ABC", kGermany},
        LocateCase{"listed prefix and its area", "SP9XYZ/JA1", Place{"Japan", 25, 45, Continent::Asia}}),
    test::NameOfCase());

TEST(ShippedCountryFile, ReadsWholeAndPlacesWellKnownCalls) {
    const CountryFile file(shippedFile());
    // GoogleTest evaluates what is streamed only when the expectation fails, so error()->line is
    // not read while there is no error.
    EXPECT_FALSE(file.error()) << "line " << file.error()->line;
    // A lower bound and not the exact number, so a shipped file with a few entities more or fewer
    // still passes.
    EXPECT_GT(file.entities(), 300u);
    EXPECT_EQ(placeOf(file.locate("SP9XYZ")), kPoland);
    EXPECT_EQ(placeOf(file.locate("DL/SP9XYZ")), kGermany);
    const auto usa = file.locate("W1ABC");
    ASSERT_TRUE(usa);
    EXPECT_EQ(usa->continent, Continent::NorthAmerica);
    EXPECT_EQ(usa->entity, "United States of America");
    const auto japan = file.locate("JA1ABC");
    ASSERT_TRUE(japan);
    EXPECT_EQ(japan->continent, Continent::Asia);
    EXPECT_EQ(japan->ituZone, 45);
}

} // namespace
} // namespace zelvik
