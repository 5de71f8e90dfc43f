#include "RadioTuning.h"

#include "QsoLineComposer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelvik {
namespace {

using test::ScriptedHost;

constexpr int k160 = 0, k80 = 1, k40 = 2, k20 = 3, k10 = 5, k2 = 6;
constexpr int kSsb = 0, kCw = 1, kFm = 2;

TEST(RadioTuning, FrequencyToContestBand) {
    const struct {
        std::int64_t hz;
        std::optional<int> band;
    } cases[] = {
        {14'025'000, k20}, {7'150'000, k40},  {1'800'000, k160}, {2'000'000, k160},
        {3'999'999, k80},  {29'600'000, k10}, {144'300'000, k2}, {148'000'000, k2},
        {1'799'499, {}},   {1'799'500, k160}, {18'100'000, {}},  {10'120'000, {}},
        {14'350'499, k20}, {14'350'500, {}},  {50'100'000, {}},  {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandIndexOfFrequency(c.hz), c.band) << c.hz;
}

TEST(RadioTuning, RadioModeToModeList) {
    const struct {
        const char* mode;
        std::optional<int> index;
    } cases[] = {
        {"USB", kSsb}, {"LSB", kSsb}, {"CW", kCw},    {"CWR", kCw}, {"FM", kFm},
        {"AM", {}},    {"RTTY", {}},  {"PKTUSB", {}}, {"WFM", {}},  {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modeIndexOfRadioMode(c.mode), c.index) << c.mode;
}

// The radio's kHz stands in the band's columns only where the reader still finds the band in them.
TEST(RadioTuning, FrequencyColumnsKeepTheBandCode) {
    const struct {
        int band;
        std::int64_t hz;
        const char* text;
    } cases[] = {
        {k20, 14'025'000, " 14025"}, {k20, 14'025'499, " 14025"}, {k20, 14'025'500, " 14026"},
        {k20, 0, " 14000"},          {k40, 14'025'000, "  7000"}, {k160, 1'830'000, "  1830"},
        {k10, 28'500'000, " 28500"}, {k10, 29'600'000, " 28000"}, {k2, 144'300'000, "144300"},
        {k2, 145'500'000, "144000"}, {k20, 18'100'000, " 14000"}, {-1, 14'025'000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frequencyColumns(c.band, c.hz), c.text) << c.band << " " << c.hz;
}

ContestLog readyLog() {
    ContestLog log;
    log.HeaderComplete = true;
    QsoEntry& e = log.Entry;
    e.EntryOwnCall = "N0CALL";
    e.BandIndex = k20;
    e.ModeIndex = kSsb;
    e.QsoDate = "2024-07-13";
    e.QsoTime = "12:05";
    e.RstSent = "57";
    e.RstReceived = "59";
    e.ExchangeSent = "28";
    e.WorkedCall = "N1CALL";
    e.ExchangeReceived = "PZK";
    return log;
}

TEST(RadioTuning, LineCarriesTheRadiosFrequencyOnlyWhileFollowed) {
    ContestLog log = readyLog();
    ScriptedHost host;
    FollowRadio(log, {14'025'000, "USB"});
    AddQso(log, host);
    log.Entry.WorkedCall = "N2CALL";
    ForgetRadio(log);
    AddQso(log, host);

    ASSERT_EQ(log.LogLines.size(), 2u);
    EXPECT_EQ(log.LogLines[0],
              "QSO: 14025 PH 2024-07-13 1205 N0CALL        57  28     N1CALL        59  PZK    ");
    EXPECT_EQ(log.LogLines[1],
              "QSO: 14000 PH 2024-07-13 1205 N0CALL        57  28     N2CALL        59  PZK    ");
}

TEST(RadioTuning, FirstReadingSetsBandAndModeWithTheModesReports) {
    ContestLog log = readyLog();
    FollowRadio(log, {7'025'000, "CW"});
    const QsoEntry& e = log.Entry;
    EXPECT_EQ(e.BandIndex, k40);
    EXPECT_EQ(e.ModeIndex, kCw);
    EXPECT_EQ(e.RstSent, "599");
    EXPECT_EQ(e.RstReceived, "599");
    EXPECT_EQ(e.RstSentLimit, 3);
    EXPECT_EQ(e.RstReceivedLimit, 3);
    EXPECT_EQ(e.RadioFrequency, 7'025'000);

    FollowRadio(log, {7'150'000, "LSB"});
    EXPECT_EQ(e.ModeIndex, kSsb);
    EXPECT_EQ(e.RstSent, "59");
    EXPECT_EQ(e.RstSentLimit, 2);
}

// The radio wins over the lists at every reading (after a new log, a loaded file or the operator's own
// pick), but a mode that is already chosen is not applied again: typed reports stay.
TEST(RadioTuning, EveryReadingSetsTheListsButKeepsTypedReports) {
    ContestLog log = readyLog();
    QsoEntry& e = log.Entry;
    FollowRadio(log, {14'025'000, "CW"});
    e.BandIndex = k80;
    e.ModeIndex = kFm;
    e.RstSent = "57";

    FollowRadio(log, {14'030'000, "CW"});
    EXPECT_EQ(e.BandIndex, k20);
    EXPECT_EQ(e.ModeIndex, kCw);
    EXPECT_EQ(e.RstSent, "599");
    EXPECT_EQ(e.RadioFrequency, 14'030'000);

    e.RstSent = "579";
    FollowRadio(log, {14'031'000, "CW"});
    EXPECT_EQ(e.RstSent, "579");
}

TEST(RadioTuning, OutsideTheBandsAndOtherModesLeaveTheEntry) {
    ContestLog log = readyLog();
    QsoEntry& e = log.Entry;
    FollowRadio(log, {18'100'000, "PKTUSB"});
    EXPECT_EQ(e.BandIndex, k20);
    EXPECT_EQ(e.ModeIndex, kSsb);
    EXPECT_EQ(e.RstSent, "57");
    EXPECT_EQ(e.RadioFrequency, 18'100'000);
}

TEST(RadioTuning, StatusText) {
    const struct {
        std::optional<RadioReading> reading;
        std::string text;
    } cases[] = {
        {std::nullopt, "brak po\xb3\xb9"
                       "czenia z radiem"},
        {RadioReading{14'025'000, "CW"}, "Radio: 14025,0 kHz CW"},
        {RadioReading{7'150'049, "LSB"}, "Radio: 7150,0 kHz LSB"},
        {RadioReading{7'150'050, "LSB"}, "Radio: 7150,1 kHz LSB"},
        {RadioReading{18'100'000, "USB"},
         "Radio: 18100,0 kHz USB, poza pasmami"},
        {RadioReading{14'074'000, "PKTUSB"}, "Radio: 14074,0 kHz PKTUSB, inna emisja"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(radioStatusText(c.reading), c.text);
}

} // namespace
} // namespace zelvik
