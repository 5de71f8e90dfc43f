/*
 * Counts lines through a ring of eight places: add reads a line in, the oldest is counted when the
 * ring is full, and finish counts the rest, without which up to eight lines would be missing.
 */
#include "ContestScoreFiller.h"

namespace zelvik {

ContestScoreFiller::ContestScoreFiller(ContestScore& score, std::size_t lines)
    : m_score(score), m_shares(score.countsShares()) {
    m_score.clear(lines);
}

void ContestScoreFiller::countOldest() {
    const Waiting& oldest = m_waiting[m_counted++ % kWaiting];
    m_score.countIn(oldest.facts, oldest.qso);
}

void ContestScoreFiller::add(std::string_view line, const QsoLineKey& key) {
    if (!m_shares) {
        m_score.countWithoutShare(key.bandMode.band);
        return;
    }
    // Both counters only grow, and their difference is the number waiting: at 8 read and 0
    // counted, place 0 is counted before the ninth line takes it.
    if (m_read - m_counted == kWaiting)
        countOldest();
    Waiting& next = m_waiting[m_read++ % kWaiting];
    next.facts = ContestScore::Facts::ofLine(line, key);
    next.qso = m_score.contributionOf(next.facts);
    if (next.qso)
        m_score.m_groups.prefetch(next.facts.key);
}

void ContestScoreFiller::finish() {
    while (m_counted < m_read)
        countOldest();
}

} // namespace zelvik
