#include "SharedLogDatabase.h"

#include "SharedLogTexts.h"

#include <libpq-fe.h>

#include <array>

namespace zelvik {

namespace {
// Every station of every entry takes this lock while it makes or checks the schema.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7303320132)";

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

constexpr const char* kInsert = "INSERT INTO zelvik_qso (qso_id, revision, station, operator, line, deleted) "
                                "VALUES ($1::uuid, $2::integer, $3, $4, $5::bytea, $6::boolean) "
                                "ON CONFLICT (qso_id, revision) DO NOTHING RETURNING seq";
constexpr const char* kFetchAfter = "SELECT seq, qso_id::text, revision, station, operator, line, deleted "
                                    "FROM zelvik_qso WHERE seq > $1::bigint ORDER BY seq";

// A result freed however the call ends.
struct Result {
    PGresult* result;
    explicit Result(PGresult* r) : result(r) {}
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool ok() const {
        const ExecStatusType status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    QString text(int row, int column) const { return QString::fromUtf8(PQgetvalue(result, row, column)); }
};
} // namespace

SharedLogDatabase::SharedLogDatabase(pg_conn* connection) : m_connection(connection) {}

SharedLogDatabase::~SharedLogDatabase() {
    PQfinish(m_connection);
}

std::unique_ptr<SharedLogDatabase> SharedLogDatabase::connect(const SharedLogSettings& settings,
                                                              QString& error) {
    const QByteArray host = settings.host.toUtf8();
    const QByteArray port = QByteArray::number(settings.port);
    const QByteArray database = settings.database.toUtf8();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray sslMode = settings.sslMode.toUtf8();
    const QByteArray application = "zelvik " + settings.station.toUtf8();
    // A server that does not answer is given up on after this long; the station goes on logging.
    const std::array<const char*, 9> keywords{
        "host", "port", "dbname", "user", "sslmode", "application_name", "connect_timeout", "client_encoding",
        nullptr};
    const std::array<const char*, 9> values{host.constData(),
                                            port.constData(),
                                            database.constData(),
                                            user.isEmpty() ? nullptr : user.constData(),
                                            sslMode.constData(),
                                            application.constData(),
                                            "5",
                                            "UTF8",
                                            nullptr};
    pg_conn* connection = PQconnectdbParams(keywords.data(), values.data(), 0);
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

QString SharedLogDatabase::failure() const {
    const QString reason = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
    return (PQstatus(m_connection) == CONNECTION_OK ? sharedtext::kServerRefused
                                                    : sharedtext::kNotConnected) +
           reason;
}

bool SharedLogDatabase::prepareSchema(QString& error) {
    const auto step = [this, &error](const char* sql) {
        const Result r(PQexec(m_connection, sql));
        if (!r.ok())
            error = failure();
        return r.ok();
    };
    if (!step("BEGIN") || !step(kSchemaLock) ||
        !step("CREATE TABLE IF NOT EXISTS zelvik_schema (version integer NOT NULL)")) {
        step("ROLLBACK");
        return false;
    }
    const Result version(PQexec(m_connection, "SELECT max(version) FROM zelvik_schema"));
    if (!version.ok()) {
        error = failure();
        step("ROLLBACK");
        return false;
    }
    const bool empty = PQgetisnull(version.result, 0, 0);
    const int found = empty ? 0 : version.text(0, 0).toInt();
    if (found > kSchemaVersion) {
        error = sharedtext::kNewerSchema.arg(found).arg(kSchemaVersion);
        step("ROLLBACK");
        return false;
    }
    if (empty) {
        const QByteArray value = QByteArray::number(kSchemaVersion);
        const char* values[] = {value.constData()};
        if (!step(kSchema)) {
            step("ROLLBACK");
            return false;
        }
        const Result written(PQexecParams(m_connection,
                                          "INSERT INTO zelvik_schema (version) VALUES ($1::integer)", 1,
                                          nullptr, values, nullptr, nullptr, 0));
        if (!written.ok()) {
            error = failure();
            step("ROLLBACK");
            return false;
        }
    }
    return step("COMMIT") && prepare(error);
}

bool SharedLogDatabase::prepare(QString& error) {
    const std::pair<const char*, const char*> statements[] = {{"insert_qso", kInsert},
                                                              {"fetch_after", kFetchAfter}};
    for (const auto& [name, sql] : statements) {
        const Result r(PQprepare(m_connection, name, sql, 0, nullptr));
        if (!r.ok()) {
            error = failure();
            return false;
        }
    }
    return true;
}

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
    const int formats[] = {0, 0, 0, 0, 1, 0};
    const Result r(PQexecPrepared(m_connection, "insert_qso", 6, values, lengths, formats, 0));
    if (!r.ok()) {
        error = failure();
        return std::nullopt;
    }
    return PQntuples(r.result) == 1 ? r.text(0, 0).toLongLong() : 0;
}

std::optional<std::vector<SharedQso>> SharedLogDatabase::fetchAfter(qint64 sequence, QString& error) {
    const QByteArray after = QByteArray::number(sequence);
    const char* values[] = {after.constData()};
    const Result r(PQexecPrepared(m_connection, "fetch_after", 1, values, nullptr, nullptr, 0));
    if (!r.ok()) {
        error = failure();
        return std::nullopt;
    }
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
        PQfreemem(bytes);
    }
    return qsos;
}

bool SharedLogDatabase::listen(QString& error) {
    const Result r(PQexec(m_connection, "LISTEN zelvik_qso"));
    if (!r.ok())
        error = failure();
    return r.ok();
}

int SharedLogDatabase::socket() const {
    return PQsocket(m_connection);
}

std::optional<std::vector<qint64>> SharedLogDatabase::takeNotices(QString& error) {
    if (PQconsumeInput(m_connection) == 0) {
        error = failure();
        return std::nullopt;
    }
    std::vector<qint64> sequences;
    while (PGnotify* notice = PQnotifies(m_connection)) {
        bool number = false;
        const qint64 sequence = QByteArray(notice->extra).toLongLong(&number);
        if (number)
            sequences.push_back(sequence);
        PQfreemem(notice);
    }
    return sequences;
}

} // namespace zelvik
