#include "RadioTuning.h"

#include "EntryFieldRules.h"
#include "EntryLists.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelvik {
namespace {

using test::ScriptedHost;

// The status line of a radio on this frequency (kHz, with its tenth) and mode.
std::string shownRadio(const char* kilohertz, const char* mode) {
    return std::string(msg::kRadioStatus) + kilohertz + msg::kRadioKilohertz + mode;
}

using namespace test::entry_lists;

TEST(RadioTuning, FrequencyToContestBand) {
    const struct {
        std::int64_t hz;
        std::optional<int> band;
    } cases[] = {
        {14'025'000, k20}, {7'150'000, k40},  {1'800'000, k160}, {2'000'000, k160}, {3'999'999, k80},
        {4'000'000, k80},  {4'000'001, {}},   {29'600'000, k10}, {144'300'000, k2}, {148'000'000, k2},
        {1'799'499, {}},   {1'799'500, {}},   {1'799'999, {}},   {2'000'400, {}},   {18'100'000, {}},
        {10'120'000, {}},  {14'350'000, k20}, {14'350'001, {}},  {50'100'000, {}},  {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandIndexOfFrequency(c.hz), c.band) << c.hz;
}

TEST(RadioTuning, RadioModeToModeList) {
    const struct {
        const char* mode;
        std::optional<int> index;
    } cases[] = {
        {"USB", kSsb}, {"LSB", kSsb},    {"CW", kCw},      {"CWR", kCw}, {"FM", kFm},
        {"FMN", kFm},  {"PKTUSB", kSsb}, {"PKTLSB", kSsb}, {"AM", {}},   {"RTTY", {}},
        {"PKTFM", {}}, {"WFM", {}},      {"usb", {}},      {"", {}},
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
        {k160, 1'999'499, "  1999"}, {k160, 2'000'000, "  1800"}, {k80, 4'000'000, "  3500"},
        {k160, 1'799'900, "  1800"},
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
    RadioMemory radio;
    ScriptedHost host;
    FollowRadio(log, radio, {14'025'000, "USB"});
    AddQso(log, host);
    log.Entry.WorkedCall = "N2CALL";
    ForgetRadio(log, radio);
    AddQso(log, host);

    ASSERT_EQ(log.LogLines.size(), 2u);
    EXPECT_EQ(log.LogLines[0],
              "QSO: 14025 PH 2024-07-13 1205 N0CALL        57  28     N1CALL        59  PZK    ");
    EXPECT_EQ(log.LogLines[1],
              "QSO: 14000 PH 2024-07-13 1205 N0CALL        57  28     N2CALL        59  PZK    ");
}

TEST(RadioTuning, FirstReadingSetsBandAndModeWithTheModesReports) {
    ContestLog log = readyLog();
    RadioMemory radio;
    FollowRadio(log, radio, {7'025'000, "CW"});
    const QsoEntry& e = log.Entry;
    EXPECT_EQ(e.BandIndex, k40);
    EXPECT_EQ(e.ModeIndex, kCw);
    EXPECT_EQ(e.RstSent, "599");
    EXPECT_EQ(e.RstReceived, "599");
    EXPECT_EQ(e.RstSentLimit, 3);
    EXPECT_EQ(e.RstReceivedLimit, 3);
    EXPECT_EQ(e.RadioFrequency, 7'025'000);

    FollowRadio(log, radio, {7'150'000, "LSB"});
    EXPECT_EQ(e.ModeIndex, kSsb);
    EXPECT_EQ(e.RstSent, "59");
    EXPECT_EQ(e.RstSentLimit, 2);
}

// The radio wins over the lists at every reading (after a new log, a loaded file or the operator's own
// pick), but a mode that is already chosen is not applied again: typed reports stay.
TEST(RadioTuning, EveryReadingSetsTheListsButKeepsTypedReports) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    FollowRadio(log, radio, {14'025'000, "CW"});
    e.BandIndex = k80;
    e.ModeIndex = kFm;
    e.RstSent = "57";

    FollowRadio(log, radio, {14'030'000, "CW"});
    EXPECT_EQ(e.BandIndex, k20);
    EXPECT_EQ(e.ModeIndex, kCw);
    EXPECT_EQ(e.RstSent, "599");
    EXPECT_EQ(e.RadioFrequency, 14'030'000);

    e.RstSent = "579";
    FollowRadio(log, radio, {14'031'000, "CW"});
    EXPECT_EQ(e.RstSent, "579");
    FollowRadio(log, radio, {14'031'000, "CWR"});
    EXPECT_EQ(e.RstSent, "579");
}

// Outside the bands or in a mode the list lacks, the entry keeps what the operator sees, and the warning
// beside the lists says why until the radio is back.
TEST(RadioTuning, OutsideTheBandsAndOtherModesLeaveTheEntryWithAWarning) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    EXPECT_EQ(radioEntryWarning(radio), "");
    FollowRadio(log, radio, {14'025'000, "FM"});
    EXPECT_EQ(e.ModeIndex, kFm);
    EXPECT_EQ(radioEntryWarning(radio), "");

    const struct {
        RadioReading reading;
        int band;
        const char* warning;
    } cases[] = {
        {{14'025'000, "RTTY"}, k20, msg::kRadioOtherModeWarning},
        {{1'799'500, "LSB"}, k20, msg::kRadioOutsideWarning},
        {{18'100'000, "AM"}, k20, msg::kRadioOutsideAndOtherWarning},
        {{7'025'000, "RTTY"}, k40, msg::kRadioOtherModeWarning},
        {{7'025'000, "PKTLSB"}, k40, ""},
    };
    for (const auto& c : cases) {
        FollowRadio(log, radio, c.reading);
        EXPECT_EQ(e.BandIndex, c.band) << c.reading.frequencyHz << " " << c.reading.mode;
        EXPECT_EQ(e.RadioFrequency, c.reading.frequencyHz);
        EXPECT_EQ(radioEntryWarning(radio), c.warning) << c.reading.frequencyHz << " " << c.reading.mode;
    }
    EXPECT_EQ(e.ModeIndex, kSsb);
    ForgetRadio(log, radio);
    EXPECT_EQ(radioEntryWarning(radio), "");
}

// A band picked by the operator tunes the radio to where it was last on that band in this run, else to
// the band's usual start for the mode; a mode sets the radio's mode, SSB with the sideband of the band.
TEST(RadioTuning, ChoiceAsksTheRadioToFollow) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    FollowRadio(log, radio, {14'025'000, "CW"});
    FollowRadio(log, radio, {7'012'300, "CW"});

