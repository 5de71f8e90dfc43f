#include "SharedLogLink.h"

#include "LeftThreads.h"
#include "SharedLinkInbox.h"
#include "SharedLinkWorker.h"
#include "SharedLogTexts.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QUuid>

namespace zelvik {

namespace {
// How long the end waits for the link's thread to close its connection tidily.
constexpr int kEndWaitMs = 300;
// The link's thread says it is free this often; silent for longer than kSilentMs, it is held by a server
// that does not answer.
constexpr int kHeartbeatMs = 1'000;
constexpr qint64 kSilentMs = 10'000;

qint64 steadyNow() {
    return QDeadlineTimer::current().deadline();
}

bool serverCanStore(const SharedQso& version) {
    return !QUuid::fromString(version.id).isNull();
}

void registerTypes() {
    qRegisterMetaType<SharedQso>();
    qRegisterMetaType<std::vector<SharedQso>>();
    qRegisterMetaType<SharedLinkState>();
    qRegisterMetaType<std::vector<SharedStation>>();
}
} // namespace

SharedLogLink::SharedLogLink(SharedLogSettings settings, qint64 lastSequence, std::vector<SharedQso> pending,
                             QObject* parent)
    : QObject(parent), m_inbox(std::make_shared<SharedLinkInbox>()), m_thread(new QThread) {
    registerTypes();
    for (SharedQso& version : pending)
        if (serverCanStore(version))
            m_inbox->waiting.push_back(std::move(version));
    m_thread->setObjectName(QStringLiteral("shared log"));
    m_worker = new SharedLinkWorker(std::move(settings), lastSequence, m_inbox);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &SharedLinkWorker::begin);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SharedLinkWorker::arrived, this, &SharedLogLink::arrived);
    connect(m_worker, &SharedLinkWorker::refused, this,
            [this](const SharedQso& own, const SharedQso& server) {
                emit refused(own, server);
                // Told: what the owner sends from now on builds on the server's version.
                const std::lock_guard lock(m_inbox->lock);
                if (const auto found = m_inbox->lost.find(own.id); found != m_inbox->lost.end())
                    m_inbox->lost.erase(found);
            });
    connect(m_worker, &SharedLinkWorker::stateChanged, this, [this](const SharedLinkState& state) {
        m_workerState = state;
        m_saidSilent = false;
        emit stateChanged(state);
    });
    // The heartbeat runs on the link's thread; the window's side looks at it now and then.
    m_inbox->heardAt = steadyNow();
    auto* heartbeat = new QTimer;
    heartbeat->setInterval(kHeartbeatMs);
    heartbeat->moveToThread(m_thread);
    connect(heartbeat, &QTimer::timeout, heartbeat, [inbox = m_inbox] { inbox->heardAt = steadyNow(); });
    connect(m_thread, &QThread::started, heartbeat, qOverload<>(&QTimer::start));
    connect(m_thread, &QThread::finished, heartbeat, &QObject::deleteLater);
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, &SharedLogLink::watchThread);
    watch->start(kHeartbeatMs);
    connect(m_worker, &SharedLinkWorker::stationsChanged, this, &SharedLogLink::stationsChanged);
    connect(m_worker, &SharedLinkWorker::passwordWanted, this, &SharedLogLink::passwordWanted);
    connect(m_worker, &SharedLinkWorker::waitingTaken, this, &SharedLogLink::tellWaiting);
    // The count the link starts with, once the owner has had the chance to listen.
    QMetaObject::invokeMethod(this, &SharedLogLink::tellWaiting, Qt::QueuedConnection);
    m_thread->start();
}

SharedLogLink::~SharedLogLink() {
    m_inbox->stopping = true;
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(kEndWaitMs)))
        delete m_thread;
    else
        leaveToItself(m_thread);
}

// A server that takes the connection and never answers holds the link's thread in its call: the window is
// told that the server does not answer, and told the link's own state again once the thread is free.
void SharedLogLink::watchThread() {
    const bool silent = steadyNow() - m_inbox->heardAt > kSilentMs;
    if (silent && !m_saidSilent && m_workerState.connected) {
        m_saidSilent = true;
        emit stateChanged({false, sharedtext::kServerSilent});
    } else if (!silent && m_saidSilent) {
        m_saidSilent = false;
        emit stateChanged(m_workerState);
    }
}

void SharedLogLink::send(const SharedQso& version) {
    if (!serverCanStore(version))
        return;
    {
        const std::lock_guard lock(m_inbox->lock);
        if (m_inbox->lost.contains(version.id))
            return;
        m_inbox->waiting.push_back(version);
    }
    tellWaiting();
    if (!m_inbox->sendAsked.exchange(true))
        QMetaObject::invokeMethod(m_worker, &SharedLinkWorker::sendWaiting, Qt::QueuedConnection);
}

void SharedLogLink::setBandMode(const QString& bandMode) {
    {
        const std::lock_guard lock(m_inbox->lock);
        if (m_inbox->bandMode == bandMode)
            return;
        m_inbox->bandMode = bandMode;
    }
    QMetaObject::invokeMethod(m_worker, &SharedLinkWorker::markStation, Qt::QueuedConnection);
}

void SharedLogLink::setPassword(const QString& password) {
    {
        const std::lock_guard lock(m_inbox->lock);
        m_inbox->password = password;
    }
    QMetaObject::invokeMethod(m_worker, &SharedLinkWorker::tryAgainNow, Qt::QueuedConnection);
}

int SharedLogLink::waiting() const {
    const std::lock_guard lock(m_inbox->lock);
    return int(m_inbox->waiting.size());
}

void SharedLogLink::tellWaiting() {
    const int count = waiting();
    if (count != std::exchange(m_waitingSaid, count))
        emit waitingChanged(count);
}

} // namespace zelvik
