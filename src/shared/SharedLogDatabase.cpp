/*
 * Keeps the versions of a shared entry's QSOs in PostgreSQL over one libpq connection, which the
 * object owns from connect() to its destructor. prepareSchema() has to succeed before the calls
 * that store, fetch, lock or list, as they run statements by the names it prepares on this
 * connection. A stored version gets its number from the table, and a trigger announces that number
 * on a channel; after listen(), socket() tells when to look, takeNotices() collects the numbers
 * and fetchAfter() brings the rows. Failures come back as false, null or an empty optional, with
 * the reason in the error argument.
 */
#include "SharedLogDatabase.h"

#include "SharedLogTexts.h"

#include <libpq-fe.h>

#include <array>

namespace zelvik {

namespace {
// Every station of every entry takes this lock while it makes or checks the schema.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7303320132)";

// The UNIQUE pair settles who changed a QSO first: of two inserts of the same revision only one
// makes a row. A refused insert can still use up a number of seq, so a gap in the numbers does not
// mean a missing row. PostgreSQL delivers the trigger's notice when the insert commits, so a
// station told of a number can already read its row. The payload is the bare number, which
// takeNotices() parses.
constexpr const char* kSchema = R"sql(
CREATE TABLE zelvik_qso (
    seq bigserial PRIMARY KEY,
    qso_id uuid NOT NULL,
    revision integer NOT NULL,
    station text NOT NULL,
    operator text NOT NULL,
    line bytea NOT NULL,
    deleted boolean NOT NULL,
    UNIQUE (qso_id, revision)
);
CREATE FUNCTION zelvik_qso_notify() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_notify('zelvik_qso', NEW.seq::text);
    RETURN NEW;
END
$$;
CREATE TRIGGER zelvik_qso_notify AFTER INSERT ON zelvik_qso FOR EACH ROW EXECUTE FUNCTION zelvik_qso_notify();
)sql";
// Which stations work now. Made beside the QSOs, and also in a database made before it existed: no entry
// keeps anything there that outlives the contest.
constexpr const char* kStationTable = R"sql(
CREATE TABLE zelvik_station (
    name text PRIMARY KEY,
    band_mode text NOT NULL,
    seen timestamptz NOT NULL
);
)sql";
// Whether the tables are there; asked before anything is made, so a role that may only read and write the
// log's tables (no CREATE in the schema) takes a database its administrator prepared.
constexpr const char* kTablesThere =
    "SELECT to_regclass('zelvik_schema') IS NOT NULL, to_regclass('zelvik_station') IS NOT NULL";

// The sequence lock is taken in the CTE, which runs before the row (and with it the sequence's next number)
// is made; it is held until the insert commits. A volatile CTE is never folded into the insert.
const QByteArray kInsert = "WITH turn AS (SELECT pg_advisory_xact_lock(" +
                           QByteArray::number(SharedLogDatabase::kSequenceLock) +
                           ")) "
                           "INSERT INTO zelvik_qso (qso_id, revision, station, operator, line, deleted) "
                           "SELECT $1::uuid, $2::integer, $3, $4, $5::bytea, $6::boolean FROM turn "
                           "ON CONFLICT (qso_id, revision) DO NOTHING RETURNING seq";
// versions() reads these columns by position, so this list and the one of kFetchVersion must stay
// the same and in the same order.
constexpr const char* kFetchAfter = "SELECT seq, qso_id::text, revision, station, operator, line, deleted "
                                    "FROM zelvik_qso WHERE seq > $1::bigint ORDER BY seq";
constexpr const char* kFetchVersion = "SELECT seq, qso_id::text, revision, station, operator, line, deleted "
                                      "FROM zelvik_qso WHERE qso_id = $1::uuid AND revision = $2::integer";
// A name's lock in a key space of its own (two keys), apart from the schema's and the sequence's.
constexpr const char* kLockStation = "SELECT pg_try_advisory_lock(7303, hashtext($1))";
// One row for each name, however often it is touched. The time is the server's, here and in
// kStationsSeen, so the clocks of the stations need not agree.
constexpr const char* kTouchStation =
    "INSERT INTO zelvik_station (name, band_mode, seen) VALUES ($1, $2, now()) "
    "ON CONFLICT (name) DO UPDATE SET band_mode = EXCLUDED.band_mode, seen = EXCLUDED.seen";
constexpr const char* kStationsSeen = "SELECT name, band_mode FROM zelvik_station "
                                      "WHERE seen > now() - make_interval(secs => $1::integer)";

