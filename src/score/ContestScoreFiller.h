#pragma once

#include "ContestScore.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace zelvik {

// Counts the lines of a whole log into a score, in their order, a few lines behind reading them: the place
// of each line's dupe group is fetched into the cache as the line is read, and the line is counted, with
// its share worked out, some lines later, so that counting a large log does not wait on memory line after
// line.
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

    void countOldest();

    ContestScore& m_score;
    // Whether a line can bring a share; where none can, a line is counted as it is read.
    bool m_shares;
    std::array<ContestScore::Facts, kWaiting> m_waiting;
    std::size_t m_read = 0;
    std::size_t m_counted = 0;
};

} // namespace zelvik
