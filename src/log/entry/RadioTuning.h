#pragma once

#include "BandModeTables.h"
#include "ContestLog.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// What the radio reported in one poll: its frequency and Hamlib's name of its mode ("USB", "CW", ...).
struct RadioReading {
    std::int64_t frequencyHz = 0;
    std::string mode;

    bool operator==(const RadioReading&) const = default;
};

// What the radio is asked to do when the operator picks a band or a mode: tune, change its mode, or both.
struct RadioRequest {
    std::optional<std::int64_t> frequencyHz;
    std::optional<std::string> mode; // Hamlib's name

    bool operator==(const RadioRequest&) const = default;
};

// What the program knows of the radio it follows, beside the log: the last reading, the frequency last
// read on each band in this run, and the operator's band or mode that stands against the radio's.
struct RadioMemory {
    std::optional<RadioReading> last; // nothing while the radio does not answer
    std::array<std::int64_t, kBands.size()> bandHz{};
    // A band or mode the radio refused: it stays while the entry shows it and the radio stays where it
    // was at the first reading after the refusal.
    std::optional<int> heldBand;
    std::optional<int> heldMode;
    bool refusedJustNow = false;

    bool holding() const { return heldBand || heldMode; }
};

// The contest band that holds a frequency (edges included, compared in Hz), or nothing outside every band.
std::optional<int> bandIndexOfFrequency(std::int64_t hz);
// The mode list's index of a radio mode; nothing for the modes the list does not have.
std::optional<int> modeIndexOfRadioMode(std::string_view mode);

// The frequency field of the QSO line: the radio's frequency in kHz while it lies on the chosen band and
// still carries that band's code, so the reader and the ADIF export see the same band; otherwise (no radio,
// another band, 10 m above 28,999 kHz, 2 m above 144,999 kHz, 160 m and 80 m from 1999.5 and 3999.5 kHz
// up) the band's fixed text.
std::string frequencyColumns(int bandIndex, std::int64_t radioHz);

// Follows the radio: its band and mode, where the lists have them, are set as Alt+B and Alt+M set them, a
// change of mode with its report defaults; a reading that changes neither leaves the reports as typed. A
// band or mode the radio refused stays until the radio's own band or mode changes. The QSO line takes the
// radio's frequency from now on.
void FollowRadio(ContestLog& log, RadioMemory& radio, const RadioReading& reading);
// The radio no longer answers, or is no longer followed: the QSO line goes back to the band's fixed text.
void ForgetRadio(ContestLog& log, RadioMemory& radio);

// The operator has just picked a band or a mode: what the radio must do so that it agrees, or nothing when
// it does not answer. A band goes to the frequency last read on it in this run, or to the
// band's usual start for the mode; the QSO line takes that frequency at once.
struct EntryChoice {
    bool band = false;
    bool mode = false;
};
std::optional<RadioRequest> RadioRequestForChoice(ContestLog& log, const RadioMemory& radio,
                                                  EntryChoice choice);
// The radio refused a request, or did not answer it: the operator's choice stays in the entry.
void RadioRefused(ContestLog& log, RadioMemory& radio, const RadioRequest& request);

// The status line of the radio (Windows-1250): frequency and mode, what was left unchanged, or that the
// radio does not answer.
std::string radioStatusText(const RadioMemory& radio);
std::string radioStatusText(const std::optional<RadioReading>& reading);
// The one-line warning beside the band and mode lists while the radio is outside the bands or in a mode
// the list lacks (Windows-1250); empty otherwise.
std::string radioEntryWarning(const RadioMemory& radio);

} // namespace zelvik
