#include "LogCorrections.h"
#include "LogLineStore.h"
#include "OperatorTable.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"
#include "SharedLogBook.h"
#include "SharedLogFile.h"
#include "SharedTestSupport.h"
#include "WorkedBefore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace zelvik;

namespace {
using StationHost = test::JournalHost<test::ScriptedHost>;
using test::lineWith;

QByteArray bytes(const std::string& line) {
    return QByteArray::fromStdString(line);
}

SharedQso remote(qint64 sequence, const QString& id, int revision, const std::string& line, bool deleted = false) {
    return {sequence, id, revision, QStringLiteral("40M-SSB"), QStringLiteral("SP1OP"), bytes(line), deleted};
}

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// One station: its log, its file and its book, the book following the operations through the host.
struct Station {
    QTemporaryDir folder;
    ContestLog log;
    StationHost host;
    std::unique_ptr<SharedLogFile> file;
    std::unique_ptr<SharedLogBook> book;
    std::vector<SharedQso> made;
    std::vector<SharedLostChange> lost;
    int joinsWanted = 0;

    explicit Station(const QString& path = {}) {
        file = std::make_unique<SharedLogFile>(path.isEmpty() ? folder.filePath(QStringLiteral("station.zsl")) : path);
        QString reason;
        if (!file->take(reason))
            qFatal("%s", qPrintable(reason));
        log.HeaderComplete = true;
        log.Entry.EntryOwnCall = "SN0HQ";
        open();
        // A new station's empty log is joined with its empty file at once, as the program starts it.
        book->join();
    }

    void open() {
        book = std::make_unique<SharedLogBook>(log, &host, nullptr, *file, QStringLiteral("20M-CW"));
        book->setOperator(QStringLiteral("SP9OP"));
        book->madeOwn = [this](const SharedQso& version) { made.push_back(version); };
        book->changesLost = [this](const std::vector<SharedLostChange>& changes) {
            lost.insert(lost.end(), changes.begin(), changes.end());
        };
        book->joinWanted = [this] { ++joinsWanted; };
        host.kept = book.get();
    }

    void type(const char* call) {
        test::fillEntry(log.Entry, call);
        AddQso(log, host);
    }

    std::vector<std::string> lines() const { return {log.LogLines.begin(), log.LogLines.end()}; }
};
} // namespace

// A station's log in a shared entry: its own changes become versions kept in its file, the server's show
// in its lines.
class SharedLogBookTest : public QObject {
    Q_OBJECT

private slots:
    // Typed, corrected, deleted and restored by the undo: one QSO, four versions, each in the file before
    // the operation returned.
    void ownChangesBecomeVersionsOfOneQso() {
        Station station;
        station.type("DL1ABC");
        QCOMPARE(station.made.size(), std::size_t(1));
        const SharedQso typed = station.made[0];
        QCOMPARE(typed.revision, 1);
        QCOMPARE(typed.station, QStringLiteral("20M-CW"));
        QCOMPARE(typed.operatorCall, QStringLiteral("SP9OP"));
        QCOMPARE(typed.line, bytes(lineWith("DL1ABC")));
        QVERIFY(!QUuid::fromString(typed.id).isNull());

        station.host.edits.push_back([](const QsoFields& fields) {
            QsoFields corrected = fields;
            corrected.WorkedCall = "DL1ABD";
            return std::optional<QsoFields>(corrected);
        });
        EditQso(station.log, station.host, 0);
        station.host.answers.push_back(Answer::Yes);
        DeleteQso(station.log, station.host, 0);
        QVERIFY(station.log.LogLines.empty());
        UndoLogCorrection(station.log, station.host);

        QCOMPARE(station.made.size(), std::size_t(4));
        const std::vector<std::tuple<int, bool, QByteArray>> expected{{1, false, bytes(lineWith("DL1ABC"))},
                                                                      {2, false, bytes(lineWith("DL1ABD"))},
                                                                      {3, true, bytes(lineWith("DL1ABD"))},
                                                                      {4, false, bytes(lineWith("DL1ABD"))}};
        const SharedRecords kept = station.file->read();
        QCOMPARE(kept.versions.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& [revision, deleted, line] = expected[i];
            QCOMPARE(station.made[i].id, typed.id);
            QCOMPARE(station.made[i].revision, revision);
            QCOMPARE(station.made[i].deleted, deleted);
            QCOMPARE(station.made[i].line, line);
            QVERIFY(kept.versions[i] == station.made[i]);
        }
        QCOMPARE(station.book->pending().size(), std::size_t(4));
    }

