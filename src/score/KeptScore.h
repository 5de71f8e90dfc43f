#pragma once

#include "ContestLog.h"
#include "ContestScore.h"
#include "LogLinesObserver.h"

#include <functional>

namespace zelvik {

// The score counts by the header: the contest and the own call are the header's; the own zone set by hand
// (which counts only for the call it was set for) and the country file stay the setup's.
inline ScoreSetup scoreSetupFollowing(const CabrilloHeader& header, ScoreSetup setup) {
    setup.contestName = header.ContestName;
    setup.ownCall = header.OwnCall;
    return setup;
}

// The score of a log's lines kept with them: it follows the store's announcements as the list does, a line
// at a time, and counts all lines afresh by the setup wanted then when they are replaced (a load, a new
// log), so that a loaded log is counted once, by the header it came with.
class KeptScore : public LogLinesObserver {
public:
    KeptScore(const ContestLog& log, std::function<ScoreSetup()> setupWanted);

    const ContestScore& score() const { return m_score; }
    // Counts the lines afresh when the setup wanted differs from the one counted with.
    void followSetup();

    void linesAboutToChange(const LogLinesChange& change) override;
    void linesChanged(const LogLinesChange& change) override;

private:
    const ContestLog& m_log;
    std::function<ScoreSetup()> m_setupWanted;
    ContestScore m_score;
};

} // namespace zelvik
