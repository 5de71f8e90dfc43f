#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zelvik {

struct Band {
    std::string_view name;      // as the band list shows it
    std::string_view frequency; // the QSO line's frequency field
    std::string_view code;      // the band code within it, which the reader and the ADIF export compare
    std::string_view adifPiece; // the ADIF BAND piece with its blank
};

struct Mode {
    std::string_view name;      // as the mode list shows it
    std::string_view lineText;  // the QSO line's mode field
    std::string_view letters;   // the letters within it
    std::string_view adifPiece; // the ADIF MODE piece with its blank
};

inline constexpr std::array<Band, 7> kBands{{
    {"160M", "  1800", " 1", "<BAND:4>160M "},
    {"80M", "  3500", " 3", "<BAND:3>80M "},
    {"40M", "  7000", " 7", "<BAND:3>40M "},
    {"20M", " 14000", "14", "<BAND:3>20M "},
    {"15M", " 21000", "21", "<BAND:3>15M "},
    {"10M", " 28000", "28", "<BAND:3>10M "},
    {"2M", "144000", "44", "<BAND:2>2M "},
}};

inline constexpr std::array<Mode, 3> kModes{{
    {"SSB", " PH ", "PH", "<MODE:3>SSB "},
    {"CW", " CW ", "CW", "<MODE:2>CW "},
    {"FM", " FM ", "FM", "<MODE:2>FM "},
}};

inline constexpr int kModeCw = 1;
inline constexpr int kModeFm = 2;

// The table row of an index, or nothing for -1 and every other value outside the table.
const Band* bandAt(int index);
const Mode* modeAt(int index);
// The index whose band code or mode letters are exactly the given text.
std::optional<int> bandIndexOfCode(std::string_view code);
std::optional<int> modeIndexOfLetters(std::string_view letters);

} // namespace zelvik
