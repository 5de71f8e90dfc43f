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
    const std::uint32_t* find(std::string_view key) const;
    std::size_t size() const { return m_keys.size(); }

    static std::uint32_t hashOf(std::string_view key);

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t key = 0; // the index of the key plus one; 0 when free
    };
    struct Key {
        std::string_view text;
        std::uint32_t value;
    };

    std::size_t placeOf(std::string_view key, std::uint32_t hash) const;
    void grow(std::size_t slots);

    std::vector<Slot> m_slots;
    std::vector<Key> m_keys;
};

} // namespace zelvik