// A result freed however the call ends.
struct Result {
    PGresult* result;
    explicit Result(PGresult* r) : result(r) {}
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    // A query that found no rows is still a success. A null result, which libpq gives when it
    // could not make one, reads as a fatal error and so is not ok.
    bool ok() const {
        const ExecStatusType status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    // A NULL column reads as an empty string here; where the difference matters, ask PQgetisnull
    // first, as prepareSchema() does.
    QString text(int row, int column) const { return QString::fromUtf8(PQgetvalue(result, row, column)); }
};
} // namespace

SharedLogDatabase::SharedLogDatabase(pg_conn* connection) : m_connection(connection) {}

// Ending the session also gives up what the server holds for it: the station's lock, the LISTEN
// and the prepared statements.
SharedLogDatabase::~SharedLogDatabase() {
    PQfinish(m_connection);
}

// Blocks until the connection stands or fails. passwordWanted, if given, is set in both cases:
// true when the server asked for a password and none was available, so the caller can ask for one
// and try again.
std::unique_ptr<SharedLogDatabase> SharedLogDatabase::connect(const SharedLogSettings& settings,
                                                              QString& error, const QString& password,
                                                              bool* passwordWanted) {
    // These arrays must live until PQconnectdbParams returns, since the list of values below only
    // points into them.
    const QByteArray host = settings.host.toUtf8();
    const QByteArray port = QByteArray::number(settings.port);
    const QByteArray database = settings.database.toUtf8();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray sslMode = settings.sslMode.toUtf8();
    const QByteArray application = "zelvik " + settings.station.toUtf8();
    const QByteArray secret = password.toUtf8();
    // A server that does not answer is given up on after connect_timeout; the station goes on logging.
    // Keepalives find a connection whose network went while it only listened, which no statement would.
    const std::array<const char*, 14> keywords{"host",
                                               "port",
                                               "dbname",
                                               "user",
                                               "sslmode",
                                               "application_name",
                                               "connect_timeout",
                                               "client_encoding",
                                               "keepalives",
                                               "keepalives_idle",
                                               "keepalives_interval",
                                               "keepalives_count",
                                               password.isEmpty() ? nullptr : "password",
                                               nullptr};
    // Each value belongs to the keyword at the same place. A null value leaves libpq's default,
    // while a null keyword ends the list; that is why the password stands last and drops out when
    // it is empty. With the keepalives given here a silent link is probed after 10 seconds and
    // then every 5; three unanswered probes end it, after about 25 seconds.
    const std::array<const char*, 14> values{host.constData(),
                                             port.constData(),
                                             database.constData(),
                                             user.isEmpty() ? nullptr : user.constData(),
                                             sslMode.constData(),
                                             application.constData(),
                                             "5",
                                             "UTF8",
                                             "1",
                                             "10",
                                             "5",
                                             "3",
                                             secret.constData(),
                                             nullptr};
    // The 0 keeps the database name a plain name; otherwise one containing "=" would be read as a
    // whole connection string.
    pg_conn* connection = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (passwordWanted)
        *passwordWanted = PQconnectionNeedsPassword(connection) == 1;
    // A failed attempt still leaves a connection object to be freed, and its message lives in that
    // object, so the text is copied before PQfinish.
    if (PQstatus(connection) != CONNECTION_OK) {
        error = sharedtext::kNotConnected + QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        PQfinish(connection);
        return nullptr;
    }
    // The server's notices ("already exists, skipping") are not the operator's business.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<SharedLogDatabase>(new SharedLogDatabase(connection));
}

// Describes the latest operation on the connection, so it must be called before another statement
// replaces the message. The connection's status chooses between a refusal by the server and a lost
// link.
QString SharedLogDatabase::failure() const {
    const QString reason = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
    return (PQstatus(m_connection) == CONNECTION_OK ? sharedtext::kServerRefused
                                                    : sharedtext::kNotConnected) +
           reason;
}

