#include "SharedLogLink.h"
#include "PostgresServer.h"
#include "SharedLogDatabase.h"
#include "SharedLogTexts.h"
#include "SharedTestSupport.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUuid>

#include <memory>
#include <set>

using namespace zelvik;

namespace {
QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

SharedQso version(const QString& station, const QByteArray& line, int revision = 0, QString id = newId()) {
    return {0, std::move(id), revision, station, QStringLiteral("SP9ZZZ"), line, false};
}

// One station's link, and everything it told.
struct Station {
    std::unique_ptr<SharedLogLink> link;
    std::vector<SharedQso> delivered;
    std::vector<SharedLinkState> states;
    std::vector<std::pair<SharedQso, SharedQso>> refusals;
    std::vector<SharedStation> stations;
    int waiting = -1;
    int passwordAsks = 0;

    explicit Station(const SharedLogSettings& settings, qint64 last = 0, std::vector<SharedQso> pending = {})
        : link(std::make_unique<SharedLogLink>(settings, last, std::move(pending))) {
        QObject::connect(link.get(), &SharedLogLink::arrived, [this](const std::vector<SharedQso>& versions) {
            delivered.insert(delivered.end(), versions.begin(), versions.end());
        });
        QObject::connect(link.get(), &SharedLogLink::stateChanged,
                         [this](const SharedLinkState& state) { states.push_back(state); });
        QObject::connect(
            link.get(), &SharedLogLink::refused,
            [this](const SharedQso& own, const SharedQso& server) { refusals.emplace_back(own, server); });
        QObject::connect(link.get(), &SharedLogLink::stationsChanged,
                         [this](const std::vector<SharedStation>& now) { stations = now; });
        QObject::connect(link.get(), &SharedLogLink::waitingChanged, [this](int count) { waiting = count; });
        QObject::connect(link.get(), &SharedLogLink::passwordWanted, [this] { ++passwordAsks; });
    }
    bool connected() const { return !states.empty() && states.back().connected; }
    QString problem() const { return states.empty() ? QString() : states.back().problem; }
    // The lines delivered, in order.
    QList<QByteArray> lines() const {
        QList<QByteArray> all;
        for (const SharedQso& v : delivered)
            all.push_back(v.line);
        return all;
    }
};

// Every version delivered once, in rising sequence numbers.
bool eachOnceInOrder(const std::vector<SharedQso>& delivered) {
    std::set<std::pair<QString, int>> seen;
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        if (!seen.insert({delivered[i].id, delivered[i].revision}).second)
            return false;
        if (i > 0 && delivered[i].sequence <= delivered[i - 1].sequence)
            return false;
    }
    return true;
}
} // namespace

// The link to the entry's log in a real PostgreSQL 15, started by the test; stations are links in this
// process, each with a thread of its own as in the program.
class SharedLogLinkTest : public QObject {
    Q_OBJECT

    test::PostgresServer server;
    SharedLogSettings freshDatabase(const QString& station = QStringLiteral("20M-CW")) {
        return test::freshEntry(server, station);
    }
    static SharedLogSettings as(SharedLogSettings settings, const QString& station) {
        settings.station = station;
        return settings;
    }
    // The versions in the server's table, and how many distinct (id, revision) among them.
    int rows(const SharedLogSettings& settings, const QString& what = QStringLiteral("count(*)")) {
        const auto counted =
            server.value(settings.database, QStringLiteral("SELECT %1 FROM zelvik_qso").arg(what));
        return counted ? counted->toInt() : -1;
    }

private slots:
    void initTestCase() {
        // The password comes from the test alone, never from the machine's own sources.
        qunsetenv("PGPASSWORD");
        qputenv("PGPASSFILE", "/nonexistent/pgpass");
        QVERIFY(server.start());
    }