    e.BandIndex = k20;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, false}), (RadioRequest{14'025'000, {}}));
    EXPECT_EQ(e.RadioFrequency, 14'025'000);
    e.BandIndex = k80;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, false}), (RadioRequest{3'520'000, {}}));
    e.ModeIndex = kSsb;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, true}), (RadioRequest{3'700'000, "LSB"}));
    e.BandIndex = k40;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {false, true}), (RadioRequest{{}, "LSB"}));
    e.BandIndex = k2;
    e.ModeIndex = kFm;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, true}), (RadioRequest{145'500'000, "FM"}));
    e.BandIndex = k20;
    e.ModeIndex = kSsb;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, true}), (RadioRequest{14'025'000, "USB"}));

    // Each pick is sent, even one that the last reading seems to have already: a request still on its way
    // may change the radio before it.
    e.BandIndex = k40;
    e.ModeIndex = kCw;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, true}), (RadioRequest{7'012'300, "CW"}));
    // A band picked and then SSB before the radio answered: the sideband of the new band.
    e.BandIndex = k80;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, false}), (RadioRequest{3'520'000, {}}));
    e.ModeIndex = kSsb;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {false, true}), (RadioRequest{{}, "LSB"}));
    // A radio that does not answer is asked nothing.
    ForgetRadio(log, radio);
    e.BandIndex = k20;
    EXPECT_EQ(RadioRequestForChoice(log, radio, {true, true}), std::nullopt);
    EXPECT_EQ(e.RadioFrequency, 0);
}

