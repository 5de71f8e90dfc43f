#pragma once

#include "SharedLinkInbox.h"
#include "SharedLinkState.h"
#include "SharedLogSettings.h"
#include "SharedQso.h"
#include "SharedStation.h"

#include <QObject>

#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace zelvik {

class SharedLogDatabase;

// The link's side on its own thread, the only one that talks to the server: connects and takes the
// station's name, writes the waiting versions in order, fetches what came after the last one delivered
// whenever the server tells of a new one, and marks the station as working. Any failure drops the
// connection and tries again a little later; nothing waiting is dropped before the server answered for it.
class SharedLinkWorker : public QObject {
    Q_OBJECT
public:
    SharedLinkWorker(SharedLogSettings settings, qint64 lastSequence, std::shared_ptr<SharedLinkInbox> inbox);
    ~SharedLinkWorker() override;

    // How long a station stays among the working ones after it was last marked, in seconds.
    static constexpr int kSeenWithin = 15;

public slots:
    void begin();
    // The waiting versions go out now, when connected.
    void sendWaiting();
    // The station's band and mode go out now, when connected.
    void markStation();
    // A password came: the next login is tried now.
    void tryAgainNow();

signals:
    void arrived(const std::vector<zelvik::SharedQso>& versions);
    void refused(const zelvik::SharedQso& own, const zelvik::SharedQso& server);
    void stateChanged(const zelvik::SharedLinkState& state);
    void stationsChanged(const std::vector<zelvik::SharedStation>& stations);
    void passwordWanted();
    // The waiting versions changed.
    void waitingTaken();

private:
    void attempt();
    bool logIn();
    bool writeWaiting();
    bool fetch();
    bool readNotices();
    bool mark();
    void fail(const QString& problem);
    void setState(const SharedLinkState& state);
    void setStations(std::vector<SharedStation> stations);
    bool stopping() const { return m_inbox->stopping; }

    SharedLogSettings m_settings;
    qint64 m_last;
    // Whether the server has answered a fetch yet.
    bool m_answered = false;
    std::shared_ptr<SharedLinkInbox> m_inbox;
    std::unique_ptr<SharedLogDatabase> m_database;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_retry = nullptr;
    QTimer* m_presence = nullptr;
    SharedLinkState m_state;
    bool m_stateSaid = false;
    std::vector<SharedStation> m_stations;
    bool m_passwordAsked = false;
};

} // namespace zelvik
