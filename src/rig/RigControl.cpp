#include "RigControl.h"

#include "HamlibRadio.h"
#include "RigPoller.h"
#include "RigSettings.h"

#include <QDeadlineTimer>
#include <QThread>

#include <mutex>

namespace zelvik {

namespace {
// Threads whose radio still hung when their control went. A connect that the far side never answers
// cannot be interrupted; the thread ends on its own or with the process, and stays reachable here.
void leaveToItself(QThread* thread) {
    static std::mutex lock;
    // Never destroyed: such a thread may outlive every static object.
    static auto* left = new std::vector<QThread*>;
    const std::lock_guard guard(lock);
    left->push_back(thread);
}
} // namespace

RigControl::RigControl(RadioFactory factory, QObject* parent)
    : QObject(parent), m_factory(std::move(factory)) {}

RigControl::~RigControl() {
    stop();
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
    m_requests = 0;
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("radio"));
    auto* poller = new RigPoller(m_factory(settings), m_intervalMs);
    poller->moveToThread(thread);
    connect(thread, &QThread::started, poller, &RigPoller::begin);
    connect(thread, &QThread::finished, poller, &QObject::deleteLater);
    // Only the current poller is heard, and of it only what it read after the latest request: signals of a
    // stopped one still in the queue, and readings that the request is about to change, are dropped.
    connect(poller, &RigPoller::reading, this,
            [this, poller](qint64 hz, const QString& mode, quint64 afterRequest) {
                if (poller == m_poller && afterRequest == m_requests)
                    emit readingArrived(RadioReading{hz, mode.toStdString()});
            });
    connect(poller, &RigPoller::lost, this, [this, poller](const QString& reason) {
        if (poller == m_poller)
            emit radioLost(reason);
    });
    connect(poller, &RigPoller::refused, this, [this, poller](const QString& reason, quint64 number) {
        if (poller == m_poller && number == m_requests)
            emit requestRefused(reason);
    });
    m_poller = poller;
    m_threads.push_back(thread);
    thread->start();
}

void RigControl::request(const RadioRequest& request) {
    if (!m_poller)
        return;
    const quint64 number = ++m_requests;
    QMetaObject::invokeMethod(
        m_poller, [poller = m_poller, request, number] { poller->carryOut(request, number); },
        Qt::QueuedConnection);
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
