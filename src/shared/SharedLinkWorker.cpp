#include "SharedLinkWorker.h"

#include "SharedLogDatabase.h"
#include "SharedLogTexts.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

namespace zelvik {

namespace {
// How soon a failed link tries again, and how often a station says it is working.
constexpr int kRetryMs = 2'000;
constexpr int kPresenceMs = 3'000;
} // namespace

SharedLinkWorker::SharedLinkWorker(SharedLogSettings settings, qint64 lastSequence,
                                   std::shared_ptr<SharedLinkInbox> inbox)
    : m_settings(std::move(settings)), m_last(lastSequence), m_inbox(std::move(inbox)) {}

// The notifier goes before the connection that owns its socket.
SharedLinkWorker::~SharedLinkWorker() {
    delete m_notifier;
}

void SharedLinkWorker::begin() {
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &SharedLinkWorker::attempt);
    m_presence = new QTimer(this);
    connect(m_presence, &QTimer::timeout, this, &SharedLinkWorker::markStation);
    attempt();
}

void SharedLinkWorker::attempt() {
    if (stopping())
        return;
    if (!m_database && !logIn())
        return;
    if (writeWaiting() && fetch() && readNotices() && mark())
        readNotices();
}

void SharedLinkWorker::sendWaiting() {
    m_inbox->sendAsked = false;
    if (stopping() || !m_database)
        return;
    // Own versions come back as notices read with the insert's answer.
    if (writeWaiting())
        readNotices();
}

// Any statement may read notices along with its answer, which leaves nothing on the socket to wake the
// notifier: they are read after each one.
void SharedLinkWorker::markStation() {
    if (!stopping() && m_database && mark())
        readNotices();
}

void SharedLinkWorker::tryAgainNow() {
    if (!stopping() && !m_database) {
        m_retry->stop();
        attempt();
    }
}

bool SharedLinkWorker::logIn() {
    if (m_settings.station.trimmed().isEmpty()) {
        // Nothing to try again: the settings do not change under a link.
        setState({false, sharedtext::kNoStation});
        return false;
    }
    std::optional<QString> password;
    {
        const std::lock_guard lock(m_inbox->lock);
        password = m_inbox->password;
    }
    QString error;
    bool askedForPassword = false;
    auto database =
        SharedLogDatabase::connect(m_settings, error, password.value_or(QString()), &askedForPassword);
    if (!database && askedForPassword && !password) {
        if (!std::exchange(m_passwordAsked, true))
            emit passwordWanted();
        error = sharedtext::kPasswordWanted;
    }
    if (!database || stopping()) {
        fail(error);
        return false;
    }
    std::optional<bool> ours;
    if (!database->prepareSchema(error) || !database->listen(error) ||
        !(ours = database->lockStation(m_settings.station, error))) {
        fail(error);
        return false;
    }
    if (!*ours) {
        fail(sharedtext::kStationTaken.arg(m_settings.station));
        return false;
    }
    m_database = std::move(database);
    m_notifier = new QSocketNotifier(qintptr(m_database->socket()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        if (!stopping() && m_database)
            readNotices();
    });
    setState({true, {}});
    m_presence->start(kPresenceMs);
    return true;
}

bool SharedLinkWorker::writeWaiting() {
    for (;;) {
        if (stopping())
            return false;
        SharedQso own;
        {
            const std::lock_guard lock(m_inbox->lock);
            if (m_inbox->waiting.empty())
                return true;
            own = m_inbox->waiting.front();
        }
        QString error;
        const std::optional<qint64> sequence = m_database->insert(own, error);
        if (!sequence) {
            fail(error);
            return false;
        }
        std::optional<SharedQso> held;
        if (*sequence == 0) {
            // The server had this (id, revision): ours, sent before an answer was lost, or another's.
            const auto found = m_database->fetchVersion(own.id, own.revision, error);
            if (!found) {
                fail(error);
                return false;
            }
            // Gone again meanwhile: the next turn writes it.
            if (found->empty())
                continue;
            if (!sameChange(found->front(), own))
                held = found->front();
        }
        {
            const std::lock_guard lock(m_inbox->lock);
            m_inbox->waiting.pop_front();
            if (held) {
                // What this station changed after the lost change builds on it: not sent.
                std::erase_if(m_inbox->waiting,
                              [&own](const SharedQso& later) { return later.id == own.id; });
                m_inbox->lost.insert(own.id);
            }
        }
        emit waitingTaken();
        if (held)
            emit refused(own, *held);
    }
}

bool SharedLinkWorker::fetch() {
    QString error;
    const auto versions = m_database->fetchAfter(m_last, error);
    if (!versions) {
        fail(error);
        return false;
    }
    // The first answer is told even when empty: the station then knows it has all the server holds.
    if (!versions->empty() || !m_answered) {
        if (!versions->empty())
            m_last = versions->back().sequence;
        m_answered = true;
        emit arrived(*versions);
    }
    return true;
}

bool SharedLinkWorker::readNotices() {
    for (;;) {
        QString error;
        const auto notices = m_database->takeNotices(error);
        if (!notices) {
            fail(error);
            return false;
        }
        // Notices of what was fetched already change nothing; fetching may bring more of them.
        if (std::none_of(notices->begin(), notices->end(), [this](qint64 n) { return n > m_last; }))
            return true;
        if (!fetch())
            return false;
    }
}

bool SharedLinkWorker::mark() {
    QString bandMode;
    {
        const std::lock_guard lock(m_inbox->lock);
        bandMode = m_inbox->bandMode;
    }
    QString error;
    std::optional<std::vector<SharedStation>> stations;
    if (!m_database->touchStation(m_settings.station, bandMode, error) ||
        !(stations = m_database->stationsSeenWithin(kSeenWithin, error))) {
        fail(error);
        return false;
    }
    setStations(std::move(*stations));
    return true;
}

void SharedLinkWorker::fail(const QString& problem) {
    delete m_notifier;
    m_notifier = nullptr;
    m_database.reset();
    if (m_presence)
        m_presence->stop();
    setState({false, problem});
    // Who works now is not known while disconnected.
    setStations({});
    if (!stopping() && !m_settings.station.trimmed().isEmpty())
        m_retry->start(kRetryMs);
}

void SharedLinkWorker::setState(const SharedLinkState& state) {
    if (m_stateSaid && state == m_state)
        return;
    m_state = state;
    m_stateSaid = true;
    emit stateChanged(state);
}

void SharedLinkWorker::setStations(std::vector<SharedStation> stations) {
    std::sort(stations.begin(), stations.end(),
              [](const SharedStation& a, const SharedStation& b) { return a.name < b.name; });
    if (stations == m_stations)
        return;
    m_stations = std::move(stations);
    emit stationsChanged(m_stations);
}

} // namespace zelvik
