/*
 * Composes a QSO line from an entry with a radio frequency and sends that one line two ways:
 * through adifRecord, whose record must hold the expected band and frequency, and through the
 * Cabrillo reader into an empty log, whose entry must take on the line's band and mode.
 */
#include "AdifExporter.h"
#include "CabrilloReader.h"
#include "LoadCabrillo.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvik {
namespace {

using test::ScriptedHost;

// A line that carries the radio's frequency reads back to its band and exports its real frequency.
TEST(RadioFrequencyLine, ReadsBackToItsBandAndExportsTheFrequency) {
    const struct {
        int band;
        // At 29'600'000 the line holds the band's own text instead, hence 28.000 in the export.
        std::int64_t hz;
        const char* bandPiece;
        // The tag's number counts the value's characters: 6 for 14.025, 5 for 1.830.
        const char* frequencyPiece;
    } cases[] = {
        {3, 14'025'000, "<BAND:3>20M ", "<FREQ:6>14.025 "},
        {0, 1'830'000, "<BAND:4>160M ", "<FREQ:5>1.830 "},
        {2, 7'150'000, "<BAND:3>40M ", "<FREQ:5>7.150 "},
        {5, 28'500'000, "<BAND:3>10M ", "<FREQ:6>28.500 "},
        {5, 29'600'000, "<BAND:3>10M ", "<FREQ:6>28.000 "},
        {6, 144'300'000, "<BAND:2>2M ", "<FREQ:7>144.300 "},
    };
    for (const auto& c : cases) {
        QsoEntry entry;
        entry.BandIndex = c.band;
        entry.ModeIndex = 1;
        entry.QsoDate = "2024-07-13";
        entry.QsoTime = "12:05";
        entry.EntryOwnCall = "N0CALL";
        entry.RstSent = "599";
        entry.WorkedCall = "N1CALL";
        entry.RstReceived = "599";
        entry.RadioFrequency = c.hz;
        const std::string line = composeQsoLine(entry, "28");

        const std::string record = adifRecord(line, "", {"", "", true});
        EXPECT_NE(record.find(c.bandPiece), std::string::npos) << record;
        EXPECT_NE(record.find(c.frequencyPiece), std::string::npos) << record;

        ContestLog log;
        // No row has band -1, so a load that leaves the band unset fails even for 160 m, whose
        // index is 0.
        log.Entry.BandIndex = -1;
        ScriptedHost host;
        takeCabrillo(log, host, readCabrillo(line + "\r\n", log.Header));
        EXPECT_EQ(log.Entry.BandIndex, c.band) << line;
        EXPECT_EQ(log.Entry.ModeIndex, 1) << line;
    }
}

} // namespace
} // namespace zelvik
