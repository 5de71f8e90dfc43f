#pragma once

#include <cstddef>
#include <vector>

namespace zelvik {

// Counts kept in a row, with the running total before any place and the place where the running total
// passes a given number, each found in about log2(n) steps however the counts change.
class FenwickTree {
public:
    // Where a unit falls: the place whose count covers it, and how many units of that place lie before it.
    struct Found {
        std::size_t place;
        std::size_t within;
    };

    std::size_t size() const { return m_parts.size(); }

    void push_back(std::size_t count);
    // Only the last place may go without a rebuild: no part of the tree before it counts it.
    void pop_back() { m_parts.pop_back(); }
    void add(std::size_t place, std::ptrdiff_t delta);
    template <typename CountOf> void assign(std::size_t places, CountOf countOf);

    // The total of the counts of the places before this one.
    std::size_t before(std::size_t place) const;
    // The place of the unit with this number (from 0); it must be less than the total.
    Found find(std::size_t unit) const;

private:
    static std::size_t lowestBit(std::size_t i) { return i & (~i + 1); }

    // m_parts[i - 1] counts the places i - lowestBit(i) to i - 1.
    std::vector<std::size_t> m_parts;
};

// Each part takes its own count and passes its total on to the one part that covers it next.
template <typename CountOf> void FenwickTree::assign(std::size_t places, CountOf countOf) {
    m_parts.assign(places, 0);
    for (std::size_t i = 1; i <= places; ++i) {
        m_parts[i - 1] += countOf(i - 1);
        if (const std::size_t parent = i + lowestBit(i); parent <= places)
            m_parts[parent - 1] += m_parts[i - 1];
    }
}

} // namespace zelvik
