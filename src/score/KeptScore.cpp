/*
 * Keeps a score in step with the log by taking lines out before they change and adding them once
 * they have changed. A replaced line therefore passes through both calls, old text first. A reset,
 * or a setup that differs from the one in use, counts the whole log again.
 */
#include "KeptScore.h"

namespace zelvik {

KeptScore::KeptScore(const ContestLog& log, std::function<ScoreSetup()> setupWanted)
    : m_log(log), m_setupWanted(std::move(setupWanted)) {
    m_score.setUp(m_setupWanted(), m_log.LogLines);
}

void KeptScore::followSetup() {
    ScoreSetup wanted = m_setupWanted();
    if (!(m_score.setup() == wanted))
        m_score.setUp(std::move(wanted), m_log.LogLines);
}

// A line going out is read while it is still there.
void KeptScore::linesAboutToChange(const LogLinesChange& change) {
    if (change.kind == LogLinesChange::Kind::Remove || change.kind == LogLinesChange::Kind::Replace)
        m_score.remove(m_log.LogLines[static_cast<std::size_t>(change.index)]);
}

void KeptScore::linesChanged(const LogLinesChange& change) {
    switch (change.kind) {
    case LogLinesChange::Kind::Reset:
        m_score.setUp(m_setupWanted(), m_log.LogLines);
        break;
    case LogLinesChange::Kind::Append:
    case LogLinesChange::Kind::Insert:
    case LogLinesChange::Kind::Replace:
        m_score.add(m_log.LogLines[static_cast<std::size_t>(change.index)]);
        break;
    // The line was already taken out of the score in linesAboutToChange; its index no longer leads
    // to it.
    case LogLinesChange::Kind::Remove:
        break;
    }
}

} // namespace zelvik
