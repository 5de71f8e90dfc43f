#pragma once

#include "ContestScore.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zelvik {

// Counts the lines of a whole log into a score, in their order, a few lines behind reading them: each
// line's share is worked out and the place of its dupe group fetched into the cache as it is read, and the
// line is counted some lines later, so that counting a large log does not wait on memory line after line.
// The score counts every line read once the filler is finished.
class ContestScoreFiller {
public:
    // Empties the score, with room for this many lines; the setup stays.
    ContestScoreFiller(ContestScore& score, std::size_t lines);

    void add(std::string_view line, const QsoLineKey& key);
    void finish();

private:
    // Lines read and not yet counted, at most; a power of two.
    static constexpr std::size_t kWaiting = 8;

    struct Waiting {
        ContestScore::Facts facts{DupeGroups::Key(QsoLineKey()), -1, -1, {}};
        std::optional<QsoContribution> qso;
    };

    void countOldest();

    ContestScore& m_score;
    // Whether a line can bring a share; where none can, a line is counted as it is read.
    bool m_shares;
    std::array<Waiting, kWaiting> m_waiting;
    std::size_t m_read = 0;
    std::size_t m_counted = 0;
};

} // namespace zelvik
