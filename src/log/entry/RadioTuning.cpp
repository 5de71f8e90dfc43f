#include "RadioTuning.h"

#include "EntryFieldRules.h"
#include "Messages.h"
#include "QsoLineLayout.h"

#include <charconv>
#include <iterator>
#include <utility>

namespace zelvik {

namespace {
struct RadioMode {
    std::string_view name;
    int modeIndex;
};

// Hamlib's modes that the mode list has: data modes on a sideband (voice keyers, sound-card modes) count
// as SSB, narrow FM as FM.
constexpr RadioMode kRadioModes[] = {
    {"USB", kModeSsb},   {"LSB", kModeSsb}, {"PKTUSB", kModeSsb}, {"PKTLSB", kModeSsb},
    {"CW", kModeCw},     {"CWR", kModeCw},  {"FM", kModeFm},         {"FMN", kModeFm},
};

// SSB takes the sideband of the frequency.
constexpr std::int64_t kUpperSidebandFromHz = 10'000'000;
std::string radioModeName(int modeIndex, std::int64_t hz) {
    if (modeIndex == kModeSsb)
        return hz < kUpperSidebandFromHz ? "LSB" : "USB";
    return std::string(kModes[static_cast<std::size_t>(modeIndex)].radioMode);
}

bool isSideband(std::string_view mode) {
    return mode == "USB" || mode == "LSB";
}

// Whether a refused choice still stands at a reading: the entry still shows it, the radio has something
// else, and the radio has not moved since the first reading after the refusal.
bool stillHeld(const std::optional<int>& held, int shown, std::optional<int> now, std::optional<int> before,
               bool firstAfterRefusal) {
    return held && *held == shown && now != shown && (firstAfterRefusal || now == before);
}

// Whole kHz, to the nearest: the QSO line's unit.
std::int64_t kilohertz(std::int64_t hz) {
    return (hz + 500) / 1000;
}

// Blanks before the number up to the width; a longer number stands whole. Written for every QSO of a file
// read, so without printf's parsing of a format.
std::string rightAligned(std::int64_t value, std::size_t width) {
    char digits[24];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    std::string text(length < width ? width - length : 0, ' ');
    text.append(digits, length);
    return text;
}

std::optional<int> bandOf(const std::optional<RadioReading>& reading) {
    return reading ? bandIndexOfFrequency(reading->frequencyHz) : std::nullopt;
}

std::optional<int> modeOf(const std::optional<RadioReading>& reading) {
    return reading ? modeIndexOfRadioMode(reading->mode) : std::nullopt;
}

} // namespace

std::optional<int> bandIndexOfFrequency(std::int64_t hz) {
    for (std::size_t i = 0; i < kBands.size(); ++i)
        if (hz >= kBands[i].lowHz && hz <= kBands[i].highHz)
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
    if (radioHz > 0 && bandIndexOfFrequency(radioHz) == bandIndex) {
        constexpr std::size_t width = columnsOf(LineField::Frequency).width();
        std::string text = rightAligned(kilohertz(radioHz), width);
        if (text.size() == width && bandIndexOfCode(cutPartOfField(text, LinePart::BandCode)) == bandIndex)
            return text;
    }
    return std::string(band->frequency);
}

void FollowRadio(ContestLog& log, RadioMemory& radio, const RadioReading& reading) {
    QsoEntry& e = log.Entry;
    const std::optional<RadioReading> previous = radio.last;
    const auto band = bandIndexOfFrequency(reading.frequencyHz);
    const auto mode = modeIndexOfRadioMode(reading.mode);
    radio.last = reading;
    e.RadioFrequency = reading.frequencyHz;
    if (band)
        radio.bandHz[static_cast<std::size_t>(*band)] = reading.frequencyHz;

    const bool firstAfterRefusal = std::exchange(radio.refusedJustNow, false);
    if (!stillHeld(radio.heldBand, e.BandIndex, band, bandOf(previous), firstAfterRefusal))
        radio.heldBand.reset();
    if (!stillHeld(radio.heldMode, e.ModeIndex, mode, modeOf(previous), firstAfterRefusal))
        radio.heldMode.reset();
    if (band && !radio.heldBand)
        e.BandIndex = *band;
    if (mode && !radio.heldMode && e.ModeIndex != *mode) {
        e.ModeIndex = *mode;
        ApplyModeDefaults(log);
    }
}

void ForgetRadio(ContestLog& log, RadioMemory& radio) {
    log.Entry.RadioFrequency = 0;
    radio.last.reset();
    radio.heldBand.reset();
    radio.heldMode.reset();
    radio.refusedJustNow = false;
}

std::optional<RadioRequest> RadioRequestForChoice(ContestLog& log, const RadioMemory& radio,
                                                  EntryChoice choice) {
    QsoEntry& e = log.Entry;
    const Band* band = bandAt(e.BandIndex);
    if (!radio.last || !band || !modeAt(e.ModeIndex))
        return std::nullopt;
    // Compared with nothing the radio said: the last reading may be older than a request still on its
    // way. The frequency is that of the latest request, or the radio's.
    RadioRequest request;
    std::int64_t hz = e.RadioFrequency ? e.RadioFrequency : radio.last->frequencyHz;
    if (choice.band) {
        const auto b = static_cast<std::size_t>(e.BandIndex);
        hz = radio.bandHz[b] ? radio.bandHz[b]
                             : kBands[b].startHz.*kModes[static_cast<std::size_t>(e.ModeIndex)].startHz;
        request.frequencyHz = hz;
        e.RadioFrequency = hz;
    }
    // SSB on another band takes that band's sideband; a data mode is left as the operator set it.
    const bool sidebandChanges = choice.band && e.ModeIndex == kModeSsb && isSideband(radio.last->mode) &&
                                 radio.last->mode != radioModeName(e.ModeIndex, hz);
    if (choice.mode || sidebandChanges)
        request.mode = radioModeName(e.ModeIndex, hz);
    if (!request.frequencyHz && !request.mode)
        return std::nullopt;
    return request;
}

void RadioRefused(ContestLog& log, RadioMemory& radio, const RadioRequest& request) {
    QsoEntry& e = log.Entry;
    if (request.frequencyHz) {
        radio.heldBand = e.BandIndex;
        e.RadioFrequency = radio.last ? radio.last->frequencyHz : 0;
    }
    if (request.mode)
        radio.heldMode = e.ModeIndex;
    radio.refusedJustNow = true;
}

std::string radioStatusText(const std::optional<RadioReading>& reading) {
    if (!reading)
        return msg::kRadioNotAnswering;
    const std::int64_t hundredHz = (reading->frequencyHz + 50) / 100;
    std::string text = msg::kRadioStatus + std::to_string(hundredHz / 10) + "," +
                       std::to_string(hundredHz % 10) + msg::kRadioKilohertz + reading->mode;
    if (!bandIndexOfFrequency(reading->frequencyHz))
        text += msg::kRadioOutsideBands;
    if (!modeIndexOfRadioMode(reading->mode))
        text += msg::kRadioOtherMode;
    return text;
}

std::string radioStatusText(const RadioMemory& radio) {
    std::string text = radioStatusText(radio.last);
    if (radio.last && radio.holding())
        text += msg::kRadioRefused;
    return text;
}

std::string radioEntryWarning(const RadioMemory& radio) {
    if (!radio.last)
        return {};
    const bool outside = !bandOf(radio.last);
    const bool otherMode = !modeOf(radio.last);
    if (outside && otherMode)
        return msg::kRadioOutsideAndOtherWarning;
    return outside ? msg::kRadioOutsideWarning : otherMode ? msg::kRadioOtherModeWarning : "";
}

} // namespace zelvik
