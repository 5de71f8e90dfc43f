#pragma once

#include "IaruHfRules.h"

#include <array>
#include <unordered_map>

namespace zelvik {

// How many counted QSOs stand behind each multiplier of one band. Zones, the most of them, are small
// numbers and count in an array; letters count in a map, which holds none at 0, so equal counts compare
// equal however they came.
class MultiplierCounts {
public:
    // Adds sign (+1 or -1) to the key's count; whether the key became a multiplier or stopped being one.
    bool count(MultiplierKey key, int sign) {
        if (key < kSmallKeys) {
            int& n = m_small[key];
            n += sign;
            return n == (sign > 0 ? 1 : 0);
        }
        const auto [at, added] = m_large.try_emplace(key, 0);
        at->second += sign;
        if (at->second != 0)
            return added;
        m_large.erase(at);
        return true;
    }
    bool has(MultiplierKey key) const { return key < kSmallKeys ? m_small[key] > 0 : m_large.contains(key); }
    void clear() {
        m_small.fill(0);
        m_large.clear();
    }

    bool operator==(const MultiplierCounts&) const = default;

private:
    static constexpr MultiplierKey kSmallKeys = 128;

    std::array<int, kSmallKeys> m_small{};
    std::unordered_map<MultiplierKey, int> m_large;
};

} // namespace zelvik
