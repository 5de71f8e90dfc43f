/*
 * Runs each radio's poller on a thread of its own and passes its signals on to the windows. Calls
 * travel to the poller as queued events; its answers come back through filters on the start and
 * request counters, which drop what is out of date. Stopping only asks a thread to end, so old
 * threads stay listed until a later start or the destructor disposes of them.
 */
#include "RigControl.h"

#include "HamlibRadio.h"
#include "LeftThreads.h"
#include "RigPoller.h"
#include "RigSettings.h"
#include "RigTexts.h"

#include <QDeadlineTimer>
#include <QThread>

#include <mutex>
#include <optional>
#include <utility>

namespace zelvik {

namespace {

// Field by field: a frequency followed by a mode gives both, while of two frequencies the later
// one stays.
RadioRequest merged(const RadioRequest& earlier, const RadioRequest& later) {
    return {later.frequencyHz ? later.frequencyHz : earlier.frequencyHz,
            later.mode ? later.mode : earlier.mode};
}
} // namespace

// Shared by the windows' thread and the queued call, which may outlive the control's own
// reference. While request holds a value, a call to take it up is already queued; number is that
// of the latest request merged in.
struct RigControl::Pending {
    std::mutex lock;
    std::optional<RadioRequest> request;
    quint64 number = 0;
};

RigControl::RigControl(RadioFactory factory, QObject* parent)
    : QObject(parent), m_factory(std::move(factory)) {}

RigControl::~RigControl() {
    stop();
    // One deadline for all threads together: with 300 ms, three hanging radios cost 300 ms, not
    // 900.
    const QDeadlineTimer deadline(m_endWaitMs);
    for (QThread* thread : m_threads) {
        if (thread->wait(deadline))
            delete thread;
        else
            leaveToItself(thread);
    }
}

void RigControl::start(const RigSettings& settings) {
    // Before the first radio thread starts: Hamlib's set-up changes the process's numeric locale.
    prepareHamlib();
    stop();
    dropFinishedThreads();
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("radio"));
    // Created without a parent, since Qt does not move an object that has one to another thread.
    // It is given the current request count, which the filter below compares with.
    auto* poller = new RigPoller(m_factory(settings), m_intervalMs, m_requests);
    poller->moveToThread(thread);
    connect(thread, &QThread::started, poller, &RigPoller::begin);
    connect(thread, &QThread::finished, poller, &QObject::deleteLater);
    // Only the current poller is heard, and of it only what it read after the latest request: signals of a
    // stopped one still in the queue, and readings that the request is about to change, are dropped.
    const quint64 generation = ++m_generation;
    connect(poller, &RigPoller::reading, this,
            [this, generation](qint64 hz, const QString& mode, quint64 afterRequest) {
                // After request 5, a reading marked 4 is still of the old tuning and is dropped.
                if (generation == m_generation && afterRequest == m_requests)
                    emit readingArrived(RadioReading{hz, mode.toStdString()});
            });
    connect(poller, &RigPoller::lost, this, [this, generation](const QString& reason) {
        if (generation == m_generation)
            emit radioLost(reason);
    });
    connect(poller, &RigPoller::refused, this, [this, generation](const QString& reason, quint64 number) {
        if (generation == m_generation && number == m_requests)
            emit requestRefused(reason);
    });
    connect(poller, &RigPoller::keyingRefused, this, [this, generation](const QString& reason) {
        if (generation == m_generation)
            emit keyingRefused(reason);
    });
    // Fresh for each start: a request left over for the old poller would otherwise look queued,
    // and the new poller would never be called.
    m_pending = std::make_shared<Pending>();
    m_poller = poller;
    m_threads.push_back(thread);
    thread->start();
}

void RigControl::request(const RadioRequest& request) {
    if (!m_poller)
        return;
    const quint64 number = ++m_requests;
    const std::lock_guard lock(m_pending->lock);
    // Only the request that finds the slot empty posts a call; later ones just change what that
    // call will take.
    const bool queued = m_pending->request.has_value();
    m_pending->request = queued ? merged(*m_pending->request, request) : request;
    m_pending->number = number;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        m_poller,
        [poller = m_poller, pending = m_pending] {
            std::unique_lock lock(pending->lock);
            // Emptied under the lock, so the next request posts a new call. The lock is released
            // before the radio is addressed, or request() would block the windows for as long as
            // the radio takes.
            const RadioRequest taken = *std::exchange(pending->request, std::nullopt);
            const quint64 number = pending->number;
            lock.unlock();
            poller->carryOut(taken, number);
        },
        Qt::QueuedConnection);
}

void RigControl::sendMorse(const QString& text) {
    key({RadioKeying::Action::SendMorse, text.toStdString()});
}

void RigControl::stopMorse() {
    key({RadioKeying::Action::StopMorse, {}});
}

void RigControl::setPtt(bool on) {
    key({on ? RadioKeying::Action::PttOn : RadioKeying::Action::PttOff, {}});
}

void RigControl::setKeyerSpeed(int wpm) {
    key({RadioKeying::Action::SetKeyerSpeed, {}, wpm});
}

void RigControl::key(RadioKeying keying) {
    if (!m_poller) {
        // Told after the caller has returned, as a refusal from the radio's thread would be.
        QMetaObject::invokeMethod(
            this, [this] { emit keyingRefused(rigtext::kRigControlOff); }, Qt::QueuedConnection);
        return;
    }
    // Unlike requests, keyings are not merged: each is its own event, and Qt delivers them in the
    // order posted.
    QMetaObject::invokeMethod(
        m_poller, [poller = m_poller, keying = std::move(keying)] { poller->key(keying); },
        Qt::QueuedConnection);
}

void RigControl::stop() {
    if (!m_poller)
        return;
    // Called directly from this thread, not queued, so it does not wait behind a poll under way.
    // The poller is deleted when its thread finishes, hence the pointer is given up here.
    m_poller->stop();
    m_poller->thread()->quit();
    m_poller = nullptr;
    m_pending.reset();
}

void RigControl::dropFinishedThreads() {
    std::erase_if(m_threads, [](QThread* thread) {
        // A thread still busy with its last poll is kept, as deleting a running QThread ends the
        // program.
        if (!thread->isFinished())
            return false;
        delete thread;
        return true;
    });
}

} // namespace zelvik