// Everything is made in one transaction, so a failure midway leaves no half-made schema. In an
// empty database found stays 0, and the version table, the QSO table with its trigger, the version
// row and the station table are made in turn. Where all of it exists, only the checks run. A
// version above kSchemaVersion is refused untouched.
bool SharedLogDatabase::prepareSchema(QString& error) {
    const auto step = [this, &error](const char* sql) {
        const Result r(PQexec(m_connection, sql));
        if (!r.ok())
            error = failure();
        return r.ok();
    };
    // A ROLLBACK that succeeds leaves the error as it was set before. It also releases the schema
    // lock, so other stations need not wait for this connection to end.
    const auto fail = [&step] {
        step("ROLLBACK");
        return false;
    };
    // The lock comes before any look at the tables: a station that waited for it then sees what
    // the one before it committed, and does not make the tables a second time.
    if (!step("BEGIN") || !step(kSchemaLock))
        return fail();
    // to_regclass gives NULL for a missing table, where a plain query would fail and abort the
    // whole transaction.
    const Result there(PQexec(m_connection, kTablesThere));
    if (!there.ok()) {
        error = failure();
        return fail();
    }
    const bool schemaThere = there.text(0, 0) == QLatin1String("t");
    const bool stationsThere = there.text(0, 1) == QLatin1String("t");
    int found = 0;
    if (schemaThere) {
        const Result version(PQexec(m_connection, "SELECT max(version) FROM zelvik_schema"));
        if (!version.ok()) {
            error = failure();
            return fail();
        }
        // max() over an empty table is one row holding NULL; it counts as version 0, as in a new
        // database.
        found = PQgetisnull(version.result, 0, 0) ? 0 : version.text(0, 0).toInt();
    } else if (!step("CREATE TABLE zelvik_schema (version integer NOT NULL)")) {
        return fail();
    }
    if (found > kSchemaVersion) {
        error = sharedtext::kNewerSchema.arg(found).arg(kSchemaVersion);
        return fail();
    }
    if (found == 0) {
        const QByteArray value = QByteArray::number(kSchemaVersion);
        const char* values[] = {value.constData()};
        // kSchema holds several statements, which PQexec takes in one string; PQexecParams, used
        // for the version row, allows only one.
        if (!step(kSchema))
            return fail();
        const Result written(PQexecParams(m_connection,
                                          "INSERT INTO zelvik_schema (version) VALUES ($1::integer)", 1,
                                          nullptr, values, nullptr, nullptr, 0));
        if (!written.ok()) {
            error = failure();
            return fail();
        }
    }
    if (!stationsThere && !step(kStationTable))
        return fail();
    // The statements are prepared after the commit, when the tables they name are there and the
    // schema lock is free for the next station.
    return step("COMMIT") && prepare(error);
}

// Prepared statements belong to the session, so each new connection needs this once; a second run
// on the same one would fail on the names already taken. The server infers the parameter types
// from the casts and the columns.
bool SharedLogDatabase::prepare(QString& error) {
    const std::pair<const char*, const char*> statements[] = {
        {"insert_qso", kInsert.constData()}, {"fetch_after", kFetchAfter},
        {"fetch_version", kFetchVersion},    {"lock_station", kLockStation},
        {"touch_station", kTouchStation},    {"stations_seen", kStationsSeen}};
    for (const auto& [name, sql] : statements) {
        const Result r(PQprepare(m_connection, name, sql, 0, nullptr));
        if (!r.ok()) {
            error = failure();
            return false;
        }
    }
    return true;
}

// Gives the number of the new row, 0 if this revision of the QSO is stored already, or nothing on
// failure. If two stations send revision 4 of one QSO, the first may get 120 and the second gets
// 0; fetchVersion() then shows which version stands. That may also be the caller's own, from an
// earlier send whose answer was lost.
std::optional<qint64> SharedLogDatabase::insert(const SharedQso& qso, QString& error) {
    const QByteArray id = qso.id.toUtf8();
    const QByteArray revision = QByteArray::number(qso.revision);
    const QByteArray station = qso.station.toUtf8();
    const QByteArray operatorCall = qso.operatorCall.toUtf8();
    const char* deleted = qso.deleted ? "true" : "false";
    const char* values[] = {id.constData(),           revision.constData(), station.constData(),
                            operatorCall.constData(), qso.line.constData(), deleted};
    // The line goes as bytes: it is Windows-1250, not the connection's UTF-8.
    const int lengths[] = {0, 0, 0, 0, int(qso.line.size()), 0};
    // Only the fifth parameter, the line, is binary and needs its length; libpq reads the text
    // ones up to their terminating zero. An empty line still has a non-null pointer, so it is
    // stored as empty bytes and not as NULL, which the column forbids.
    const int formats[] = {0, 0, 0, 0, 1, 0};
    const Result r(PQexecPrepared(m_connection, "insert_qso", 6, values, lengths, formats, 0));
    if (!r.ok()) {
        error = failure();
        return std::nullopt;
    }
    return PQntuples(r.result) == 1 ? r.text(0, 0).toLongLong() : 0;
}

namespace {
// Results are asked for in text format, so the line arrives in bytea's escaped form and has to be
// decoded. The decoded length is passed on because the bytes may contain a zero.
std::vector<SharedQso> versions(const Result& r) {
    std::vector<SharedQso> qsos;
    const int rows = PQntuples(r.result);
    qsos.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        std::size_t length = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r.result, row, 5)), &length);
        qsos.push_back({r.text(row, 0).toLongLong(), r.text(row, 1), r.text(row, 2).toInt(), r.text(row, 3),
                        r.text(row, 4), QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(length)),
                        r.text(row, 6) == QLatin1String("t")});
        // The QByteArray above has copied the bytes; this buffer was allocated by libpq and must
        // go back through its own function.
        PQfreemem(bytes);
    }
    return qsos;
}
} // namespace