    // Another station's QSO, its correction and its deletion show in the lines; the undo of this
    // station's own correction keeps to its line while lines before it come and go.
    void serverVersionsShowInTheLinesAndTheUndoFollows() {
        Station station;
        const QString other = newId();
        station.book->takeArrived({remote(1, other, 1, lineWith("OK1AA"))});
        station.type("DL1ABC");
        QCOMPARE(station.lines(), (std::vector<std::string>{lineWith("OK1AA"), lineWith("DL1ABC")}));
        QCOMPARE(station.book->versionOfLine(0)->station, QStringLiteral("40M-SSB"));
        QCOMPARE(station.book->versionOfLine(1)->station, QStringLiteral("20M-CW"));
        // The dupe mark knows the other station's QSO as it knows an own one.
        station.log.Entry.WorkedCall = "OK1AA";
        QVERIFY(workedBefore(station.log).dupe);

        station.host.edits.push_back([](const QsoFields& fields) {
            QsoFields corrected = fields;
            corrected.ExchangeReceived = "28";
            return std::optional<QsoFields>(corrected);
        });
        EditQso(station.log, station.host, 1);
        QCOMPARE(station.log.LastCorrection.index, 1);
        // The other station corrects, then deletes its QSO, the line before the one corrected here.
        station.book->takeArrived({remote(2, other, 2, lineWith("OK1AB"))});
        QCOMPARE(station.lines()[0], lineWith("OK1AB"));
        station.book->takeArrived({remote(3, other, 3, lineWith("OK1AB"), true)});
        QCOMPARE(station.lines(), std::vector<std::string>{lineWith("DL1ABC", "28")});
        QCOMPARE(station.log.LastCorrection.index, 0);
        UndoLogCorrection(station.log, station.host);
        QCOMPARE(station.lines(), std::vector<std::string>{lineWith("DL1ABC")});
        QCOMPARE(station.made.back().revision, 3);
    }

    // The same QSO corrected here and at another station: the server took the other first. The line shows
    // the server's, the operator is told, and the undo no longer touches that line.
    void correctionThatLostIsToldAndReplaced() {
        Station station;
        station.type("DL1ABC");
        SharedQso typed = station.made[0];
        typed.sequence = 1;
        station.book->takeArrived({typed});
        QVERIFY(station.book->pending().empty());
        station.host.edits.push_back([](const QsoFields& fields) {
            QsoFields corrected = fields;
            corrected.ExchangeReceived = "28";
            return std::optional<QsoFields>(corrected);
        });
        EditQso(station.log, station.host, 0);
        station.book->takeArrived({remote(2, typed.id, 2, lineWith("DL1ABC", "14"))});
        QCOMPARE(station.lines(), std::vector<std::string>{lineWith("DL1ABC", "14")});
        QCOMPARE(station.lost.size(), std::size_t(1));
        QCOMPARE(station.lost[0].byStation, QStringLiteral("40M-SSB"));
        QCOMPARE(station.lost[0].own.line, bytes(lineWith("DL1ABC", "28")));
        QVERIFY(station.book->pending().empty());
        QCOMPARE(station.log.LastCorrection.kind, LogUndo::Kind::None);
    }

