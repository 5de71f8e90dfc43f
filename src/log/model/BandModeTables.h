#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvik {

// Where a band change tunes the radio when nothing was read on the band in this run, by mode: the usual
// start of each mode's segment.
struct ModeStartHz {
    std::int64_t ssb;
    std::int64_t cw;
    std::int64_t fm;
};

struct Band {
    std::string_view name;      // as the band list shows it, and ADIF's name of the band
    std::string_view frequency; // the QSO line's frequency field
    std::string_view code;      // the band code within it, which the reader and the ADIF export compare
    bool hf;                    // 160 m to 10 m, the bands of the HF contests
    std::int64_t lowHz;         // the widest of the three regions' allocations
    std::int64_t highHz;
    ModeStartHz startHz;
};

struct Mode {
    std::string_view name;      // as the mode list shows it
    std::string_view lineText;  // the QSO line's mode field
    std::string_view letters;   // the letters within it
    std::string_view adifMode;  // ADIF's name of the mode
    std::string_view radioMode; // Hamlib's mode the radio is set to; none for SSB, whose sideband goes by band
    std::int64_t ModeStartHz::*startHz;
};

inline constexpr std::array<Band, 7> kBands{{
    {"160M", "  1800", " 1", true, 1'800'000, 2'000'000, {.ssb = 1'850'000, .cw = 1'820'000, .fm = 1'850'000}},
    {"80M", "  3500", " 3", true, 3'500'000, 4'000'000, {.ssb = 3'700'000, .cw = 3'520'000, .fm = 3'700'000}},
    {"40M", "  7000", " 7", true, 7'000'000, 7'300'000, {.ssb = 7'100'000, .cw = 7'020'000, .fm = 7'100'000}},
    {"20M", " 14000", "14", true, 14'000'000, 14'350'000,
     {.ssb = 14'200'000, .cw = 14'020'000, .fm = 14'200'000}},
    {"15M", " 21000", "21", true, 21'000'000, 21'450'000,
     {.ssb = 21'200'000, .cw = 21'020'000, .fm = 21'200'000}},
    {"10M", " 28000", "28", true, 28'000'000, 29'700'000,
     {.ssb = 28'400'000, .cw = 28'020'000, .fm = 29'600'000}},
    {"2M", "144000", "44", false, 144'000'000, 148'000'000,
     {.ssb = 144'300'000, .cw = 144'050'000, .fm = 145'500'000}},
}};

inline constexpr std::array<Mode, 3> kModes{{
    {"SSB", " PH ", "PH", "SSB", "", &ModeStartHz::ssb},
    {"CW", " CW ", "CW", "CW", "CW", &ModeStartHz::cw},
    {"FM", " FM ", "FM", "FM", "FM", &ModeStartHz::fm},
}};

// Modes that files bring and the entry has not: a line keeps their letters in its mode columns, and the ADIF
// export names them by ADIF's own modes.
struct LetterMode {
    std::string_view letters;
    std::string_view adifMode;
};

inline constexpr std::array<LetterMode, 2> kLetterModes{{
    {"RY", "RTTY"},
    // Data other than RTTY, for which ADIF has no mode of its own. MFSK is one of ADIF's modes, and tqsllib
    // (LoTW's TQSL) takes it as DATA, as it takes DG in a Cabrillo file; most contest data modes are MFSK.
    {"DG", "MFSK"},
}};

namespace band_mode_detail {
consteval int modeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kModes.size(); ++i)
        if (kModes[i].name == name)
            return static_cast<int>(i);
    throw "no mode of that name in the table";
}
} // namespace band_mode_detail

inline constexpr int kModeSsb = band_mode_detail::modeNamed("SSB");
inline constexpr int kModeCw = band_mode_detail::modeNamed("CW");
inline constexpr int kModeFm = band_mode_detail::modeNamed("FM");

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