    // Two stations see each other's versions and their own, in the server's order, each once; pending
    // versions go first, in order; a station that starts after a number gets only what came after it.
    void twoStationsSeeEveryVersionOnceInOrder() {
        const SharedLogSettings settings = freshDatabase();
        Station a(as(settings, QStringLiteral("A")), 0,
                  {version(QStringLiteral("A"), "a1"), version(QStringLiteral("A"), "a2")});
        Station b(as(settings, QStringLiteral("B")));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(b.delivered.size(), std::size_t(2), 10'000);
        for (int i = 0; i < 5; ++i) {
            a.link->send(version(QStringLiteral("A"), "a" + QByteArray::number(3 + i)));
            b.link->send(version(QStringLiteral("B"), "b" + QByteArray::number(1 + i)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(12), 10'000);
        QTRY_COMPARE_WITH_TIMEOUT(b.delivered.size(), std::size_t(12), 10'000);
        QCOMPARE(a.delivered, b.delivered);
        QVERIFY(eachOnceInOrder(a.delivered));
        QList<QByteArray> ownOfA;
        for (const QByteArray& line : a.lines())
            if (line.startsWith('a'))
                ownOfA.push_back(line);
        QCOMPARE(ownOfA, (QList<QByteArray>{"a1", "a2", "a3", "a4", "a5", "a6", "a7"}));
        QCOMPARE(a.waiting, 0);
        QCOMPARE(rows(settings), 12);

        Station late(as(settings, QStringLiteral("C")), a.delivered[8].sequence);
        QTRY_COMPARE_WITH_TIMEOUT(late.delivered.size(), std::size_t(3), 10'000);
        QCOMPARE(late.delivered, std::vector<SharedQso>(a.delivered.begin() + 9, a.delivered.end()));
    }

    // Versions sent while the server is down wait, counted, and arrive everywhere once it is back; none
    // doubled.
    void aServerStoppedAndStartedAgainLosesNothing() {
        const SharedLogSettings settings = freshDatabase();
        Station a(as(settings, QStringLiteral("A")));
        Station b(as(settings, QStringLiteral("B")));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), 20'000);
        a.link->send(version(QStringLiteral("A"), "before"));
        QTRY_COMPARE_WITH_TIMEOUT(b.delivered.size(), std::size_t(1), 10'000);

        server.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!a.connected() && !b.connected(), 20'000);
        QVERIFY2(a.problem().startsWith(sharedtext::kNotConnected) ||
                     a.problem().startsWith(sharedtext::kServerRefused),
                 qPrintable(a.problem()));
        for (int i = 0; i < 5; ++i)
            a.link->send(version(QStringLiteral("A"), "during" + QByteArray::number(i)));
        b.link->send(version(QStringLiteral("B"), "during-b"));
        QCOMPARE(a.waiting, 5);
        QCOMPARE(a.link->waiting(), 5);
        QVERIFY(server.start());

        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(7), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(b.delivered.size(), std::size_t(7), 20'000);
        QVERIFY(a.connected() && b.connected());
        QCOMPARE(a.delivered, b.delivered);
        QVERIFY(eachOnceInOrder(a.delivered));
        QCOMPARE(a.waiting, 0);
        QCOMPARE(rows(settings), 7);
        QCOMPARE(rows(settings, QStringLiteral("count(DISTINCT (qso_id, revision))")), 7);
    }

    // A session the server's administrator ends: the station says so, connects again and fetches what it
    // missed meanwhile.
    void aSessionEndedByTheServerComesBack() {
        const SharedLogSettings settings = freshDatabase();
        Station a(as(settings, QStringLiteral("A")));
        Station b(as(settings, QStringLiteral("B")));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), 20'000);
        QVERIFY(server.endSessions(settings.database, QStringLiteral("zelvik A")));
        b.link->send(version(QStringLiteral("B"), "while-a-was-away"));
        a.link->send(version(QStringLiteral("A"), "from-a"));
        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(2), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(b.delivered.size(), std::size_t(2), 20'000);
        QCOMPARE(a.delivered, b.delivered);
        // Told it was gone, then back.
        QVERIFY(a.states.size() >= 3);
        QVERIFY(std::any_of(a.states.begin(), a.states.end(), [](const SharedLinkState& s) {
            return !s.connected && s.problem.startsWith(sharedtext::kNotConnected);
        }));
        QVERIFY(a.connected());
        QCOMPARE(rows(settings), 2);
    }

    // An own version whose (id, revision) the server already holds: the same change is taken as sent
    // (its answer was lost), another change is refused with the server's version, and what the station
    // changed after it is not sent; what it sends once told goes out.
    void anOwnVersionTheServerHolds_data() {
        QTest::addColumn<bool>("sameChange");
        QTest::newRow("the same change: ours, sent before") << true;
        QTest::newRow("another station's change came first") << false;
    }
    void anOwnVersionTheServerHolds() {
        QFETCH(bool, sameChange);
        const SharedLogSettings settings = freshDatabase();
        const QString id = newId();
        const SharedQso own = version(QStringLiteral("A"), "DL1ABC corrected at A", 1, id);
        SharedQso held = sameChange ? own : version(QStringLiteral("B"), "DL1ABD corrected at B", 1, id);
        {
            QString error;
            auto other = SharedLogDatabase::connect(as(settings, QStringLiteral("B")), error);
            QVERIFY2(other && other->prepareSchema(error), qPrintable(error));
            const auto sequence = other->insert(held, error);
            QVERIFY2(sequence && *sequence > 0, qPrintable(error));
            held.sequence = *sequence;
        }
        const SharedQso later = version(QStringLiteral("A"), "DL1ABE corrected again at A", 2, id);
        const SharedQso unrelated = version(QStringLiteral("A"), "SP1XYZ");
        Station a(as(settings, QStringLiteral("A")), 0, {own, later, unrelated});
        QTRY_COMPARE_WITH_TIMEOUT(a.waiting, 0, 20'000);
        QTRY_VERIFY_WITH_TIMEOUT(!a.delivered.empty() && a.delivered.back().line == unrelated.line, 10'000);

        if (sameChange) {
            QVERIFY(a.refusals.empty());
            QCOMPARE(a.lines(), (QList<QByteArray>{own.line, later.line, unrelated.line}));
            QCOMPARE(rows(settings), 3);
            return;
        }
        QCOMPARE(a.refusals.size(), std::size_t(1));
        QCOMPARE(a.refusals.front().first, own);
        QCOMPARE(a.refusals.front().second, held);
        QCOMPARE(a.lines(), (QList<QByteArray>{held.line, unrelated.line}));
        QCOMPARE(rows(settings), 2);
        // Told: a correction built on the server's version goes out.
        const SharedQso onTheServers = version(QStringLiteral("A"), "DL1ABD corrected at A after B", 2, id);
        a.link->send(onTheServers);
        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(3), 10'000);
        QCOMPARE(a.delivered.back().line, onTheServers.line);
        QCOMPARE(a.refusals.size(), std::size_t(1));
    }

    // What the station sends after its change lost and before it has been told builds on the lost change
    // and is not sent; once told, what it sends goes.
    void whatIsSentBeforeTheRefusalIsHeardIsNotSent() {
        const SharedLogSettings settings = freshDatabase();
        const QString id = newId();
        SharedQso held = version(QStringLiteral("B"), "corrected at B", 1, id);
        {
            QString error;
            auto other = SharedLogDatabase::connect(as(settings, QStringLiteral("B")), error);
            QVERIFY2(other && other->prepareSchema(error), qPrintable(error));
            QVERIFY2(other->insert(held, error).value_or(0) > 0, qPrintable(error));
        }
        Station a(as(settings, QStringLiteral("A")), 0,
                  {version(QStringLiteral("A"), "corrected at A", 1, id)});
        // No events handled here: the refusal stays in the queue to this thread.
        QDeadlineTimer deadline(20'000);
        while (a.link->waiting() != 0 && !deadline.hasExpired())
            QThread::msleep(10);
        QCOMPARE(a.link->waiting(), 0);
        QVERIFY(a.refusals.empty());
        a.link->send(version(QStringLiteral("A"), "built on A's lost change", 2, id));
        QCOMPARE(a.link->waiting(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(a.refusals.size(), std::size_t(1), 10'000);
        a.link->send(version(QStringLiteral("A"), "built on B's change", 2, id));
        QTRY_COMPARE_WITH_TIMEOUT(a.lines(), (QList<QByteArray>{"corrected at B", "built on B's change"}),
                                  10'000);
        QCOMPARE(rows(settings), 2);
    }

    // A second computer with a station's name already connected is refused, naming the station; what it
    // sends waits, and goes once the name is free.
    void theSameStationNameTwiceIsRefused() {
        const SharedLogSettings settings = freshDatabase(QStringLiteral("20M-CW"));
        auto first = std::make_unique<Station>(settings);
        QTRY_VERIFY_WITH_TIMEOUT(first->connected(), 20'000);
        Station second(settings);
        QTRY_COMPARE_WITH_TIMEOUT(second.problem(), sharedtext::kStationTaken.arg(QStringLiteral("20M-CW")),
                                  20'000);
        QVERIFY(!second.connected());
        second.link->send(version(QStringLiteral("20M-CW"), "waits"));
        QCOMPARE(second.waiting, 1);
        QCOMPARE(rows(settings), 0);
        first.reset();
        QTRY_VERIFY_WITH_TIMEOUT(second.connected(), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(second.delivered.size(), std::size_t(1), 10'000);
        QCOMPARE(second.waiting, 0);
        QCOMPARE(rows(settings), 1);
    }

    // Settings the server cannot take: each is said in Polish, nothing ends, what is sent waits.
    void badSettingsAreSaidAndNothingIsLost_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no such sslmode") << "sslMode"
                                         << "tak" << sharedtext::kNotConnected;
        QTest::newRow("TLS required, server without") << "sslMode"
                                                      << "require" << sharedtext::kNotConnected;
        QTest::newRow("unknown user") << "user"
                                      << "nikt" << sharedtext::kNotConnected;
        QTest::newRow("no such database") << "database"
                                          << "nie_ma_takiej" << sharedtext::kNotConnected;
        QTest::newRow("no server on the port") << "port"
                                               << "" << sharedtext::kNotConnected;
        QTest::newRow("port out of range") << "port"
                                           << "70000" << sharedtext::kNotConnected;
        QTest::newRow("blank station name") << "station"
                                            << "  " << sharedtext::kNoStation;
        QTest::newRow("empty station name") << "station"
                                            << "" << sharedtext::kNoStation;
    }
    void badSettingsAreSaidAndNothingIsLost() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        SharedLogSettings settings = freshDatabase();
        QTcpServer probe;
        if (field == QLatin1String("sslMode"))
            settings.sslMode = value;
        else if (field == QLatin1String("user"))
            settings.user = value;
        else if (field == QLatin1String("database"))
            settings.database = value;
        else if (field == QLatin1String("station"))
            settings.station = value;
        else if (!value.isEmpty())
            settings.port = value.toInt();
        else {
            probe.listen(QHostAddress::LocalHost, 0);
            settings.port = probe.serverPort();
            probe.close();
        }
        Station a(settings);
        QTRY_VERIFY_WITH_TIMEOUT(!a.states.empty(), 20'000);
        QVERIFY(!a.connected());
        QVERIFY2(a.problem().startsWith(problem) && a.problem().size() >= problem.size(),
                 qPrintable(a.problem()));
        if (problem == sharedtext::kNotConnected)
            QVERIFY2(a.problem().size() > problem.size(), "libpq's reason follows");
        a.link->send(version(settings.station, "waits"));
        QCOMPARE(a.waiting, 1);
        QCOMPARE(a.passwordAsks, 0);
    }

    // A database of a newer program, and a role without rights on the log's tables: said, and once the
    // administrator has mended it the waiting versions go.
    void aRefusingDatabaseIsSaidUntilMended_data() {
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer schema") << true;
        QTest::newRow("no rights on the tables") << false;
    }
    void aRefusingDatabaseIsSaidUntilMended() {
        QFETCH(bool, newer);
        SharedLogSettings settings = freshDatabase();
        {
            QString error;
            auto admin = SharedLogDatabase::connect(settings, error);
            QVERIFY2(admin && admin->prepareSchema(error), qPrintable(error));
        }
        const QString role = QStringLiteral("bez_praw_%1").arg(settings.database);
        if (newer) {
            QVERIFY(server.sql(settings.database, QStringLiteral("INSERT INTO zelvik_schema VALUES (2)")));
        } else {
            QVERIFY(server.sql(settings.database, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)));
            settings.user = role;
        }
        Station a(settings);
        const QString expected = newer
                                     ? sharedtext::kNewerSchema.arg(2).arg(SharedLogDatabase::kSchemaVersion)
                                     : sharedtext::kServerRefused;
        QTRY_VERIFY_WITH_TIMEOUT(!a.states.empty(), 20'000);
        QVERIFY2(!a.connected() && a.problem().startsWith(expected), qPrintable(a.problem()));
        a.link->send(version(QStringLiteral("20M-CW"), "waits"));
        QCOMPARE(a.waiting, 1);
        QCOMPARE(rows(settings), 0);

        QVERIFY(server.sql(settings.database,
                           newer ? QStringLiteral("DELETE FROM zelvik_schema WHERE version = 2")
                                 : QStringLiteral("GRANT SELECT ON zelvik_schema TO %1; "
                                                  "GRANT SELECT, INSERT ON zelvik_qso TO %1; "
                                                  "GRANT SELECT, INSERT, UPDATE ON zelvik_station TO %1; "
                                                  "GRANT USAGE ON SEQUENCE zelvik_qso_seq_seq TO %1")
                                       .arg(role)));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected(), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(a.waiting, 0, 10'000);
        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(1), 10'000);
        QCOMPARE(rows(settings), 1);
    }

    // A server that wants a password none of libpq's sources has: asked once; a wrong one is said; the
    // right one connects and what waited goes.
    void aPasswordIsAskedOnce() {
        QVERIFY(server.addPasswordRole(QStringLiteral("z_haslem"), QStringLiteral("tajne-haslo")));
        SharedLogSettings settings = freshDatabase();
        QVERIFY(server.sql(QStringLiteral("postgres"),
                           QStringLiteral("ALTER DATABASE %1 OWNER TO z_haslem").arg(settings.database)));
        QVERIFY(server.sql(settings.database, QStringLiteral("GRANT CREATE ON SCHEMA public TO z_haslem")));
        settings.user = QStringLiteral("z_haslem");
        Station a(settings, 0, {version(QStringLiteral("20M-CW"), "waits")});
        QTRY_COMPARE_WITH_TIMEOUT(a.passwordAsks, 1, 20'000);
        QCOMPARE(a.problem(), sharedtext::kPasswordWanted);

        a.link->setPassword(QStringLiteral("zle-haslo"));
        QTRY_VERIFY_WITH_TIMEOUT(a.problem().startsWith(sharedtext::kNotConnected), 20'000);
        QVERIFY2(a.problem().contains(QLatin1String("password")), qPrintable(a.problem()));
        a.link->setPassword(QStringLiteral("tajne-haslo"));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected(), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(1), 10'000);
        QCOMPARE(a.passwordAsks, 1);
    }

    // A server that takes connections and never answers holds only the link's thread: sending and the
    // link's end return at once, and so does a link made meanwhile.
    void aHangingServerNeverHoldsTheCaller() {
        const SharedLogSettings settings = freshDatabase();
        auto a = std::make_unique<Station>(as(settings, QStringLiteral("A")));
        QTRY_VERIFY_WITH_TIMEOUT(a->connected(), 20'000);
        server.freeze();
        struct Thaw {
            test::PostgresServer& server;
            ~Thaw() { server.thaw(); }
        } thaw{server};

        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 20; ++i)
            a->link->send(version(QStringLiteral("A"), "into a hung server"));
        a->link->setBandMode(QStringLiteral("20M CW"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(a->waiting, 20);
        // Its thread is in the server's hands now: the insert went out and no answer comes.
        QTest::qWait(200);
        clock.restart();
        a.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        clock.restart();
        {
            Station b(as(settings, QStringLiteral("B")));
            b.link->send(version(QStringLiteral("B"), "also"));
        }
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A server that stops answering holds the link's thread: the station is told so while it lasts, and
    // the link's own state comes back once the server answers again; what was sent meanwhile gets there.
    void aServerThatStopsAnsweringIsSaidUntilItAnswers() {
        const SharedLogSettings settings = freshDatabase();
        Station a(as(settings, QStringLiteral("A")));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected(), 20'000);
        server.freeze();
        struct Thaw {
            test::PostgresServer& server;
            ~Thaw() { server.thaw(); }
        } thaw{server};
        a.link->send(version(QStringLiteral("A"), "while the server hangs"));
        QTRY_VERIFY_WITH_TIMEOUT(!a.connected() && a.problem() == sharedtext::kServerSilent, 30'000);
        server.thaw();
        QTRY_VERIFY_WITH_TIMEOUT(a.connected(), 30'000);
        QTRY_COMPARE_WITH_TIMEOUT(rows(settings), 1, 20'000);
    }

    // Each station lists the ones working now, itself included, with their band and mode, sorted by name;
    // a change of band shows, and a station not heard of for long goes from the list.
    void stationsSeeWhoWorksOnWhat() {
        const SharedLogSettings settings = freshDatabase();
        Station b(as(settings, QStringLiteral("B-40")));
        Station a(as(settings, QStringLiteral("A-20")));
        a.link->setBandMode(QStringLiteral("20M CW"));
        b.link->setBandMode(QStringLiteral("40M SSB"));
        const std::vector<SharedStation> both{{QStringLiteral("A-20"), QStringLiteral("20M CW")},
                                              {QStringLiteral("B-40"), QStringLiteral("40M SSB")}};
        QTRY_COMPARE_WITH_TIMEOUT(a.stations, both, 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(b.stations, both, 20'000);
        b.link->setBandMode(QStringLiteral("15M SSB"));
        const std::vector<SharedStation> moved{{QStringLiteral("A-20"), QStringLiteral("20M CW")},
                                               {QStringLiteral("B-40"), QStringLiteral("15M SSB")}};
        QTRY_COMPARE_WITH_TIMEOUT(a.stations, moved, 20'000);

        b.link.reset();
        QVERIFY(server.sql(settings.database,
                           QStringLiteral("UPDATE zelvik_station SET seen = now() - interval '1 minute' "
                                          "WHERE name = 'B-40'")));
        const std::vector<SharedStation> alone{{QStringLiteral("A-20"), QStringLiteral("20M CW")}};
        QTRY_COMPARE_WITH_TIMEOUT(a.stations, alone, 20'000);
    }

    // 1000 versions from two stations at once, with the server restarted while they go: the table holds
    // each once, and both stations delivered the same sequence of all of them.
    void aThousandVersionsThroughARestart() {
        const SharedLogSettings settings = freshDatabase();
        Station a(as(settings, QStringLiteral("A")));
        Station b(as(settings, QStringLiteral("B")));
        QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), 20'000);
        const auto sendHalf = [&](int from) {
            for (int i = from; i < from + 250; ++i) {
                a.link->send(version(QStringLiteral("A"), "A " + QByteArray::number(i)));
                b.link->send(version(QStringLiteral("B"), "B " + QByteArray::number(i)));
            }
        };
        sendHalf(0);
        QTRY_VERIFY_WITH_TIMEOUT(a.delivered.size() >= 50, 20'000);
        server.stop();
        sendHalf(250);
        QVERIFY(server.start());
        QTRY_COMPARE_WITH_TIMEOUT(a.delivered.size(), std::size_t(1000), 60'000);
        QTRY_COMPARE_WITH_TIMEOUT(b.delivered.size(), std::size_t(1000), 60'000);
        QCOMPARE(a.delivered, b.delivered);
        QVERIFY(eachOnceInOrder(a.delivered));
        QCOMPARE(rows(settings), 1000);
        QCOMPARE(rows(settings, QStringLiteral("count(DISTINCT line)")), 1000);
        // Each station's own went in the order sent.
        int lastOfA = -1;
        for (const QByteArray& line : a.lines())
            if (line.startsWith("A ")) {
                QCOMPARE(line.mid(2).toInt(), lastOfA + 1);
                lastOfA = line.mid(2).toInt();
            }
        QCOMPARE(lastOfA, 499);
    }
};

QTEST_GUILESS_MAIN(SharedLogLinkTest)
#include "SharedLogLinkTest.moc"