    // A station started again reads its file and the recovery copy's lines: nothing is doubled, a line the
    // file lacks becomes a QSO of the entry, the entry's QSOs the lines lack come in.
    void startedAgainJoinsItsLinesWithItsFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("station.zsl"));
        std::vector<std::string> before;
        {
            Station station(path);
            station.type("DL1ABC");
            station.type("OK1AA");
            station.book->takeArrived({remote(1, newId(), 1, lineWith("G0ABC"))});
            before = station.lines();
        }
        // The recovery copy held the first two lines and one logged while the shared log was off.
        Station again(path);
        LogLineStore(again.log).replaceAll({before[0], before[1], lineWith("JA1XYZ")});
        again.open();
        again.book->replay(again.file->read().versions);
        again.book->join();
        QCOMPARE(again.lines(),
                 (std::vector<std::string>{before[0], before[1], lineWith("JA1XYZ"), lineWith("G0ABC")}));
        QCOMPARE(again.made.size(), std::size_t(1));
        QCOMPARE(again.made[0].line, bytes(lineWith("JA1XYZ")));
        QCOMPARE(again.book->pending().size(), std::size_t(3));
        QCOMPARE(again.book->lastSequence(), qint64(1));
    }

    // Many QSOs of the entry at once (a station joining, a break of the link) come in as one change of the
    // lines, and the undo of this station's own correction stays; a few come one by one.
    void manyNewQsosComeInAsOneChange() {
        Station station;
        station.type("DL1ABC");
        station.host.edits.push_back([](const QsoFields& fields) {
            QsoFields corrected = fields;
            corrected.ExchangeReceived = "28";
            return std::optional<QsoFields>(corrected);
        });
        EditQso(station.log, station.host, 0);
        const int resetsBefore = station.host.listResets;
        const int appendsBefore = station.host.appendedLines;
        for (const std::size_t count : {SharedLogBook::kManyNewQsos - 1, SharedLogBook::kManyNewQsos}) {
            std::vector<SharedQso> versions;
            for (std::size_t i = 0; i < count; ++i)
                versions.push_back(remote(qint64(station.book->lastSequence() + 1 + i), newId(), 1,
                                          lineWith("OK" + std::to_string(count) + "A" + std::to_string(i))));
            station.book->takeArrived(versions);
        }
        QCOMPARE(station.log.LogLines.size(), std::size_t(1 + 2 * SharedLogBook::kManyNewQsos - 1));
        QCOMPARE(station.host.appendedLines - appendsBefore, int(SharedLogBook::kManyNewQsos - 1));
        QCOMPARE(station.host.listResets - resetsBefore, 1);
        QCOMPARE(station.book->versionOfLine(int(station.log.LogLines.size()) - 1)->station, QStringLiteral("40M-SSB"));
        station.log.Entry.WorkedCall = "OK50A49";
        QVERIFY(workedBefore(station.log).dupe);
        // The correction is still the one to take back.
        UndoLogCorrection(station.log, station.host);
        QCOMPARE(station.lines()[0], lineWith("DL1ABC"));
    }

    // A new log while the shared log is on: the lines go, the join wanted then brings the entry back.
    void newLogBringsTheEntryBackOnJoin() {
        Station station;
        station.type("DL1ABC");
        station.book->takeArrived({remote(1, newId(), 1, lineWith("OK1AA"))});
        LogLineStore(station.log, station.host).replaceAll({});
        QCOMPARE(station.joinsWanted, 1);
        station.book->join();
        QCOMPARE(station.lines(), (std::vector<std::string>{lineWith("DL1ABC"), lineWith("OK1AA")}));
        QCOMPARE(station.made.size(), std::size_t(1));
    }

    // The station's file cannot be written: logging goes on, the operator is told, and the first write that
    // succeeds puts everything in the file.
    void fileThatFailsIsWrittenWholeOnceItCanBe() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("station.zsl"));
        Station station(path);
        std::vector<bool> writing;
        station.book->writingChanged = [&](bool now) { writing.push_back(now); };
        station.type("DL1ABC");
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        station.type("OK1AA");
        QCOMPARE(writing, std::vector<bool>{false});
        QVERIFY(!station.book->writing());
        QCOMPARE(station.log.LogLines.size(), std::size_t(2));
        QVERIFY(QDir(path).removeRecursively());
        station.book->takeArrived({remote(1, newId(), 1, lineWith("G0ABC"))});
        QCOMPARE(writing, (std::vector<bool>{false, true}));
        const SharedRecords kept = station.file->read();
        // The server's versions first, then the own ones that wait, in the order they were made.
        QCOMPARE(kept.versions.size(), std::size_t(3));
        QCOMPARE(kept.versions[0].line, bytes(lineWith("G0ABC")));
        QCOMPARE(kept.versions[1].line, bytes(lineWith("DL1ABC")));
        QCOMPARE(kept.versions[2].line, bytes(lineWith("OK1AA")));
    }

    // The score window's table of QSOs per operator and band: the bands worked, a row per operator.
    void operatorTableCountsEachOperatorsQsosPerBand() {
        std::string line40 = lineWith("OK1AA");
        line40.replace(line40.find("14000"), 5, " 7000");
        const std::vector<QString> operators{QStringLiteral("SP9OP"), QStringLiteral("SQ9ABC"),
                                             QStringLiteral("SP9OP"), QString(), QStringLiteral("SP9OP")};
        const LogLineList lines{lineWith("DL1ABC"), lineWith("DL1ABD"), line40, lineWith("G0ABC"), "X-QSO:"};
        const std::string table =
            operatorBandTable(lines, [&](std::size_t line) { return operators.at(line); });
        QCOMPARE(QString::fromStdString(table), QStringLiteral("Operator            40M    20M  Razem\n"
                                                               "(bez operatora)       0      1      1\n"
                                                               "SP9OP                 1      1      2\n"
                                                               "SQ9ABC                0      1      1\n"));
        QVERIFY(operatorBandTable(LogLineList{}, [](std::size_t) { return QString(); }).empty());
    }
};

QTEST_GUILESS_MAIN(SharedLogBookTest)
#include "SharedLogBookTest.moc"
