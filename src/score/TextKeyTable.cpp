/*
 * Fills an open-addressing hash table whose slots hold a hash and the one-based index of a key.
 * The keys stay in insertion order in their own vector, so growing rebuilds just the slots and the
 * filter bits from it. insert() grows before it probes.
 */
#include "TextKeyTable.h"

#include "HashSlots.h"

#include <algorithm>

namespace zelvik {

void TextKeyTable::grow(std::size_t slots) {
    const std::size_t size = hashSlotsFor(slots);
    if (size <= m_slots.size())
        return;
    m_slots.assign(size, Slot{});
    m_filter.assign(size / 8, 0);
    for (std::size_t k = 0; k < m_keys.size(); ++k)
        place(m_keys[k].text, static_cast<std::uint32_t>(k + 1));
}

void TextKeyTable::place(std::string_view key, std::uint32_t number) {
    const std::uint32_t hash = hashOf(key);
    m_slots[placeOf(key, hash)] = {hash, number};
    const std::size_t bit = (hash >> 7) & (m_filter.size() * 64 - 1);
    m_filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

// At most half full: the look-ups that find nothing, most of a longest-prefix search, end soon.
void TextKeyTable::reserve(std::size_t keys) {
    m_keys.reserve(keys);
    grow(keys * 2);
}

bool TextKeyTable::insert(std::string_view key, std::uint32_t value) {
    // Growing first leaves a free slot, without which placeOf() would never end for a new key:
    // with 16 slots the ninth key gives 18 > 16 and asks for 32.
    if ((m_keys.size() + 1) * 2 > m_slots.size())
        grow(std::max(kMinimumHashSlots, m_slots.size() * 2));
    if (m_slots[placeOf(key, hashOf(key))].key != 0)
        return false;
    m_keys.push_back({key, value});
    place(key, static_cast<std::uint32_t>(m_keys.size()));
    return true;
}

} // namespace zelvik
