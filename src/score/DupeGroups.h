#pragma once

#include "IaruHfRules.h"
#include "QsoLineKey.h"
#include "QsoLineLayout.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

// The QSOs with each station on each band and mode, each group telling which of its QSOs counts; the others
// are dupes. A few flat arrays like the dupe index's: a table of places, the groups, and their QSOs in
// chains with the places of deleted ones used again.
class DupeGroups {
public:
    struct Key {
        std::array<char, kCallKeyLength> call{};
        std::uint8_t length = 0;
        std::uint8_t bandMode = 0;
        std::uint32_t hash = 0;

        // The call and the band and mode of a line's key, in a group of its own for each band and mode.
        explicit Key(const QsoLineKey& key);
        std::string_view text() const { return {call.data(), length}; }
        bool operator==(const Key& other) const {
            return length == other.length && bandMode == other.bandMode && call == other.call;
        }
    };
    // The QSO of the group that counts, before a change and after it.
    struct Change {
        std::optional<QsoContribution> before;
        std::optional<QsoContribution> after;
    };

    // Nothing counted, with room for about this many QSOs.
    void clear(std::size_t qsos);
    Change add(const Key& key, const QsoContribution& qso);
    // Nothing changes when the group has no such QSO.
    Change remove(const Key& key, const QsoContribution& qso);
    // Whether the group has a QSO.
    bool has(const Key& key) const;
    // Brings into the cache the place where the key's group would be found, for an add a few lines later.
    void prefetch(const Key& key) const;

private:
    static constexpr std::int32_t kNone = -1;

    struct Group {
        Key key;
        std::int32_t first = kNone;
    };
    struct Member {
        QsoContribution qso;
        std::int32_t next = kNone;
    };

    // The place of the key's group, or the free place where it would go.
    std::size_t find(const Key& key) const;
    Group& groupOf(const Key& key);
    std::optional<QsoContribution> counted(const Group& group) const;
    std::int32_t newMember(const QsoContribution& qso);
    void grow(std::size_t slots);

    // 0 when free; else the group's hash above and its number plus one below, so that most places of
    // other groups are passed without reading the group.
    std::vector<std::uint64_t> m_slots;
    std::vector<Group> m_groups;
    std::vector<Member> m_members;
    std::int32_t m_freeMember = kNone;
};

} // namespace zelvik
