#include "TextKeyTable.h"

#include <algorithm>

namespace zelvik {

namespace {
constexpr std::size_t kMinimumSlots = 64;
} // namespace

// FNV-1a: the texts are a few bytes, and a byte at a time costs less than setting up a wider hash.
std::uint32_t TextKeyTable::hashOf(std::string_view key) {
    std::uint32_t hash = 2166136261u;
    for (const char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash ^ (hash >> 15);
}

std::size_t TextKeyTable::placeOf(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.key == 0 || (slot.hash == hash && m_keys[slot.key - 1].text == key))
            return i;
    }
}

void TextKeyTable::grow(std::size_t slots) {
    std::size_t size = kMinimumSlots;
    while (size < slots)
        size *= 2;
    if (size <= m_slots.size())
        return;
    m_slots.assign(size, Slot{});
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        const std::uint32_t hash = hashOf(m_keys[k].text);
        m_slots[placeOf(m_keys[k].text, hash)] = {hash, static_cast<std::uint32_t>(k + 1)};
    }
}

// At most half full: the look-ups that find nothing, most of a longest-prefix search, end soon.
void TextKeyTable::reserve(std::size_t keys) {
    m_keys.reserve(keys);
    grow(keys * 2);
}

bool TextKeyTable::insert(std::string_view key, std::uint32_t value) {
    if ((m_keys.size() + 1) * 2 > m_slots.size())
        grow(std::max(kMinimumSlots, m_slots.size() * 2));
    const std::uint32_t hash = hashOf(key);
    Slot& slot = m_slots[placeOf(key, hash)];
    if (slot.key != 0)
        return false;
    m_keys.push_back({key, value});
    slot = {hash, static_cast<std::uint32_t>(m_keys.size())};
    return true;
}

const std::uint32_t* TextKeyTable::find(std::string_view key) const {
    if (m_slots.empty())
        return nullptr;
    const Slot& slot = m_slots[placeOf(key, hashOf(key))];
    return slot.key == 0 ? nullptr : &m_keys[slot.key - 1].value;
}

} // namespace zelvik
