#pragma once

#include "IaruHfRules.h"

#include <unordered_map>

namespace zelvik {

// How many counted QSOs stand behind each multiplier of one band. A key whose count goes back to 0 goes,
// so counts compare equal when every multiplier has the same count, however they came.
class MultiplierCounts {
public:
    // Adds sign (+1 or -1) to the key's count; whether the key became a multiplier or stopped being one.
    bool count(MultiplierKey key, int sign) {
        const int n = m_counts[key] += sign;
        if (n == 0)
            m_counts.erase(key);
        return n == (sign > 0 ? 1 : 0);
    }
    bool has(MultiplierKey key) const { return m_counts.contains(key); }
    void clear() { m_counts.clear(); }

    bool operator==(const MultiplierCounts&) const = default;

private:
    std::unordered_map<MultiplierKey, int> m_counts;
};

} // namespace zelvik
