#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// Modes that files bring and the entry has not: a line keeps their letters in its mode columns, and the ADIF
// export names them by ADIF's own modes.
struct LetterMode {
    std::string_view letters;
    std::string_view adifPiece; // the ADIF MODE piece with its blank
};

inline constexpr std::array<LetterMode, 2> kLetterModes{{
    {"RY", "<MODE:4>RTTY "},
    // Data other than RTTY, for which ADIF has no mode of its own. MFSK is one of ADIF's modes, and tqsllib
    // (LoTW's TQSL) takes it as DATA, as it takes DG in a Cabrillo file; most contest data modes are MFSK.
    {"DG", "<MODE:4>MFSK "},
}};

inline constexpr int kModeCw = 1;
inline constexpr int kModeFm = 2;

// The table row of an index, or nothing for -1 and every other value outside the table.
const Band* bandAt(int index);
const Mode* modeAt(int index);
namespace band_mode_detail {
// A text of at most four bytes as one number, its length above its bytes, so that texts compare as numbers;
// any longer text gives a number no such text gives.
constexpr std::uint64_t packed(std::string_view text) {
    if (text.size() > 4)
        return ~std::uint64_t{0};
    std::uint64_t number = std::uint64_t{text.size()} << 32;
    for (std::size_t i = 0; i < text.size(); ++i)
        number |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return number;
}

template <typename Row, std::size_t N, typename Key>
constexpr std::array<std::uint64_t, N> packedColumn(const std::array<Row, N>& table, Key key) {
    std::array<std::uint64_t, N> column{};
    for (std::size_t i = 0; i < N; ++i) {
        if ((table[i].*key).size() > 4)
            throw "a code of the tables is longer than four bytes";
        column[i] = packed(table[i].*key);
    }
    return column;
}

// Every row is compared and the first that matches is read from a mask: the rows are few, and a search
// that stopped at the match would branch on the band or mode of each line, which a log mixes.
template <std::size_t N>
constexpr std::optional<int> indexOf(const std::array<std::uint64_t, N>& column, std::string_view text) {
    static_assert(N <= 32);
    const std::uint64_t number = packed(text);
    std::uint32_t matches = 0;
    for (std::size_t i = 0; i < N; ++i)
        matches |= std::uint32_t{column[i] == number} << i;
    if (matches == 0)
        return std::nullopt;
    return std::countr_zero(matches);
}

inline constexpr auto kBandCodes = packedColumn(kBands, &Band::code);
inline constexpr auto kModeLetters = packedColumn(kModes, &Mode::letters);
} // namespace band_mode_detail

// The index whose band code or mode letters are exactly the given text. Read for every line of a log, so
// here where the compiler sees them whole.
constexpr std::optional<int> bandIndexOfCode(std::string_view code) {
    return band_mode_detail::indexOf(band_mode_detail::kBandCodes, code);
}
constexpr std::optional<int> modeIndexOfLetters(std::string_view letters) {
    return band_mode_detail::indexOf(band_mode_detail::kModeLetters, letters);
}

} // namespace zelvik
