#pragma once

#include "ContestScore.h"
#include "ContestScoreFiller.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace zelvik {

// The name the counting thread shows in the system's list of the program's threads.
inline constexpr const char* kScoreThreadName = "zelvik-score";

// Counts a score of lines on a thread of its own while they are still being read, so that a large file
// loads with its score in about the time it takes without: the reader hands over each line where it lies,
// and the thread counts the lines in batches as they fill, in their order, into a score of its own that
// nobody else sees until finish() hands it over. A log too small to fill a batch starts no thread and is
// counted by finish(). Where no thread can be started, the batches wait and finish() counts them.
class ScoreCountingThread {
public:
    ScoreCountingThread(ScoreSetup setup, std::size_t expectedLines);
    // Stops the thread without waiting for the batches it has not begun: a load that failed drops its score.
    ~ScoreCountingThread();
    ScoreCountingThread(const ScoreCountingThread&) = delete;
    ScoreCountingThread& operator=(const ScoreCountingThread&) = delete;

    const ScoreSetup& setup() const { return m_score.setup(); }
    // Whether the setup counts QSOs' shares at all: where it does not, counting the lines as they are
    // taken costs less than a thread.
    bool countsShares() const { return m_score.countsShares(); }
    // The line is read where it lies, by the thread: its bytes must stay there, unchanged, until finish()
    // has returned or this is destroyed.
    void add(std::string_view line);
    // The score of every line added; an error of the thread (memory) comes out here. Only once.
    ContestScore finish();

private:
    // Lines a batch holds: few enough that the last one adds little after the reading, many enough that
    // handing them over costs nothing next to counting them.
    static constexpr std::size_t kBatchLines = 4096;

    using Batch = std::vector<std::string_view>;

    void handOver();
    void startThread();
    void run();
    // The next batch to count; none once the reading is done and all are counted, or the thread is told to
    // stop.
    std::optional<Batch> nextBatch();
    void count(const Batch& batch);
    // A fresh batch, from those already counted where there is one: their memory is in use already.
    Batch emptyBatch();

    // What the thread writes with every line, what the reader writes with every line, and what both take
    // with every batch lie in memory apart: were any two of them in one cache line, that line would pass
    // from one processor to the other with every line read.
    static constexpr std::size_t kApart = 128;

    alignas(kApart) ContestScore m_score;
    std::optional<ContestScoreFiller> m_filler;
    std::size_t m_expectedLines;

    alignas(kApart) Batch m_filling;

    alignas(kApart) std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Batch> m_waiting;
    std::vector<Batch> m_counted;
    bool m_closed = false;
    bool m_stopping = false;
    std::exception_ptr m_error;
    std::thread m_thread;
    bool m_threadTried = false;
};

} // namespace zelvik
