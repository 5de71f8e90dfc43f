#pragma once

#include "QsoLineLayout.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvik {

// A band and a mode as indices of the tables; -1 for a code that no row has.
struct BandMode {
    int band = -1;
    int mode = -1;

    bool operator==(const BandMode&) const = default;
};

// The most a key holds: the worked call's field.
inline constexpr std::size_t kCallKeyLength = columnsOf(LineField::WorkedCall).width();

// What the dupe index and the score count a QSO line under, read from the line once: its worked call as
// they compare calls (cut to the call's field, without the blanks at its ends, in capitals) and the line's
// band and mode.
struct QsoLineKey {
    std::string text;
    BandMode bandMode;

    QsoLineKey() = default;
    explicit QsoLineKey(std::string_view line);
    // A call as typed, with the band and mode it would be logged on.
    static QsoLineKey ofCall(std::string_view call, BandMode bandMode = {});

    std::string_view call() const { return text; }
};

} // namespace zelvik