// A refused request leaves the operator's band and mode, with their reports, until the radio itself
// moves; the line then takes the band's fixed text, not a frequency of another band.
TEST(RadioTuning, RefusedChoiceStaysUntilTheRadioMoves) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    FollowRadio(log, radio, {7'025'000, "LSB"});
    e.BandIndex = k20;
    e.ModeIndex = kCw;
    ApplyModeDefaults(log);
    e.RstSent = "579";
    const auto request = RadioRequestForChoice(log, radio, {true, true});
    ASSERT_TRUE(request);
    RadioRefused(log, radio, *request);
    EXPECT_EQ(radioStatusText(radio), shownRadio("7025,0", "LSB") + msg::kRadioRefused);

    FollowRadio(log, radio, {7'025'100, "LSB"});
    EXPECT_EQ(e.BandIndex, k20);
    EXPECT_EQ(e.ModeIndex, kCw);
    EXPECT_EQ(e.RstSent, "579");
    ScriptedHost host;
    AddQso(log, host);
    ASSERT_EQ(log.LogLines.size(), 1u);
    EXPECT_EQ(log.LogLines[0].substr(0, 14), "QSO: 14000 CW ");

    // Back on the radio's band and mode, nothing is held against it any more.
    e.BandIndex = k40;
    e.ModeIndex = kSsb;
    FollowRadio(log, radio, {7'025'100, "LSB"});
    EXPECT_EQ(radioStatusText(radio), shownRadio("7025,1", "LSB"));
    e.ModeIndex = kCw;
    ASSERT_TRUE(RadioRequestForChoice(log, radio, {false, true}));
    RadioRefused(log, radio, *RadioRequestForChoice(log, radio, {false, true}));

    FollowRadio(log, radio, {3'710'000, "LSB"});
    EXPECT_EQ(e.BandIndex, k80);
    EXPECT_EQ(e.ModeIndex, kCw);
    FollowRadio(log, radio, {3'710'000, "CW"});
    EXPECT_EQ(e.ModeIndex, kCw);
    FollowRadio(log, radio, {3'710'000, "USB"});
    EXPECT_EQ(e.ModeIndex, kSsb);
    EXPECT_EQ(radioStatusText(radio), shownRadio("3710,0", "USB"));
}

// Two picks in a row whose second the radio refuses: the first reading after the refusal already has the
// first pick, and from there the refused band stands until the radio moves again.
TEST(RadioTuning, TheFirstReadingAfterARefusalIsWhereTheRadioStays) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    FollowRadio(log, radio, {21'200'000, "USB"});
    e.BandIndex = k10;
    ASSERT_TRUE(RadioRequestForChoice(log, radio, {true, false}));
    e.BandIndex = k2;
    const auto second = RadioRequestForChoice(log, radio, {true, false});
    ASSERT_TRUE(second);
    RadioRefused(log, radio, *second);

    FollowRadio(log, radio, {28'400'000, "USB"});
    EXPECT_EQ(e.BandIndex, k2);
    EXPECT_TRUE(radio.holding());
    FollowRadio(log, radio, {28'401'000, "USB"});
    EXPECT_EQ(e.BandIndex, k2);
    FollowRadio(log, radio, {21'300'000, "USB"});
    EXPECT_EQ(e.BandIndex, k15);
    EXPECT_FALSE(radio.holding());
}

