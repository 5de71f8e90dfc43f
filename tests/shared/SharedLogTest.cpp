#include "PostgresServer.h"
#include "SharedLogDatabase.h"
#include "SharedLogTexts.h"
#include "SharedTestSupport.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QUuid>

#include <libpq-fe.h>
#include <poll.h>

#include <future>

#include <random>

using namespace zelvik;

namespace {
SharedQso qso(const char* line, int revision = 0,
              QString id = QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    return {
        0,    std::move(id), revision, QStringLiteral("20M-CW"), QStringLiteral("SP9ZZZ"), QByteArray(line),
        false};
}
} // namespace

// The entry's log in a real PostgreSQL 15, started by the test in a folder of its own.
class SharedLogTest : public QObject {
    Q_OBJECT

    test::PostgresServer server;
    // A database of its own for each test, empty.
    SharedLogSettings freshDatabase() { return test::freshEntry(server); }
    std::unique_ptr<SharedLogDatabase> ready(const SharedLogSettings& settings) {
        QString error;
        auto database = SharedLogDatabase::connect(settings, error);
        if (!database || !database->prepareSchema(error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        return database;
    }

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    // An empty database gets the schema; the next station finds it and takes it as it is.
    void theSchemaIsMadeOnceAndThenTaken() {
        const SharedLogSettings settings = freshDatabase();
        auto first = ready(settings);
        QVERIFY(first);
        auto second = ready(settings);
        QVERIFY(second);
        QVERIFY(
            server.sql(settings.database, QStringLiteral("SELECT 1/(count(*) = 1)::int FROM zelvik_schema")));
    }

    // A QSO sent again after a failure, by the same station or another, is kept once.
    void aQsoSentAgainIsKeptOnce() {
        const SharedLogSettings settings = freshDatabase();
        auto a = ready(settings);
        auto b = ready(settings);
        QVERIFY(a && b);
        const SharedQso sent = qso("QSO: 14025 CW 2026-07-11 1200 SP9ZZZ 599 28 DL1ABC 599 28");
        QString error;
        const std::optional<qint64> firstTime = a->insert(sent, error);
        QVERIFY2(firstTime && *firstTime > 0, qPrintable(error));
        QCOMPARE(a->insert(sent, error), std::optional<qint64>(0));
        QCOMPARE(b->insert(sent, error), std::optional<qint64>(0));
        // A correction is a new revision of the same QSO.
        SharedQso corrected = sent;
        corrected.revision = 1;
        corrected.line = "QSO: 14025 CW 2026-07-11 1200 SP9ZZZ 599 28 DL1ABD 599 28";
        QVERIFY(*b->insert(corrected, error) > *firstTime);

        const auto all = a->fetchAfter(0, error);
        QVERIFY2(all, qPrintable(error));
        QCOMPARE(all->size(), std::size_t(2));
        SharedQso expected = sent;
        expected.sequence = *firstTime;
        QCOMPARE(all->front(), expected);
        QCOMPARE(all->back().line, corrected.line);
        QCOMPARE(all->back().revision, 1);
    }

    // "Everything after N" gives what came after, in the server's order, whoever wrote it.
    void everythingAfterASequenceNumber() {
        const SharedLogSettings settings = freshDatabase();
        auto a = ready(settings);
        QVERIFY(a);
        QString error;
        std::vector<qint64> sequences;
        for (const char* line : {"one", "two", "three", "four"})
            sequences.push_back(*a->insert(qso(line), error));
        const auto after = a->fetchAfter(sequences[1], error);
        QVERIFY2(after, qPrintable(error));
        QCOMPARE(after->size(), std::size_t(2));
        QCOMPARE(after->at(0).line, QByteArray("three"));
        QCOMPARE(after->at(1).line, QByteArray("four"));
        QCOMPARE(a->fetchAfter(sequences[3], error)->size(), std::size_t(0));
    }

    // The lines are Windows-1250 bytes: any of them comes back as it went, whatever the connection's
    // encoding (random lines of every byte but NUL).
    void anyLineComesBackByteForByte() {
        const SharedLogSettings settings = freshDatabase();
        auto a = ready(settings);
        QVERIFY(a);
        std::mt19937 random(20261218);
        std::vector<SharedQso> sent;
        QString error;
        for (int i = 0; i < 200; ++i) {
            QByteArray line(std::uniform_int_distribution<int>(1, 120)(random), '\0');
            for (char& c : line)
                c = char(std::uniform_int_distribution<int>(1, 255)(random));
            SharedQso q = qso("");
            q.line = line;
            q.operatorCall = QStringLiteral("SQ9ŻÓŁ");
            q.deleted = i % 7 == 0;
            q.sequence = *a->insert(q, error);
            sent.push_back(q);
        }
        const auto back = a->fetchAfter(0, error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(*back, sent);
    }

    // A station that listens is told of what any station writes, by its sequence number, when the server's
    // notice arrives on its socket; a station that does not listen is told nothing.
    void listenersAreToldOfEveryQso() {
        const SharedLogSettings settings = freshDatabase();
        auto listener = ready(settings);
        auto writer = ready(settings);
        auto deaf = ready(settings);
        QVERIFY(listener && writer && deaf);
        QString error;
        QVERIFY2(listener->listen(error), qPrintable(error));
        QCOMPARE(listener->takeNotices(error), std::optional<std::vector<qint64>>(std::vector<qint64>{}));
        const qint64 first = *writer->insert(qso("one"), error);
        const qint64 second = *writer->insert(qso("two"), error);
        // Sent again: no new version, no notice.
        SharedQso again = qso("three");
        const qint64 third = *writer->insert(again, error);
        QCOMPARE(writer->insert(again, error), std::optional<qint64>(0));

        std::vector<qint64> told;
        QDeadlineTimer deadline(10'000);
        while (told.size() < 3 && !deadline.hasExpired()) {
            pollfd readable{listener->socket(), POLLIN, 0};
            ::poll(&readable, 1, 100);
            const auto notices = listener->takeNotices(error);
            QVERIFY2(notices, qPrintable(error));
            told.insert(told.end(), notices->begin(), notices->end());
        }
        QCOMPARE(told, (std::vector<qint64>{first, second, third}));
        QCOMPARE(deaf->takeNotices(error), std::optional<std::vector<qint64>>(std::vector<qint64>{}));
    }

    // An insert takes its sequence number only in its turn: while another transaction holds the turn it
    // waits with no number taken, so numbers commit in their order and a station that fetched "after N"
    // never misses a smaller one that commits later.
    void anInsertTakesItsNumberInItsTurn() {
        const SharedLogSettings settings = freshDatabase();
        auto writer = ready(settings);
        QVERIFY(writer);
        const QByteArray conninfo = QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3")
                                        .arg(server.port())
                                        .arg(settings.database, settings.user)
                                        .toUtf8();
        PGconn* holder = PQconnectdb(conninfo.constData());
        const auto run = [holder](const QByteArray& sql) {
            PGresult* r = PQexec(holder, sql.constData());
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
            return ok;
        };
        struct Finish {
            PGconn* connection;
            ~Finish() { PQfinish(connection); }
        } finish{holder};
        QVERIFY2(PQstatus(holder) == CONNECTION_OK, PQerrorMessage(holder));
        QVERIFY(run("BEGIN"));
        QVERIFY(run("SELECT pg_advisory_xact_lock(" + QByteArray::number(SharedLogDatabase::kSequenceLock) +
                    ")"));

        auto inserted = std::async(std::launch::async, [&writer] {
            QString error;
            return writer->insert(qso("waits for its turn"), error);
        });
        const QString waiting =
            QStringLiteral(
                "SELECT 1/count(*) FROM pg_stat_activity WHERE wait_event = 'advisory' AND datname = '%1'")
                .arg(settings.database);
        QDeadlineTimer deadline(20'000);
        bool seenWaiting = false;
        while (!seenWaiting && !deadline.hasExpired()) {
            QVERIFY2(inserted.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready,
                     "the insert went through while another held the turn");
            seenWaiting = server.sql(settings.database, waiting);
        }
        QVERIFY(seenWaiting);
        QCOMPARE(server.value(settings.database, QStringLiteral("SELECT is_called FROM zelvik_qso_seq_seq")),
                 std::optional<QString>(QStringLiteral("f")));
        QVERIFY(run("COMMIT"));
        const std::optional<qint64> sequence = inserted.get();
        QCOMPARE(sequence, std::optional<qint64>(1));
    }

    // A role that may only read and write the log's tables (no CREATE in the schema, as the administrator
    // sets it up) takes the database the administrator prepared, writes and reads.
    void aRoleThatMayOnlyReadAndWrite() {
        const SharedLogSettings settings = freshDatabase();
        QVERIFY(ready(settings));
        const QString role = QStringLiteral("tylko_zapis");
        QVERIFY(server.sql(settings.database,
                           QStringLiteral("CREATE ROLE %1 LOGIN; "
                                          "GRANT SELECT ON zelvik_schema TO %1; "
                                          "GRANT SELECT, INSERT ON zelvik_qso TO %1; "
                                          "GRANT SELECT, INSERT, UPDATE ON zelvik_station TO %1; "
                                          "GRANT USAGE ON SEQUENCE zelvik_qso_seq_seq TO %1")
                               .arg(role)));
        SharedLogSettings limited = settings;
        limited.user = role;
        auto station = ready(limited);
        QVERIFY(station);
        QString error;
        QVERIFY2(station->insert(qso("by the limited role"), error).value_or(0) > 0, qPrintable(error));
        QVERIFY2(station->touchStation(limited.station, QStringLiteral("20M CW"), error), qPrintable(error));
        const auto seen = station->stationsSeenWithin(15, error);
        QVERIFY2(seen, qPrintable(error));
        QCOMPARE(*seen, (std::vector<SharedStation>{{limited.station, QStringLiteral("20M CW")}}));
        QCOMPARE(station->fetchAfter(0, error)->size(), std::size_t(1));
    }

    // A station's name is held by one connection at a time, and free again once that one ends.
    void aStationsNameIsHeldByOneConnection() {
        const SharedLogSettings settings = freshDatabase();
        auto first = ready(settings);
        auto second = ready(settings);
        QVERIFY(first && second);
        QString error;
        QCOMPARE(first->lockStation(QStringLiteral("20M-CW"), error), std::optional<bool>(true));
        QCOMPARE(second->lockStation(QStringLiteral("20M-CW"), error), std::optional<bool>(false));
        QCOMPARE(second->lockStation(QStringLiteral("40M-SSB"), error), std::optional<bool>(true));
        first.reset();
        QTRY_COMPARE_WITH_TIMEOUT(second->lockStation(QStringLiteral("20M-CW"), error),
                                  std::optional<bool>(true), 10'000);
    }

    // A database of a newer program is left alone, with the reason.
    void aNewerSchemaIsRefused() {
        const SharedLogSettings settings = freshDatabase();
        QVERIFY(ready(settings));
        QVERIFY(server.sql(settings.database, QStringLiteral("INSERT INTO zelvik_schema VALUES (2)")));
        QString error;
        auto database = SharedLogDatabase::connect(settings, error);
        QVERIFY(database);
        QVERIFY(!database->prepareSchema(error));
        QCOMPARE(error, sharedtext::kNewerSchema.arg(2).arg(SharedLogDatabase::kSchemaVersion));
    }

    // No server at the address, a database that is not there, a user the server does not know: each is
    // said, nothing waits for long.
    void refusedLoginsAreSaid_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("no server") << 0;
        QTest::newRow("no such database") << 1;
        QTest::newRow("no such user") << 2;
    }
    void refusedLoginsAreSaid() {
        QFETCH(int, what);
        SharedLogSettings settings = freshDatabase();
        if (what == 0) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            settings.port = probe.serverPort();
        } else if (what == 1) {
            settings.database = QStringLiteral("nie_ma_takiej");
        } else {
            settings.user = QStringLiteral("nikt");
        }
        QString error;
        QVERIFY(!SharedLogDatabase::connect(settings, error));
        QVERIFY2(error.startsWith(sharedtext::kNotConnected) &&
                     error.size() > sharedtext::kNotConnected.size(),
                 qPrintable(error));
    }

    // A server that goes away fails the next statement with the reason; once it is back, a new
    // connection finds every QSO written before.
    void aServerThatGoesAndComesBack() {
        const SharedLogSettings settings = freshDatabase();
        auto a = ready(settings);
        QVERIFY(a);
        QString error;
        QVERIFY(a->insert(qso("before"), error));
        server.stop();
        QVERIFY(!a->insert(qso("during"), error));
        QVERIFY2(error.startsWith(sharedtext::kNotConnected) || error.startsWith(sharedtext::kServerRefused),
                 qPrintable(error));
        QVERIFY(server.start());
        auto again = ready(settings);
        QVERIFY(again);
        const auto all = again->fetchAfter(0, error);
        QVERIFY2(all, qPrintable(error));
        QCOMPARE(all->size(), std::size_t(1));
        QCOMPARE(all->front().line, QByteArray("before"));
    }
};

QTEST_GUILESS_MAIN(SharedLogTest)
#include "SharedLogTest.moc"
