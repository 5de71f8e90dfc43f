#include "SharedLogLink.h"

#include "LeftThreads.h"
#include "SharedLinkInbox.h"
#include "SharedLinkWorker.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

namespace zelvik {

namespace {
// How long the end waits for the link's thread to close its connection tidily.
constexpr int kEndWaitMs = 300;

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
    connect(m_worker, &SharedLinkWorker::stateChanged, this, &SharedLogLink::stateChanged);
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