// A band that the program itself puts in the entry (a new log, a loaded file) is no choice of the
// operator's: the radio's band wins again at the next reading.
TEST(RadioTuning, AnotherBandInTheEntryEndsTheHold) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    FollowRadio(log, radio, {7'025'000, "CW"});
    e.BandIndex = k20;
    RadioRefused(log, radio, *RadioRequestForChoice(log, radio, {true, false}));
    FollowRadio(log, radio, {7'025'000, "CW"});
    EXPECT_EQ(e.BandIndex, k20);
    e.BandIndex = k160; // as a new log sets it
    FollowRadio(log, radio, {7'025'000, "CW"});
    EXPECT_EQ(e.BandIndex, k40);
    EXPECT_FALSE(radio.holding());
    EXPECT_EQ(radioStatusText(radio), shownRadio("7025,0", "CW"));
}

// A refused mode leaves the frequency of a band request that went through; a refused band takes the
// line back to the radio's last frequency, which is not on the chosen band, so to the band's fixed text.
TEST(RadioTuning, ARefusedModeKeepsTheTunedFrequency) {
    ContestLog log = readyLog();
    RadioMemory radio;
    QsoEntry& e = log.Entry;
    FollowRadio(log, radio, {14'025'000, "CW"});
    e.BandIndex = k40;
    ASSERT_TRUE(RadioRequestForChoice(log, radio, {true, false}));
    EXPECT_EQ(e.RadioFrequency, 7'020'000);
    e.ModeIndex = kFm;
    const auto mode = RadioRequestForChoice(log, radio, {false, true});
    ASSERT_TRUE(mode);
    RadioRefused(log, radio, *mode);
    EXPECT_EQ(e.RadioFrequency, 7'020'000);
    EXPECT_EQ(frequencyColumns(e.BandIndex, e.RadioFrequency), "  7020");

    e.BandIndex = k80;
    RadioRefused(log, radio, *RadioRequestForChoice(log, radio, {true, false}));
    EXPECT_EQ(frequencyColumns(e.BandIndex, e.RadioFrequency), "  3500");
}

// SSB moved across 10 MHz takes the other sideband with it; CW, FM and data modes keep the radio's mode.
TEST(RadioTuning, SsbOnAnotherBandTakesItsSideband) {
    const struct {
        RadioReading radio;
        int mode;
        int band;
        RadioRequest request;
    } cases[] = {
        {{7'100'000, "LSB"}, kSsb, k20, {14'200'000, "USB"}},
        {{14'200'000, "USB"}, kSsb, k80, {3'700'000, "LSB"}},
        {{14'200'000, "USB"}, kSsb, k15, {21'200'000, {}}},
        {{14'074'000, "PKTUSB"}, kSsb, k40, {7'100'000, {}}},
        {{14'025'000, "CW"}, kCw, k40, {7'020'000, {}}},
    };
    for (const auto& c : cases) {
        ContestLog log = readyLog();
        RadioMemory radio;
        FollowRadio(log, radio, c.radio);
        log.Entry.ModeIndex = c.mode;
        log.Entry.BandIndex = c.band;
        EXPECT_EQ(RadioRequestForChoice(log, radio, {true, false}), c.request)
            << c.radio.mode << " " << c.band;
    }
}

TEST(RadioTuning, StatusText) {
    const struct {
        std::optional<RadioReading> reading;
        std::string text;
    } cases[] = {
        {std::nullopt, msg::kRadioNotAnswering},
        {RadioReading{14'025'000, "CW"}, shownRadio("14025,0", "CW")},
        {RadioReading{7'150'049, "LSB"}, shownRadio("7150,0", "LSB")},
        {RadioReading{7'150'050, "LSB"}, shownRadio("7150,1", "LSB")},
        {RadioReading{18'100'000, "USB"}, shownRadio("18100,0", "USB") + msg::kRadioOutsideBands},
        {RadioReading{14'074'000, "PKTUSB"}, shownRadio("14074,0", "PKTUSB")},
        {RadioReading{14'080'000, "RTTY"}, shownRadio("14080,0", "RTTY") + msg::kRadioOtherMode},
    };
    for (const auto& c : cases)
        EXPECT_EQ(radioStatusText(c.reading), c.text);
}

} // namespace
} // namespace zelvik
