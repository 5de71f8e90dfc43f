#pragma once

#include "ContestLog.h"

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

// The contest band that holds a frequency, or nothing outside every band of the band list.
std::optional<int> bandIndexOfFrequency(std::int64_t hz);
// The mode list's index of a radio mode; nothing for the modes the list does not have.
std::optional<int> modeIndexOfRadioMode(std::string_view mode);

// Columns 5-10 of the QSO line: the radio's frequency in kHz while it lies on the chosen band and still
// carries that band's code, so the reader and the ADIF export see the same band; otherwise (no radio,
// another band, 10 m above 28,999 kHz, 2 m above 144,999 kHz) the band's fixed text.
std::string frequencyColumns(int bandIndex, std::int64_t radioHz);

// Follows the radio: its band and mode, where the lists have them, are set as Alt+B and Alt+M set them, a
// change of mode with its report defaults; a reading that changes neither leaves the reports as typed.
// The QSO line takes the radio's frequency from now on.
void FollowRadio(ContestLog& log, const RadioReading& reading);
// The radio no longer answers, or is no longer followed: the QSO line goes back to the band's fixed text.
void ForgetRadio(ContestLog& log);

// The status line of the radio (Windows-1250): frequency and mode, what was left unchanged, or that the
// radio does not answer.
std::string radioStatusText(const std::optional<RadioReading>& reading);

} // namespace zelvik
