/*
 * Connects a radio's reading with the entry and with the text of the QSO line. A frequency is
 * rounded to whole kilohertz and looked up among the band edges, and a mode name in a small table;
 * FollowRadio puts what is found into the entry. When a line is composed, frequencyColumns decides
 * whether the radio's frequency or the band's own text is written. The status text uses the same
 * lookups, so it names what the entry could not follow.
 */
#include "RadioTuning.h"

#include "BandModeTables.h"
#include "EntryFieldRules.h"

#include <array>
#include <cstdio>

namespace zelvik {

namespace {
// Both edges belong to the band.
struct BandEdges {
    std::int64_t lowKhz;
    std::int64_t highKhz;
};

// The widest of the three regions' allocations, in the order of the band list.
constexpr std::array<BandEdges, 7> kBandEdges{{
    {1800, 2000},
    {3500, 4000},
    {7000, 7300},
    {14000, 14350},
    {21000, 21450},
    {28000, 29700},
    {144000, 148000},
}};
// A row's position is the band index. This checks only the number of rows; their order has to be
// kept by hand.
static_assert(kBandEdges.size() == kBands.size());

struct RadioMode {
    std::string_view name;
    int modeIndex;
};

constexpr RadioMode kRadioModes[] = {
    {"USB", 0}, {"LSB", 0}, {"CW", 1}, {"CWR", 1}, {"FM", 2},
};

// Whole kHz, to the nearest: the QSO line's unit, and the unit of the band edges.
std::int64_t kilohertz(std::int64_t hz) {
    // The rounding also decides at the edges: 14350499 Hz becomes 14350 and is in the band,
    // 14350500 Hz becomes 14351 and is outside.
    return (hz + 500) / 1000;
}

std::string rightAligned(std::int64_t value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
    return text;
}

// brak połączenia z radiem
constexpr const char* kNoRadio = "brak po\xb3\xb9"
                                 "czenia z radiem";
// , poza pasmami
constexpr const char* kOutsideBands = ", poza pasmami";
// , inna emisja
constexpr const char* kOtherMode = ", inna emisja";
} // namespace

std::optional<int> bandIndexOfFrequency(std::int64_t hz) {
    const std::int64_t khz = kilohertz(hz);
    for (std::size_t i = 0; i < kBandEdges.size(); ++i)
        if (khz >= kBandEdges[i].lowKhz && khz <= kBandEdges[i].highKhz)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> modeIndexOfRadioMode(std::string_view mode) {
    for (const RadioMode& m : kRadioModes)
        if (m.name == mode)
            return m.modeIndex;
    return std::nullopt;
}

std::string frequencyColumns(int bandIndex, std::int64_t radioHz) {
    const Band* band = bandAt(bandIndex);
    if (!band)
        return {};
    // The radio's frequency counts only while it lies in the QSO's band; 0, or a band chosen apart
    // from the radio, leads to the band's own text.
    if (radioHz > 0 && bandIndexOfFrequency(radioHz) == bandIndex) {
        std::string text = rightAligned(kilohertz(radioHz), 6);
        // These two characters land in columns 6 and 7, from which the band is read back. A
        // frequency whose digits there don't give the same band is therefore not written.
        if (text.size() == 6 && bandIndexOfCode(std::string_view(text).substr(1, 2)) == bandIndex)
            return text;
    }
    return std::string(band->frequency);
}

void FollowRadio(ContestLog& log, const RadioReading& reading) {
    QsoEntry& e = log.Entry;
    // Kept even outside the bands, where the band index stays as it was.
    e.RadioFrequency = reading.frequencyHz;
    if (const auto band = bandIndexOfFrequency(reading.frequencyHz))
        e.BandIndex = *band;
    const auto mode = modeIndexOfRadioMode(reading.mode);
    // Only a change of mode applies the defaults, so repeated readings in one mode don't apply
    // them again.
    if (mode && e.ModeIndex != *mode) {
        e.ModeIndex = *mode;
        ApplyModeDefaults(log);
    }
}

void ForgetRadio(ContestLog& log) {
    // With 0, frequencyColumns falls back to the band's own text; band and mode stay as the radio
    // left them.
    log.Entry.RadioFrequency = 0;
}

std::string radioStatusText(const std::optional<RadioReading>& reading) {
    if (!reading)
        return kNoRadio;
    // Rounded to tenths of a kilohertz: 14025360 Hz gives 140254, shown as 14025,4.
    const std::int64_t hundredHz = (reading->frequencyHz + 50) / 100;
    std::string text = "Radio: " + std::to_string(hundredHz / 10) + "," + std::to_string(hundredHz % 10) +
                       " kHz " + reading->mode;
    if (!bandIndexOfFrequency(reading->frequencyHz))
        text += kOutsideBands;
    if (!modeIndexOfRadioMode(reading->mode))
        text += kOtherMode;
    return text;
}

} // namespace zelvik
