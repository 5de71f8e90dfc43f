#include "DupeIndexFiller.h"

namespace zelvik {

DupeIndexFiller::DupeIndexFiller(DupeIndex& index, std::size_t lines) : m_index(index) {
    m_index.clear(lines);
}

// The line taken half a row of waiting lines ago had its place fetched then; by now it is in the cache,
// and the call it points to can follow; a quarter of the row later, where the call keeps the line's band
// and mode.
void DupeIndexFiller::add(const QsoLineKey& line) {
    if (m_taken - m_counted == kWaiting)
        m_index.add(waiting(m_counted++));
    const QsoLineKey& key = waiting(m_taken++) = line;
    m_index.fetchPlace(key);
    if (m_taken - m_counted > kWaiting / 2)
        m_index.fetchCall(waiting(m_taken - 1 - kWaiting / 2));
    if (m_taken - m_counted > kWaiting * 3 / 4)
        m_index.fetchTally(waiting(m_taken - 1 - kWaiting * 3 / 4));
}

void DupeIndexFiller::finish() {
    while (m_counted < m_taken)
        m_index.add(waiting(m_counted++));
}

} // namespace zelvik