// An empty list means nothing new, an empty optional a failure. Asking from the highest number
// held is enough because the insert's lock makes rows visible in the order of their numbers: once
// 42 can be read, 41 cannot still be waiting for its commit. From 0 on, the whole log comes.
std::optional<std::vector<SharedQso>> SharedLogDatabase::fetchAfter(qint64 sequence, QString& error) {
    const QByteArray after = QByteArray::number(sequence);
    const char* values[] = {after.constData()};
    const Result r(PQexecPrepared(m_connection, "fetch_after", 1, values, nullptr, nullptr, 0));
    if (!r.ok()) {
        error = failure();
        return std::nullopt;
    }
    return versions(r);
}

// At most one row, as the table allows each revision of a QSO once; an empty list means that
// revision is not stored.
std::optional<std::vector<SharedQso>> SharedLogDatabase::fetchVersion(const QString& id, int revision,
                                                                      QString& error) {
    const QByteArray idBytes = id.toUtf8();
    const QByteArray revisionBytes = QByteArray::number(revision);
    const char* values[] = {idBytes.constData(), revisionBytes.constData()};
    const Result r(PQexecPrepared(m_connection, "fetch_version", 2, values, nullptr, nullptr, 0));
    if (!r.ok()) {
        error = failure();
        return std::nullopt;
    }
    return versions(r);
}

// Does not wait: false means another session holds the name. The lock belongs to the session and
// not to a transaction, so it lasts until this connection ends.
std::optional<bool> SharedLogDatabase::lockStation(const QString& station, QString& error) {
    const QByteArray name = station.toUtf8();
    const char* values[] = {name.constData()};
    const Result r(PQexecPrepared(m_connection, "lock_station", 1, values, nullptr, nullptr, 0));
    if (!r.ok() || PQntuples(r.result) != 1) {
        error = failure();
        return std::nullopt;
    }
    return r.text(0, 0) == QLatin1String("t");
}

// Has to be repeated at shorter intervals than the span given to stationsSeenWithin(), or the
// station drops out of that list while it still works.
bool SharedLogDatabase::touchStation(const QString& station, const QString& bandMode, QString& error) {
    const QByteArray name = station.toUtf8();
    const QByteArray working = bandMode.toUtf8();
    const char* values[] = {name.constData(), working.constData()};
    const Result r(PQexecPrepared(m_connection, "touch_station", 2, values, nullptr, nullptr, 0));
    if (!r.ok())
        error = failure();
    return r.ok();
}

// With 30 seconds, a station last touched 31 seconds ago is left out. The caller's own station is
// included if it was touched in time, and the order of the list is not fixed.
std::optional<std::vector<SharedStation>> SharedLogDatabase::stationsSeenWithin(int seconds, QString& error) {
    const QByteArray within = QByteArray::number(seconds);
    const char* values[] = {within.constData()};
    const Result r(PQexecPrepared(m_connection, "stations_seen", 1, values, nullptr, nullptr, 0));
    if (!r.ok()) {
        error = failure();
        return std::nullopt;
    }
    std::vector<SharedStation> stations;
    for (int row = 0; row < PQntuples(r.result); ++row)
        stations.push_back({r.text(row, 0), r.text(row, 1)});
    return stations;
}

// Brings only notices of commits made from now on; a fetchAfter() made after this call picks up
// the rows stored earlier.
bool SharedLogDatabase::listen(QString& error) {
    const Result r(PQexec(m_connection, "LISTEN zelvik_qso"));
    if (!r.ok())
        error = failure();
    return r.ok();
}

// For waiting until something can be read; libpq owns the socket, so it must not be closed by the
// caller.
int SharedLogDatabase::socket() const {
    return PQsocket(m_connection);
}

// Does not wait for notices; an empty list is a normal answer. It also hands out those libpq
// queued while it read the answer to another statement, for which the socket need not become
// readable again. The session's own inserts are announced here too.
std::optional<std::vector<qint64>> SharedLogDatabase::takeNotices(QString& error) {
    // A session the server ended says so as a notice and then as the socket's end: both are a failure.
    if (PQconsumeInput(m_connection) == 0 || PQstatus(m_connection) != CONNECTION_OK) {
        error = failure();
        return std::nullopt;
    }
    std::vector<qint64> sequences;
    while (PGnotify* notice = PQnotifies(m_connection)) {
        bool number = false;
        // A payload that is no number is skipped. The text lies in the notice's own memory, so it
        // is read before the notice is freed.
        const qint64 sequence = QByteArray(notice->extra).toLongLong(&number);
        if (number)
            sequences.push_back(sequence);
        PQfreemem(notice);
    }
    return sequences;
}

} // namespace zelvik
