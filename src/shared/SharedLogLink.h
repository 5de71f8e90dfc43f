#pragma once

#include "SharedLinkState.h"
#include "SharedLogSettings.h"
#include "SharedQso.h"
#include "SharedStation.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QThread;

namespace zelvik {

class SharedLinkWorker;
struct SharedLinkInbox;

// What the windows see of the shared log: own versions handed over, everybody's versions arriving, the
// link's state and the stations working now. Every call returns at once; the server is reached on the
// link's own thread, which a server that does not answer may hold, but never the window's.
class SharedLogLink : public QObject {
    Q_OBJECT
public:
    // Starts its own thread and returns at once. pending: this station's versions not yet known to be on the
    // server, sent first, in order. After every (re)connection the link fetches every version after the
    // last sequence number it delivered (lastSequence at first).
    SharedLogLink(SharedLogSettings settings, qint64 lastSequence, std::vector<SharedQso> pending,
                  QObject* parent = nullptr);
    // Never waits for a server that does not answer: the thread is left to end by itself.
    ~SharedLogLink() override;

    // Queued behind the pending ones; returns at once. A version whose identity is no UUID cannot be
    // stored by the server and is not queued.
    void send(const SharedQso& version);
    // What this station works now, shown to the others.
    void setBandMode(const QString& bandMode);
    // Kept in memory only, for this run.
    void setPassword(const QString& password);
    // How many own versions wait to be written.
    int waiting() const;

signals:
    // Versions after the last one delivered, in sequence order, each exactly once (a station's own too).
    // The first answer of the server comes even when it holds nothing new.
    void arrived(const std::vector<zelvik::SharedQso>& versions);
    // An own version whose (id, revision) the server already holds with another change (another station's
    // correction of the same QSO came first): `server` is the one the server holds. The own versions of
    // that QSO still waiting, and those sent before this signal was handled, are not sent.
    void refused(const zelvik::SharedQso& own, const zelvik::SharedQso& server);
    void stateChanged(const zelvik::SharedLinkState& state);
    // The stations working now (seen in the last ~15 s), this one included, sorted by name.
    void stationsChanged(const std::vector<zelvik::SharedStation>& stations);
    // The server wants a password and none came from libpq's own sources: asked once a run.
    void passwordWanted();
    // How many own versions wait to be written.
    void waitingChanged(int count);

private:
    void tellWaiting();
    void watchThread();

    std::shared_ptr<SharedLinkInbox> m_inbox;
    QThread* m_thread;
    SharedLinkWorker* m_worker;
    int m_waitingSaid = -1;
    // The state the link's thread told last, and whether the window was told the server does not answer.
    SharedLinkState m_workerState;
    bool m_saidSilent = false;
};

} // namespace zelvik
