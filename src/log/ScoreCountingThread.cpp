#include "ScoreCountingThread.h"

#include "QsoLineKey.h"

#include <system_error>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace zelvik {

ScoreCountingThread::ScoreCountingThread(ScoreSetup setup, std::size_t expectedLines)
    : m_expectedLines(expectedLines) {
    m_score.setUp(std::move(setup), LogLineList());
    m_filling = emptyBatch();
}

ScoreCountingThread::~ScoreCountingThread() {
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_ready.notify_one();
    m_thread.join();
}

void ScoreCountingThread::add(std::string_view line) {
    m_filling.push_back(line);
    if (m_filling.size() == kBatchLines)
        handOver();
}

void ScoreCountingThread::handOver() {
    startThread();
    Batch next = emptyBatch();
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(m_filling));
    }
    m_ready.notify_one();
    m_filling = std::move(next);
}

// Once, with the first full batch.
void ScoreCountingThread::startThread() {
    if (m_threadTried)
        return;
    m_threadTried = true;
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // The batches wait for finish().
    }
}

void ScoreCountingThread::run() {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), kScoreThreadName);
#endif
    try {
        while (std::optional<Batch> batch = nextBatch()) {
            count(*batch);
            const std::lock_guard lock(m_mutex);
            m_counted.push_back(std::move(*batch));
        }
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        m_error = std::current_exception();
    }
}

std::optional<ScoreCountingThread::Batch> ScoreCountingThread::nextBatch() {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return m_stopping || m_closed || !m_waiting.empty(); });
    if (m_stopping || m_waiting.empty())
        return std::nullopt;
    Batch batch = std::move(m_waiting.front());
    m_waiting.pop_front();
    return batch;
}

// The filler counts a few lines behind: it is emptied before the batch's text may go. It is made with the
// first batch, by whoever counts it: the room it takes for the whole log is then filled by the counting
// thread, not by the reader.
void ScoreCountingThread::count(const Batch& batch) {
    if (!m_filler)
        m_filler.emplace(m_score, m_expectedLines);
    for (const std::string_view line : batch)
        m_filler->add(line, QsoLineKey(line));
    m_filler->finish();
}

ScoreCountingThread::Batch ScoreCountingThread::emptyBatch() {
    const std::lock_guard lock(m_mutex);
    if (m_counted.empty()) {
        Batch batch;
        batch.reserve(kBatchLines);
        return batch;
    }
    Batch batch = std::move(m_counted.back());
    m_counted.pop_back();
    batch.clear();
    return batch;
}

ContestScore ScoreCountingThread::finish() {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_filling.empty())
            m_waiting.push_back(std::move(m_filling));
        m_closed = true;
    }
    m_ready.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    if (m_error)
        std::rethrow_exception(m_error);
    // What no thread counted: the one batch of a small log, or every batch where no thread could start.
    for (const Batch& batch : m_waiting)
        count(batch);
    m_waiting.clear();
    m_counted.clear();
    return std::move(m_score);
}

} // namespace zelvik
