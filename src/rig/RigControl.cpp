#include "RigControl.h"

#include "HamlibRadio.h"
#include "RigPoller.h"
#include "RigSettings.h"

#include <QThread>

namespace zelvik {

RigControl::RigControl(RadioFactory factory, QObject* parent)
    : QObject(parent), m_factory(std::move(factory)) {}

namespace {
// A poll ends within Hamlib's timeout; only a network connect that the far side never answers takes
// longer, and such a thread is left to end on its own rather than holding up the windows.
constexpr int kLastPollWaitMs = 3000;
} // namespace

RigControl::~RigControl() {
    stop();
    for (QThread* thread : m_threads) {
        if (thread->wait(kLastPollWaitMs)) {
            delete thread;
        } else {
            connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        }
    }
}

void RigControl::start(const RigSettings& settings) {
    // Before the first radio thread starts: Hamlib's set-up changes the process's numeric locale.
    prepareHamlib();
    stop();
    dropFinishedThreads();
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("radio"));
    auto* poller = new RigPoller(m_factory(settings), m_intervalMs);
    poller->moveToThread(thread);
    connect(thread, &QThread::started, poller, &RigPoller::begin);
    connect(thread, &QThread::finished, poller, &QObject::deleteLater);
    // Only the current poller is heard: signals of a stopped one still in the queue are dropped.
    connect(poller, &RigPoller::reading, this, [this, poller](qint64 hz, const QString& mode) {
        if (poller == m_poller)
            emit readingArrived(RadioReading{hz, mode.toStdString()});
    });
    connect(poller, &RigPoller::lost, this, [this, poller](const QString& reason) {
        if (poller == m_poller)
            emit radioLost(reason);
    });
    m_poller = poller;
    m_threads.push_back(thread);
    thread->start();
}

void RigControl::stop() {
    if (!m_poller)
        return;
    m_poller->stop();
    m_poller->thread()->quit();
    m_poller = nullptr;
}

void RigControl::dropFinishedThreads() {
    std::erase_if(m_threads, [](QThread* thread) {
        if (!thread->isFinished())
            return false;
        delete thread;
        return true;
    });
}

} // namespace zelvik
