#pragma once

#include "BandModeTables.h"
#include "QsoLineLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelvik {

// How many codes a band and a mode make: every band of the table and one more for a band code that no row
// has, times the same for the modes.
inline constexpr std::size_t kBandModeCodes = (kBands.size() + 1) * (kModes.size() + 1);
static_assert(kBandModeCodes <= 256, "a band and a mode fit in a byte");

// A band and a mode as indices of the tables; -1 for a code that no row has.
struct BandMode {
    int band = -1;
    int mode = -1;

    // Both in one byte below kBandModeCodes, as the dupe index and the score's groups keep them, and back.
    std::uint8_t code() const;
    static BandMode ofCode(std::uint8_t code);

    bool operator==(const BandMode&) const = default;
};

// The most a key holds: the worked call's field.
inline constexpr std::size_t kCallKeyLength = columnsOf(LineField::WorkedCall).width();

// What the dupe index and the score count a QSO line under, read from the line once: its worked call as
// they compare calls (cut to the call's field, without the blanks at its ends, in capitals) in a small
// buffer rather than a text of its own, the hash of that call, and the line's band and mode.
struct QsoLineKey {
    std::array<char, kCallKeyLength> text{};
    std::size_t length = 0;
    std::size_t hash = 0;
    BandMode bandMode;

    QsoLineKey() = default;
    explicit QsoLineKey(std::string_view line);
    // A call as typed, with the band and mode it would be logged on.
    static QsoLineKey ofCall(std::string_view call, BandMode bandMode = {});

    std::string_view call() const { return {text.data(), length}; }
    // The hash of a call already in capitals and without blanks, as a key of it has.
    static std::size_t hashOf(std::string_view call);
};

} // namespace zelvik
