/*
 * Looks up bands and modes by index through one shared bounds check; the pointers returned lead
 * into the constant tables, so nobody frees them.
 */
#include "BandModeTables.h"

namespace zelvik {

namespace {
template <typename Table> const typename Table::value_type* rowAt(const Table& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(index)];
}
} // namespace

const Band* bandAt(int index) {
    return rowAt(kBands, index);
}
const Mode* modeAt(int index) {
    return rowAt(kModes, index);
}

} // namespace zelvik
