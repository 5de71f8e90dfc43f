/*
 * Looks up rows of the band and mode tables by index, and indices by text, through two templates
 * that serve both tables.
 */
#include "BandModeTables.h"

namespace zelvik {

namespace {
template <typename Table> const typename Table::value_type* rowAt(const Table& table, int index) {
    // Checked while still signed: -1 cast to std::size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// The key is a pointer to the member to compare. The match is exact, blanks included: " 1" finds
// band 0, "1" finds none.
template <typename Table, typename Key>
std::optional<int> indexWhere(const Table& table, Key key, std::string_view value) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].*key == value)
            return static_cast<int>(i);
    return std::nullopt;
}
} // namespace

const Band* bandAt(int index) {
    return rowAt(kBands, index);
}
const Mode* modeAt(int index) {
    return rowAt(kModes, index);
}

std::optional<int> bandIndexOfCode(std::string_view code) {
    return indexWhere(kBands, &Band::code, code);
}

std::optional<int> modeIndexOfLetters(std::string_view letters) {
    return indexWhere(kModes, &Mode::letters, letters);
}

} // namespace zelvik
