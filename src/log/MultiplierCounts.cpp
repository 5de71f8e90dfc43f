/*
 * Holds the table for keys too large for the array: a hash gives the first place to try, and a
 * taken place sends the search on to the next.
 */
#include "MultiplierCounts.h"

namespace zelvik {

std::size_t MultiplierCounts::placeOf(const std::vector<Large>& places, MultiplierKey key) const {
    // The mask works only for a power of two, and the search ends only because a free place is
    // left.
    const std::size_t mask = places.size() - 1;
    for (std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;;
         i = (i + 1) & mask)
        if (places[i].key == key || places[i].key == 0)
            return i;
}

int MultiplierCounts::countOf(MultiplierKey key) const {
    if (key < kSmallKeys)
        return m_small[key];
    if (m_large.empty())
        return 0;
    return m_large[placeOf(m_large, key)].count;
}

int& MultiplierCounts::largeCount(MultiplierKey key) {
    // Room is made before the search: with 8 of 16 places used, 9 * 2 exceeds 16 and the table
    // doubles. Places depend on the size, so the keys are placed again, and references handed out
    // earlier no longer hold.
    if ((m_largeUsed + 1) * 2 > m_large.size()) {
        std::vector<Large> grown(m_large.empty() ? 16 : m_large.size() * 2);
        for (const Large& place : m_large)
            if (place.key != 0)
                grown[placeOf(grown, place.key)] = place;
        m_large.swap(grown);
    }
    Large& place = m_large[placeOf(m_large, key)];
    if (place.key == 0) {
        place.key = key;
        ++m_largeUsed;
    }
    return place.count;
}

bool MultiplierCounts::operator==(const MultiplierCounts& other) const {
    if (m_small != other.m_small)
        return false;
    const auto sameIn = [](const MultiplierCounts& one, const MultiplierCounts& two) {
        for (const Large& place : one.m_large)
            if (place.key != 0 && place.count != two.countOf(place.key))
                return false;
        return true;
    };
    // Both directions are needed, as a key found only in the other table would be missed. A key
    // with count 0 equals an absent one.
    return sameIn(*this, other) && sameIn(other, *this);
}

} // namespace zelvik
