#pragma once

#include "IaruHfRules.h"

#include <array>
#include <cstddef>
#include <vector>

namespace zelvik {

// How many counted QSOs stand behind each multiplier of one band. Zones, the most of them, are small
// numbers and count in an array; letters, a few hundred at most, count in a small table of their own
// whose places are never given up, so a count that goes back to 0 stays there as 0. Counts compare equal
// when every multiplier has the same count, however they came.
class MultiplierCounts {
public:
    // Adds sign (+1 or -1) to the key's count; whether the key became a multiplier or stopped being one.
    bool count(MultiplierKey key, int sign) {
        int& n = key < kSmallKeys ? m_small[key] : largeCount(key);
        n += sign;
        return n == (sign > 0 ? 1 : 0);
    }
    bool has(MultiplierKey key) const { return countOf(key) > 0; }
    void clear() {
        m_small.fill(0);
        m_large.clear();
        m_largeUsed = 0;
    }

    bool operator==(const MultiplierCounts& other) const;

private:
    static constexpr MultiplierKey kSmallKeys = 128;

    // A key of letters is never 0 (its top bit is set), so 0 marks a free place.
    struct Large {
        MultiplierKey key = 0;
        int count = 0;
    };

    int countOf(MultiplierKey key) const;
    std::size_t placeOf(const std::vector<Large>& places, MultiplierKey key) const;
    int& largeCount(MultiplierKey key);

    std::array<int, kSmallKeys> m_small{};
    std::vector<Large> m_large; // open addressing, a power of two in size, at most half full
    std::size_t m_largeUsed = 0;
};

} // namespace zelvik
