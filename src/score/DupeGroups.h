#pragma once

#include "IaruHfRules.h"
#include "QsoLineKey.h"
#include "QsoLineLayout.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zelvik {

// The date and time columns of a line as written: in that order they sort by time.
inline constexpr std::size_t kStampLength =
    columnsOf(LineField::Date).width() + columnsOf(LineField::Time).width();

// What one QSO brings to the score. Of a station's QSOs on one band and mode the least of these counts:
// the earliest, and of QSOs logged in the same minute the one with fewer points, then one whose points are
// known, then the smaller multiplier key; QSOs as alike as that bring the same. So which QSO counts follows
// from the QSOs alone, not from the order in which they were logged, corrected or loaded.
struct QsoContribution {
    std::array<char, kStampLength> stamp{};
    std::uint8_t points = 0;
    // The QSO's multiplier counts, its points are to be checked (none counted here).
    bool pointsToCheck = false;
    MultiplierKey multiplier = 0;

    auto operator<=>(const QsoContribution&) const = default;
};

// The QSOs with each station on each band and mode, each group telling which of its QSOs counts (the
// least); the others are dupes. A group whose last QSO goes is gone.
class DupeGroups {
public:
    // The QSO of the group that counts, before a change and after it.
    struct Change {
        std::optional<QsoContribution> before;
        std::optional<QsoContribution> after;
    };

    // Nothing counted, with room for about this many QSOs.
    void clear(std::size_t qsos);
    Change add(std::string_view call, BandMode bandMode, const QsoContribution& qso);
    // Nothing changes when the group has no such QSO.
    Change remove(std::string_view call, BandMode bandMode, const QsoContribution& qso);
    // Whether the group has a QSO.
    bool has(std::string_view call, BandMode bandMode) const;

private:
    struct Key {
        std::string call;
        BandMode bandMode;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using Group = std::multiset<QsoContribution>;

    std::unordered_map<Key, Group, KeyHash> m_groups;
};

} // namespace zelvik
