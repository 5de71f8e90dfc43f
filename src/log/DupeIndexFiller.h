#pragma once

#include "DupeIndex.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace zelvik {

// Counts the lines of a whole log into a dupe index, in their order, a few lines behind taking them: the
// place of a line's call is fetched into the cache as the line is taken and the call itself some lines
// later, so that counting a large log does not wait on memory line after line. The index counts every
// line taken once the filler is finished.
class DupeIndexFiller {
public:
    // Empties the index, with room for this many lines.
    DupeIndexFiller(DupeIndex& index, std::size_t lines);

    void add(const QsoLineKey& key);
    void finish();

private:
    // Lines taken and not yet counted, at most; a power of two.
    static constexpr std::size_t kWaiting = 16;

    QsoLineKey& waiting(std::size_t line) { return m_waiting[line % kWaiting]; }

    DupeIndex& m_index;
    std::array<QsoLineKey, kWaiting> m_waiting;
    std::size_t m_taken = 0;
    std::size_t m_counted = 0;
};

} // namespace zelvik
