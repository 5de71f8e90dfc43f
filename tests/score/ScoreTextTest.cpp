/*
 * Checks the texts made from a ContestScore: the line under the list, the hint for a QSO being
 * typed and the score table. A fixture holds three 20 m QSOs, and its tests call setUp first to
 * count them under a chosen contest, own call and country file. The text functions then read that
 * score, and the expected strings are put together from the msg constants, so a reworded message
 * does not break them.
 */
#include "ScoreText.h"

#include "Messages.h"
#include "QsoLineComposer.h"
#include "SmallCountryFile.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

class ScoreTexts : public ::testing::Test {
protected:
    ContestScore score;
    LogLineList lines{
        "QSO: 14000 CW 2024-07-13 1200 SP9XYZ        599 28     G4ABC         599 27",
        "QSO: 14000 CW 2024-07-13 1201 SP9XYZ        599 28     W1AW          599 8",
        "QSO: 14000 CW 2024-07-13 1202 SP9XYZ        599 28     W1AX          599 ?",
    };

    // GoogleTest does not run this by itself: its own hook is SetUp. A test may call it again to
    // count the same lines under other settings; without countries the score gets a null country
    // file.
    void setUp(std::string contest, std::string ownCall, bool countries = true) {
        score.setUp({std::move(contest), std::move(ownCall), {},
                     countries ? std::make_shared<const CountryFile>(kSmallCountryFile) : nullptr},
                    lines);
    }
};

TEST_F(ScoreTexts, TheLineUnderTheListSaysWhatItCanCount) {
    setUp("IARU-HF", "SP9XYZ");
    // G4ABC gives 3 points and W1AW 5, in zones 27 and 8: 8 points times 2 multipliers is 16. W1AX
    // sent "?" and is left to check.
    EXPECT_EQ(scoreLineText(score), std::string(msg::kScorePoints) + "8   " + msg::kScoreMultipliers + "2   " +
                                        msg::kScoreTotal + "16   " + msg::kScoreToCheck + "1");
    setUp("SP-DX", "SP9XYZ");
    EXPECT_EQ(scoreLineText(score), msg::kScoreNoRules);
    setUp("IARU-HF", "SP9XYZ", false);
    EXPECT_EQ(scoreLineText(score), msg::kScoreNoCountryFile);
    setUp("IARU-HF", "");
    EXPECT_EQ(scoreLineText(score), msg::kScoreOwnPlaceUnknown);
}

TEST_F(ScoreTexts, TheHintOnlyWhileAQsoIsTyped) {
    setUp("IARU-HF", "SP9XYZ");
    const std::string newMultiplier = std::string(msg::kScoreNewMultiplier) + "   ";
    const std::string none = std::string("0") + msg::kScorePointsUnit;
    const struct {
        const char* call;
        int band;
        const char* exchange;
        std::string hint;
        // Last and with a default, so that only the FM case has to name its mode.
        int mode = kModeCw;
    } cases[] = {
        {"G4ABD", 3, "27", std::string("3") + msg::kScorePointsUnit},
        {"G4ABD", 2, "27", newMultiplier + "3" + msg::kScorePointsUnit},
        {"DL1ABC", 3, "28", newMultiplier + "1" + msg::kScorePointsUnit},
        {"DL1ABC", 3, "DARC", newMultiplier + "1" + msg::kScorePointsUnit},
        {"", 3, "27", ""},
        {"G4ABD", 3, "", ""},
        {"G4ABD", 3, "  ", ""},
        // A QSO that would add no multiplier says so, whatever its exchange would be elsewhere.
        {"G4ABC", 3, "28", none},
        {"G4ABD", 3, "28", none, kModeFm},
        {"G4ABD", 6, "28", none},
        {"G4ABD", 3, "X1", none},
        {"QQ1ABC", 3, "28", none},
        // At sea: the zone sent is a multiplier, the points of another zone are still to be checked.
        {"G4ABD/MM", 3, "28", newMultiplier + "1" + msg::kScorePointsUnit},
        {"G4ABD/MM", 3, "29", newMultiplier + "0" + msg::kScorePointsUnit},
        {"G4ABD/MM", 3, "8", none},
    };
    // Multipliers count per band: zone 27 is already in the log on band 3, so G4ABD adds only
    // points there, but on band 2 the same zone is new.
    for (const auto& c : cases)
        EXPECT_EQ(entryScoreHint(score, {c.call, c.band, c.mode, "28", c.exchange}), c.hint)
            << c.call << " " << c.band << " " << c.mode << " " << c.exchange;
    setUp("SP-DX", "SP9XYZ");
    // The same entry gave 3 points above; a score that cannot count gives no hint at all, not a
    // zero.
    EXPECT_EQ(entryScoreHint(score, {"G4ABD", 3, kModeCw, "28", "27"}), "");
    setUp("IARU-HF", "");
    EXPECT_EQ(entryScoreHint(score, {"G4ABD", 3, kModeCw, "28", "27"}), "");
}

// The line under the list writes its numbers as the table does: plain integers, as large as they come.
TEST(ScoreNumbers, TheLineAndTheTableWriteThemAlike) {
    std::vector<std::string> lines;
    for (char first = 'A'; first <= 'Z'; ++first)
        for (char second = 'A'; second <= 'H'; ++second) {
            // The std::string comes first because "W1" + first would move a pointer instead of
            // joining text.
            std::string call = std::string("W1") + first + second;
            // Padded to the call column's 14 characters, so the exchange stays in its place.
            call.resize(14, ' ');
            lines.push_back("QSO: 14000 CW 2024-07-13 1200 SP9XYZ        599 28     " + call + "599 8");
        }
    ContestScore score;
    score.setUp({"IARU-HF", "SP9XYZ", {}, std::make_shared<const CountryFile>(kSmallCountryFile)},
                LogLineList(lines));
    // 26 times 8 calls make 208 QSOs of 5 points, all in zone 8: 1040, large enough for a
    // thousands separator to show.
    ASSERT_EQ(score.totals(), (ScoreTotals{208, 0, 1040, 1, 1040, 0}));
    EXPECT_EQ(scoreLineText(score), std::string(msg::kScorePoints) + "1040   " + msg::kScoreMultipliers + "1   " +
                                        msg::kScoreTotal + "1040");
    const std::string table = scoreTable(score);
    EXPECT_NE(table.find(" 1040 "), std::string::npos) << table;
    EXPECT_EQ(table.find("1 040"), std::string::npos) << table;
}

// Every band with QSOs a line, and the total last with its numbers as plain integers.
TEST_F(ScoreTexts, TheTableEndsInTheTotal) {
    setUp("IARU-HF", "SP9XYZ");
    const std::string table = scoreTable(score);
    EXPECT_EQ(table.substr(0, table.find('\n')).find(msg::kScoreBand), 0u) << table;
    EXPECT_NE(table.find("\n20M "), std::string::npos) << table;
    EXPECT_EQ(table.find("\n40M "), std::string::npos) << table;
    // The search starts before the table's closing newline, so it finds the one that ends the line
    // above.
    const std::string last = table.substr(table.rfind('\n', table.size() - 2) + 1);
    // Leading blanks go and runs of them shrink to one, so column widths do not matter.
    std::string squeezed;
    for (const char c : last)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
            squeezed += c;
    EXPECT_EQ(squeezed, std::string(msg::kScoreAllBands) + " 3 8 2 16 0 1\n");
}

} // namespace
} // namespace zelvik
