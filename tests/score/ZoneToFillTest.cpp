#include "ZoneToFill.h"
#include "AtTheRadioSupport.h"
#include "EntryLists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zelvik {
namespace {

using namespace test::entry_lists;

const CountryFile& debianCountries() {
    static const CountryFile file([] {
        std::ifstream in(ZELVIK_SHIPPED_CTY_DAT, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }());
    return file;
}

// A log of these calls with the exchanges they sent.
ContestLog logOf(const std::vector<std::pair<const char*, const char*>>& qsos) {
    ContestLog log = test::acceptedLog();
    test::ScriptedHost host;
    for (const auto& [call, exchange] : qsos) {
        log.Entry.ExchangeReceived = exchange;
        test::logContacts(log, host, {{call, k20, kCw}});
    }
    return log;
}

struct ZoneCase {
    const char* call;
    std::optional<int> zone;
};

TEST(ZoneToFill, TheZoneOfTheCallsCountryAsTheScorePlacesIt) {
    const ContestLog log = logOf({{"DL0HQ", "DARC"}, {"OE1A", "AC"}, {"SP9XYZ", "28"}, {"K1ABC", "PZK1"}});
    ASSERT_GT(debianCountries().entities(), 300u);
    const ZoneCase cases[] = {
        {"SP9XYZ", 28},    // also worked before with a zone
        {"sp9abc", 28},    // small letters as typed
        {"  SP9ABC ", 28}, // blanks at the ends
        {"W1AW", 8},
        {"JA1XYZ", 45},
        {"VK2ABC", 59},
        {"UA9ABC/3", 29},  // a call area digit after the call moves it to European Russia
        {"RA3ABC/9", 30},  // Asiatic Russia
        {"DL/W1ABC", 28},  // a prefix before the call names the country
        {"W1ABC/KH6", 61}, // and after it
        {"W1ABC/P", 8},    // a portable mark changes nothing
        {"SP9XYZ/QRP", 28},
        {"W1ABC/YOTA", 8},
        {"SP9XYZ/MM", std::nullopt}, // a maritime mobile is in no country
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"QQ1ABC", std::nullopt}, // a call no prefix of the file matches
        {"DL0HQ", std::nullopt},  // logged as a headquarters station: not guessed
        {"dl0hq", std::nullopt},
        {"OE1A", std::nullopt}, // an official
        {"K1ABC", 8},           // its exchange was no letters of a society: the zone is proposed
        {"DL0ABC", 28},         // a station of Germany never logged
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(ituZoneToFill(debianCountries(), log, c.call), c.zone) << "'" << c.call << "'";
}

// A headquarters station is known by what it sent, only once it is in the log.
TEST(ZoneToFill, AHeadquartersStationOnceLogged) {
    EXPECT_EQ(ituZoneToFill(debianCountries(), logOf({}), "DL0HQ"), 28);
    EXPECT_EQ(ituZoneToFill(debianCountries(), logOf({{"DL0HQ", "DARC"}}), "DL0HQ"), std::nullopt);
    EXPECT_EQ(ituZoneToFill(debianCountries(), logOf({{"DL0HQ", "28"}}), "DL0HQ"), 28);
}

} // namespace
} // namespace zelvik
