#pragma once

#include "SharedQso.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace zelvik {

// What the log shows of one QSO after a version of it came in: its newest version, or nothing when the QSO
// is deleted.
struct SharedShown {
    QString id;
    std::optional<SharedQso> version;
};

// A change of this station's that the server refused: another station's change of the same QSO came first.
struct SharedLostChange {
    SharedQso own;
    QString byStation;
};

// The entry's log as this station knows it, QSO by QSO: the server's newest version and this station's own
// versions the server does not have yet. The server's order decides: an own version the server holds as
// another station's change is lost, and so are the own versions made after it.
class SharedLogState {
public:
    // A version from the server; one no newer than the one held changes nothing, so the same version may
    // come twice. Own changes it
    // outruns are added to `lost`.
    std::optional<SharedShown> takeServer(const SharedQso& version, std::vector<SharedLostChange>& lost);
    // A version made at this station, not on the server yet.
    SharedShown takeOwn(const SharedQso& version);
    // The server holds another change where an own version was to go: that one and the later own versions
    // of the QSO are dropped.
    std::optional<SharedShown> refuseOwn(const SharedQso& own, const SharedQso& server,
                                         std::vector<SharedLostChange>& lost);

    // The revision the next own change of the QSO gets.
    int nextRevision(const QString& id) const;
    // The version the log shows, none for an unknown or deleted QSO.
    const SharedQso* shown(const QString& id) const;
    // The QSOs in the order this station first learnt of them.
    const std::vector<QString>& order() const { return m_order; }
    // Own versions not on the server yet, in the order they were made.
    const std::vector<SharedQso>& pending() const { return m_pending; }
    qint64 lastSequence() const { return m_last; }
    // As few versions as give this state again when taken in order: each QSO's server version, then the
    // own versions waiting.
    std::vector<SharedQso> compacted() const;

private:
    struct Qso {
        std::optional<SharedQso> server;
        int waiting = 0;
    };
    Qso& qso(const QString& id);
    void dropOwn(const QString& id, int fromRevision, const QString& byStation,
                 std::vector<SharedLostChange>& lost);
    SharedShown shownOf(const QString& id) const;
    const SharedQso* newestOwn(const QString& id) const;

    QHash<QString, Qso> m_qsos;
    std::vector<QString> m_order;
    std::vector<SharedQso> m_pending;
    qint64 m_last = 0;
};

} // namespace zelvik
