#pragma once

#include <cstdint>

namespace zelvik {

// The minute counter of the spin buttons: a signed 16-bit value held within -1..60 that never wraps.
class MinuteCounter {
public:
    static constexpr int kMin = -1;
    static constexpr int kMax = 60;

    int value() const { return m_value; }

    // Any assignment is held at the nearest end of the range.
    void set(long long v) { m_value = static_cast<std::int16_t>(v < kMin ? kMin : (v > kMax ? kMax : v)); }

    // A spin-button step: at an end of the range nothing moves. Returns whether the counter moved.
    bool spin(int direction) {
        const int next = m_value + direction;
        if (next < kMin || next > kMax)
            return false;
        m_value = static_cast<std::int16_t>(next);
        return true;
    }

    bool operator==(const MinuteCounter&) const = default;

private:
    std::int16_t m_value = 0;
};

} // namespace zelvik
