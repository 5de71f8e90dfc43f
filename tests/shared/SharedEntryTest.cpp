#include "PostgresServer.h"
#include "SharedLogDatabase.h"
#include "Windows1250.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <map>
#include <memory>
#include <random>

using namespace zelvik;

namespace {
constexpr int kStations = 12;
constexpr int kQsosEach = 500;

// Lines counted as a set that may hold the same line more than once.
using Lines = std::map<QByteArray, int>;

Lines linesOf(const QByteArray& bytes, const QByteArray& prefix = {}) {
    Lines lines;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty() && line.startsWith(prefix))
            ++lines[line];
    }
    return lines;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int count(const Lines& lines) {
    int n = 0;
    for (const auto& [line, times] : lines)
        n += times;
    return n;
}

// What differs between two sets of lines, for the failure's message.
QString difference(const Lines& a, const Lines& b) {
    QStringList differ;
    Lines all = a;
    all.insert(b.begin(), b.end());
    for (const auto& [line, times] : all) {
        const int inA = a.count(line) ? a.at(line) : 0;
        const int inB = b.count(line) ? b.at(line) : 0;
        if (inA != inB && differ.size() < 5)
            differ << QStringLiteral("%1 times against %2: %3").arg(inA).arg(inB).arg(QString::fromLatin1(line));
    }
    return differ.join(QStringLiteral("; "));
}

// One station: the program's own log code in a process of its own, with a folder of its own.
struct Station {
    QString name;
    QString folder;
    std::unique_ptr<QProcess> process;
    QByteArray said;
};
} // namespace

// Twelve stations of one entry type at random moments while the server stops twice, one station is
// killed and one loses its session: afterwards every station, the server and what was typed agree.
class SharedEntryTest : public QObject {
    Q_OBJECT

    test::PostgresServer server;
    QTemporaryDir folder;
    SharedLogSettings settings;
    std::vector<Station> stations;

    void start(Station& station, unsigned seed) {
        station.process = std::make_unique<QProcess>();
        station.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station.process->start(QStringLiteral(SHARED_STATION),
                               {station.folder, QString::number(server.port()), settings.database,
                                settings.user, station.name, QString::number(seed), QString::number(kQsosEach),
                                folder.filePath(QStringLiteral("calls.txt"))});
        QVERIFY2(station.process->waitForStarted(), qPrintable(station.name));
    }

