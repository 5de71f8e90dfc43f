#pragma once

#include "SharedLogSettings.h"
#include "SharedQso.h"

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

    ~SharedLogDatabase();
    SharedLogDatabase(const SharedLogDatabase&) = delete;
    SharedLogDatabase& operator=(const SharedLogDatabase&) = delete;

    // Logs in; nothing, and the reason in Polish, when the server refuses or cannot be reached.
    static std::unique_ptr<SharedLogDatabase> connect(const SharedLogSettings& settings, QString& error);

    // Makes the schema in an empty database, or checks the one there; a newer version than this program's
    // is refused. Two stations doing it at once wait for each other.
    bool prepareSchema(QString& error);
    // Writes one version of a QSO; one the server already has changes nothing. The sequence number the
    // server gave it, or 0 when it had it already.
    std::optional<qint64> insert(const SharedQso& qso, QString& error);
    // Every version after the sequence number, in its order.
    std::optional<std::vector<SharedQso>> fetchAfter(qint64 sequence, QString& error);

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
