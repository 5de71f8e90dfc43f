#include "LogLineStore.h"
#include "PostgresServer.h"
#include "QsoLineComposer.h"
#include "QuietHost.h"
#include "SharedLog.h"
#include "SharedLogDatabase.h"
#include "SharedTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using namespace zelvik;

namespace {
using StationHost = test::JournalHost<test::QuietHost>;
using test::lineWith;

// One station of the entry: its log (as its recovery copy gives it back), its folder and its shared log.
struct Station {
    ContestLog log;
    StationHost host;
    std::unique_ptr<SharedLog> shared;

    bool start(const SharedLogSettings& settings, const QString& folder) {
        log.HeaderComplete = true;
        log.Entry.EntryOwnCall = "SN0HQ";
        shared = std::make_unique<SharedLog>(log, &host, nullptr, settings, QString(), folder);
        QString problem;
        if (!shared->start(problem)) {
            qWarning("%s", qPrintable(problem));
            return false;
        }
        host.kept = shared->journal();
        return true;
    }
    void type(const std::string& call) {
        test::fillEntry(log.Entry, call);
        AddQso(log, host);
    }
};
} // namespace

// A station that starts again: what its file held, what it lost and what waited for the server.
class SharedLogStartTest : public QObject {
    Q_OBJECT

    test::PostgresServer server;
    QTemporaryDir folder;

    // Each QSO's newest version on the server, deleted ones left out: their lines.
    std::multiset<QByteArray> onServer(const SharedLogSettings& settings) {
        QString error;
        auto database = SharedLogDatabase::connect(settings, error);
        if (!database || !database->prepareSchema(error))
            return {};
        QHash<QString, SharedQso> newest;
        for (const SharedQso& version : database->fetchAfter(0, error).value_or(std::vector<SharedQso>{}))
            if (!newest.contains(version.id) || newest[version.id].revision < version.revision)
                newest[version.id] = version;
        std::multiset<QByteArray> lines;
        for (const SharedQso& version : std::as_const(newest))
            if (!version.deleted)
                lines.insert(version.line);
        return lines;
    }

private slots:
    void initTestCase() {
        QVERIFY(server.start());
        QVERIFY(folder.isValid());
    }

    // A record of the station's file damaged by a bad disk: the QSO it held comes back from the server
    // and the line the recovery copy gave back is matched with it, not sent again as a new QSO.
    void damagedFileDoublesNothing() {
        const SharedLogSettings settings = test::freshEntry(server);
        const QString stationFolder = folder.filePath(QStringLiteral("damaged"));
        std::vector<std::string> lines;
        {
            Station station;
            QVERIFY(station.start(settings, stationFolder));
            station.type("DL1ABC");
            station.type("OK1AA");
            QTRY_COMPARE_WITH_TIMEOUT(station.shared->book().pending().size(), std::size_t(0), 20000);
            lines = {station.log.LogLines.begin(), station.log.LogLines.end()};
        }
        // Every record of the first QSO is damaged.
        const QString path = SharedLogFile::pathFor(stationFolder, settings);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        QVERIFY(bytes.count("DL1ABC") >= 2);
        bytes.replace("DL1ABC", "DL1ABX");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        Station again;
        LogLineStore(again.log).replaceAll({lines[0], lines[1]});
        QVERIFY(again.start(settings, stationFolder));
        QSignalSpy joined(again.shared.get(), &SharedLog::joined);
        QVERIFY(joined.wait(20000));
        QCOMPARE(std::vector<std::string>(again.log.LogLines.begin(), again.log.LogLines.end()), lines);
        QVERIFY(again.shared->book().pending().empty());
        QCOMPARE(onServer(settings),
                 (std::multiset<QByteArray>{QByteArray::fromStdString(lines[0]), QByteArray::fromStdString(lines[1])}));
    }

    // A station that logged 2,000 QSOs while the server was away sends them all once it is back, each
    // once: its file kept them while it was off.
    void stationBackAfterADaySendsItsQueueOnce() {
        const SharedLogSettings settings = test::freshEntry(server);
        const QString stationFolder = folder.filePath(QStringLiteral("away"));
        server.stop();
        std::multiset<QByteArray> typed;
        std::vector<std::string> recovered;
        {
            Station station;
            QVERIFY(station.start(settings, stationFolder));
            for (int i = 0; i < 2000; ++i) {
                const std::string call = "SP" + std::to_string(i % 10) + "A" + std::string(1, char('A' + i % 26)) +
                                         std::string(1, char('A' + i / 26 % 26));
                station.type(call);
                typed.insert(QByteArray::fromStdString(lineWith(call)));
            }
            QCOMPARE(station.shared->book().pending().size(), std::size_t(2000));
            QVERIFY(!station.shared->connected());
            recovered = {station.log.LogLines.begin(), station.log.LogLines.end()};
        }
        QVERIFY(server.start());
        // The next day: the same station's file and the recovery copy's lines.
        Station back;
        LogLineStore(back.log).replaceAll(recovered);
        QVERIFY(back.start(settings, stationFolder));
        QCOMPARE(back.shared->book().pending().size(), std::size_t(2000));
        QTRY_COMPARE_WITH_TIMEOUT(back.shared->book().pending().size(), std::size_t(0), 60000);
        QCOMPARE(onServer(settings), typed);
        QCOMPARE(std::vector<std::string>(back.log.LogLines.begin(), back.log.LogLines.end()), recovered);
    }
};

QTEST_GUILESS_MAIN(SharedLogStartTest)
#include "SharedLogStartTest.moc"
