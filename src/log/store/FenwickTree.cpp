#include "FenwickTree.h"

#include <bit>

namespace zelvik {

// The new last part counts the places it covers, found from the parts before it.
void FenwickTree::push_back(std::size_t count) {
    const std::size_t i = m_parts.size() + 1;
    m_parts.push_back(before(i - 1) + count - before(i - lowestBit(i)));
}

void FenwickTree::add(std::size_t place, std::ptrdiff_t delta) {
    for (std::size_t i = place + 1; i <= m_parts.size(); i += lowestBit(i))
        m_parts[i - 1] += static_cast<std::size_t>(delta);
}

std::size_t FenwickTree::before(std::size_t place) const {
    std::size_t total = 0;
    for (std::size_t i = place; i > 0; i -= lowestBit(i))
        total += m_parts[i - 1];
    return total;
}

// Down the tree, taking every part that ends before the unit.
FenwickTree::Found FenwickTree::find(std::size_t unit) const {
    const std::size_t places = m_parts.size();
    std::size_t place = 0;
    for (std::size_t step = std::bit_floor(places); step; step >>= 1)
        if (place + step <= places && m_parts[place + step - 1] <= unit) {
            place += step;
            unit -= m_parts[place - 1];
        }
    return {place, unit};
}

} // namespace zelvik
