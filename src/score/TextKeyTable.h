#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelvik {

// Short texts to numbers, for tables read once and looked up often: the texts are views into text kept
// elsewhere, and the table is one array of places holding part of each text's hash, so that a look-up of a
// text that is not there rarely reads any text. The first value given for a text stays.
class TextKeyTable {
public:
    void reserve(std::size_t keys);
    // False when the text was there already.
    bool insert(std::string_view key, std::uint32_t value);
    // Here, where a look-up for every line of a log sees it whole. Most texts looked up are not there
    // (shorter and shorter prefixes of a call): a bit per hash, small enough to stay in the cache, turns
    // most of them away before the places are read.
    const std::uint32_t* find(std::string_view key) const { return find(key, hashOf(key)); }
    // With the hash already made, as HashSteps makes it.
    const std::uint32_t* find(std::string_view key, std::uint32_t hash) const {
        if (m_slots.empty() || !mayHold(hash))
            return nullptr;
        const Slot& slot = m_slots[placeOf(key, hash)];
        return slot.key == 0 ? nullptr : &m_keys[slot.key - 1].value;
    }
    std::size_t size() const { return m_keys.size(); }

    // FNV-1a: the texts are a few bytes, and a byte at a time costs less than setting up a wider hash.
    static constexpr std::uint32_t kHashStart = 2166136261u;
    static constexpr std::uint32_t step(std::uint32_t state, char c) {
        return (state ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    static constexpr std::uint32_t finished(std::uint32_t state) { return state ^ (state >> 15); }
    static std::uint32_t hashOf(std::string_view key) {
        std::uint32_t state = kHashStart;
        for (const char c : key)
            state = step(state, c);
        return finished(state);
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t key = 0; // the index of the key plus one; 0 when free
    };
    struct Key {
        std::string_view text;
        std::uint32_t value;
    };

    std::size_t placeOf(std::string_view key, std::uint32_t hash) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == 0 || (slot.hash == hash && m_keys[slot.key - 1].text == key))
                return i;
        }
    }
    void grow(std::size_t slots);
    void place(std::string_view key, std::uint32_t number);
    bool mayHold(std::uint32_t hash) const {
        const std::size_t bit = (hash >> 7) & (m_filter.size() * 64 - 1);
        return (m_filter[bit / 64] >> (bit % 64)) & 1;
    }

    std::vector<Slot> m_slots;
    std::vector<Key> m_keys;
    // A bit for each text's hash among sixteen or more bits for each text.
    std::vector<std::uint64_t> m_filter;
};

} // namespace zelvik