    // Waits until every station said the word, reading what they say as it comes.
    bool waitForAll(const QByteArray& word, int seconds) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool all = true;
            for (Station& station : stations) {
                station.said += station.process->readAllStandardOutput();
                all = all && station.said.contains(word);
            }
            if (all)
                return true;
            if (clock.elapsed() > seconds * 1000)
                return false;
            QTest::qWait(100);
        }
    }

    // Waits for a stretch of the run, reading what the stations say meanwhile.
    void run(int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            for (Station& station : stations)
                station.said += station.process->readAllStandardOutput();
            QTest::qWait(50);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(server.start());
        QVERIFY(folder.isValid());
        QVERIFY(server.sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE entry")));
        settings = {QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("entry"),
                    QString::fromLatin1(test::PostgresServer::kAdmin), QStringLiteral("control"),
                    QStringLiteral("disable")};
        // Few calls, so that the stations work the same ones again and again.
        QFile calls(folder.filePath(QStringLiteral("calls.txt")));
        QVERIFY(calls.open(QIODevice::WriteOnly));
        for (int i = 0; i < 300; ++i)
            calls.write(QStringLiteral("%1%2%3\n")
                            .arg(QStringList{"SP", "DL", "OK", "G", "K", "JA", "VK", "PY"}[i % 8])
                            .arg(1 + i % 9)
                            .arg(QChar('A' + i % 26) + QString(QChar('A' + i / 26 % 26)) + QChar('A' + i / 7 % 26))
                            .toLatin1());
    }

    void everyStationTheServerAndWhatWasTypedAgree() {
        const unsigned seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        for (int i = 0; i < kStations; ++i) {
            Station station{QStringLiteral("ST-%1").arg(i), folder.filePath(QStringLiteral("st%1").arg(i)), {}, {}};
            QVERIFY(QDir().mkpath(station.folder));
            stations.push_back(std::move(station));
            start(stations.back(), seed + unsigned(i));
        }
        run(4000);
        server.stop();
        run(10000);
        QVERIFY(server.start());
        run(1500);

        // One station is killed outright and started again on its own folder.
        Station& killed = stations[3];
        ::kill(pid_t(killed.process->processId()), SIGKILL);
        killed.process->waitForFinished();
        // The QSO typed at the moment of the kill may not have been added: the operator's Enter had not
        // returned. It is the last line of what the station typed.
        const QByteArray typedBeforeKill = readAll(killed.folder + QStringLiteral("/typed.txt"));
        const QByteArray lastTypedBeforeKill = typedBeforeKill.trimmed().split('\n').last().trimmed();
        start(killed, seed + 1000);
        run(1000);

        // Another loses its session: the server ends it.
        QVERIFY(server.endSessions(QStringLiteral("entry"), QStringLiteral("zelvik ST-5")));
        run(2000);
        server.stop();
        run(10000);
        QVERIFY(server.start());

        // Each says so once the server has all its QSOs: what is read from the server next is the whole entry.
        QVERIFY2(waitForAll("typed", 180), "not every station typed all its QSOs");
        QString error;
        auto database = SharedLogDatabase::connect(settings, error);
        QVERIFY2(database, qPrintable(error));
        QVERIFY2(database->prepareSchema(error), qPrintable(error));
        const auto versions = database->fetchAfter(0, error);
        QVERIFY2(versions, qPrintable(error));
        const qint64 last = versions->empty() ? 0 : versions->back().sequence;
        for (Station& station : stations)
            station.process->write(QByteArray("finish ") + QByteArray::number(last) + "\n");
        QVERIFY2(waitForAll("finished", 120), "not every station caught up with the server");
        for (Station& station : stations) {
            // A process that ended already is not waited for.
            QVERIFY2(station.process->state() == QProcess::NotRunning || station.process->waitForFinished(10000),
                     qPrintable(station.name));
            QCOMPARE(station.process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(station.process->exitCode(), 0);
        }

        // The server's table: each QSO's newest version, none deleted here, none doubled.
        QHash<QString, SharedQso> newest;
        for (const SharedQso& version : *versions)
            if (!newest.contains(version.id) || newest[version.id].revision < version.revision)
                newest[version.id] = version;
        Lines onServer;
        for (const SharedQso& version : std::as_const(newest))
            if (!version.deleted)
                ++onServer[version.line.trimmed()];

        Lines typed;
        for (const Station& station : stations)
            for (const auto& [line, times] : linesOf(readAll(station.folder + QStringLiteral("/typed.txt"))))
                typed[line] += times;
        QCOMPARE(count(typed), kStations * kQsosEach);
        if (onServer != typed) {
            // The one QSO whose Enter the kill cut short.
            Lines withoutCut = typed;
            if (--withoutCut[lastTypedBeforeKill] == 0)
                withoutCut.erase(lastTypedBeforeKill);
            QVERIFY2(onServer == withoutCut, qPrintable(difference(onServer, typed)));
        }

        // Every station's saved log is the server's, and each counted the score QSO by QSO as the
        // program counts it from the saved file.
        for (const Station& station : stations) {
            const Lines saved = linesOf(readAll(station.folder + QStringLiteral("/final.log")), "QSO:");
            QVERIFY2(saved == onServer, qPrintable(station.name + QStringLiteral(": ") + difference(saved, onServer)));
            QProcess score;
            score.start(QStringLiteral(ZELVIK_PROGRAM),
                        {QStringLiteral("--score"), station.folder + QStringLiteral("/final.log")});
            QVERIFY(score.waitForFinished(60000));
            QCOMPARE(score.exitCode(), 0);
            // The program prints in the system's encoding; the station kept the table in the log's.
            QCOMPARE(QString::fromLocal8Bit(score.readAllStandardOutput()).trimmed(),
                     fromWindows1250(readAll(station.folder + QStringLiteral("/score.txt")).toStdString()).trimmed());
        }
        const QByteArray firstScore = readAll(stations[0].folder + QStringLiteral("/score.txt"));
        for (const Station& station : stations)
            QCOMPARE(readAll(station.folder + QStringLiteral("/score.txt")), firstScore);
    }

    void cleanupTestCase() {
        for (Station& station : stations)
            if (station.process && station.process->state() != QProcess::NotRunning) {
                station.process->kill();
                station.process->waitForFinished();
            }
    }
};

QTEST_GUILESS_MAIN(SharedEntryTest)
#include "SharedEntryTest.moc"
