#include "ContestScoreFiller.h"

#include <new>

namespace zelvik {

ContestScoreFiller::ContestScoreFiller(ContestScore& score, std::size_t lines)
    : m_score(score), m_shares(score.countsShares()) {
    m_score.clear(lines);
}

void ContestScoreFiller::countOldest() {
    const ContestScore::Facts& oldest = m_waiting[m_counted++ % kWaiting];
    m_score.countIn(oldest, m_score.contributionOf(oldest));
}

// The place of the line's group is fetched whether or not the line brings a share: its share is worked
// out once, when the line is counted.
void ContestScoreFiller::add(std::string_view line, const QsoLineKey& key) {
    if (!m_shares) {
        m_score.countWithoutShare(key.bandMode.band);
        return;
    }
    if (m_read - m_counted == kWaiting)
        countOldest();
    // Made in its place: a copy would read back as a whole the bytes just written piece by piece, which
    // waits until they have all left for the cache.
    const ContestScore::Facts* next = ::new (static_cast<void*>(&m_waiting[m_read++ % kWaiting]))
        ContestScore::Facts(ContestScore::Facts::ofLine(line, key));
    m_score.m_groups.prefetch(next->key);
}

void ContestScoreFiller::finish() {
    while (m_counted < m_read)
        countOldest();
}

} // namespace zelvik
