#pragma once

#include "SharedLogSettings.h"
#include "SharedQso.h"
#include "SharedStation.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct pg_conn;

namespace zelvik {

// The entry's log in PostgreSQL, through libpq: the schema made or checked, QSOs written so that sending one
// again never doubles it, and the versions after a sequence number read back. Every statement is prepared,
// its values bound. Each call waits for the server: it runs on a thread of its own, never the window's.
class SharedLogDatabase {
public:
    // The schema's version this program writes.
    static constexpr int kSchemaVersion = 1;
    // The lock an insert holds from before it takes its sequence number until it commits, so the numbers
    // commit in their order and "everything after N" never skips one that commits late.
    static constexpr qint64 kSequenceLock = 7303320133;

    ~SharedLogDatabase();
    SharedLogDatabase(const SharedLogDatabase&) = delete;
    SharedLogDatabase& operator=(const SharedLogDatabase&) = delete;

    // Logs in; nothing, and the reason in Polish, when the server refuses or cannot be reached. The
    // password, when given, is used for this login only; without it libpq looks in its own sources.
    // passwordWanted tells whether the server asked for a password that none of them had.
    static std::unique_ptr<SharedLogDatabase> connect(const SharedLogSettings& settings, QString& error,
                                                      const QString& password = {},
                                                      bool* passwordWanted = nullptr);

    // Makes the schema in an empty database, or checks the one there; a newer version than this program's
    // is refused. Two stations doing it at once wait for each other.
    bool prepareSchema(QString& error);
    // Writes one version of a QSO; one the server already has changes nothing. The sequence number the
    // server gave it, or 0 when it had it already.
    std::optional<qint64> insert(const SharedQso& qso, QString& error);
    // Every version after the sequence number, in its order.
    std::optional<std::vector<SharedQso>> fetchAfter(qint64 sequence, QString& error);
    // The version the server holds of this QSO at this revision: one, or none.
    std::optional<std::vector<SharedQso>> fetchVersion(const QString& id, int revision, QString& error);

    // Takes the station's name for this connection's life: false when another connection holds it.
    std::optional<bool> lockStation(const QString& station, QString& error);
    // Marks the station as working now, on this band and mode, by the server's clock.
    bool touchStation(const QString& station, const QString& bandMode, QString& error);
    // The stations marked in the last seconds, by the server's clock, in no particular order.
    std::optional<std::vector<SharedStation>> stationsSeenWithin(int seconds, QString& error);

    // From now on the server tells this connection of every QSO version written, by any station.
    bool listen(QString& error);
    // The connection's socket, to wait on for the server's notices (-1 when the connection is gone).
    int socket() const;
    // The sequence numbers the server has told of since the last call, taken from what arrived on the
    // socket; nothing, and the reason, when the connection failed. A notice lost during a break costs
    // nothing: the station asks for everything after its last number when it reconnects.
    std::optional<std::vector<qint64>> takeNotices(QString& error);

private:
    explicit SharedLogDatabase(pg_conn* connection);
    bool prepare(QString& error);
    QString failure() const;

    pg_conn* m_connection;
};

} // namespace zelvik
