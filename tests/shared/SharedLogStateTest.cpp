#include "SharedLogState.h"

#include <QTest>

#include <random>

using namespace zelvik;

namespace {
const QString kQso1 = QStringLiteral("6b1f2c7e-0d3a-4c5e-9f10-2a3b4c5d6e01");
const QString kQso2 = QStringLiteral("6b1f2c7e-0d3a-4c5e-9f10-2a3b4c5d6e02");

SharedQso version(qint64 sequence, const QString& id, int revision, const char* station, const char* line,
                  bool deleted = false) {
    return {sequence, id, revision, QString::fromLatin1(station), QStringLiteral("SP9ZZZ"), QByteArray(line),
            deleted};
}

QByteArray shownLine(const SharedLogState& state, const QString& id) {
    const SharedQso* shown = state.shown(id);
    return shown ? shown->line : QByteArray("(none)");
}
} // namespace

// The entry's log as one station knows it: the server's order decides, own changes wait until it has them.
class SharedLogStateTest : public QObject {
    Q_OBJECT

private slots:
    void ownVersionWaitsUntilTheServerEchoesIt() {
        SharedLogState state;
        const SharedQso own = version(0, kQso1, 1, "20M-CW", "QSO A");
        state.takeOwn(own);
        QCOMPARE(state.pending().size(), std::size_t(1));
        QCOMPARE(state.nextRevision(kQso1), 2);
        std::vector<SharedLostChange> lost;
        SharedQso echoed = own;
        echoed.sequence = 7;
        const auto shown = state.takeServer(echoed, lost);
        QVERIFY(shown && shown->version);
        QCOMPARE(shown->version->sequence, qint64(7));
        QVERIFY(state.pending().empty());
        QVERIFY(lost.empty());
        QCOMPARE(state.lastSequence(), qint64(7));
        // The same version again changes nothing.
        QVERIFY(!state.takeServer(echoed, lost));
    }

    // Two stations correct the same QSO: the one the server took first stands; the other learns of it, and
    // its later change built on the lost one goes too.
    void changeTheServerTookFromAnotherStationWins() {
        SharedLogState state;
        std::vector<SharedLostChange> lost;
        state.takeServer(version(1, kQso1, 1, "40M-SSB", "QSO A"), lost);
        state.takeOwn(version(0, kQso1, 2, "20M-CW", "QSO A corrected here"));
        state.takeOwn(version(0, kQso1, 3, "20M-CW", "QSO A corrected twice here"));
        state.takeOwn(version(0, kQso2, 1, "20M-CW", "QSO B"));
        QCOMPARE(shownLine(state, kQso1), QByteArray("QSO A corrected twice here"));

        const auto shown = state.takeServer(version(5, kQso1, 2, "40M-SSB", "QSO A corrected there"), lost);
        QVERIFY(shown);
        QCOMPARE(shown->version->line, QByteArray("QSO A corrected there"));
        QCOMPARE(lost.size(), std::size_t(1));
        QCOMPARE(lost[0].own.line, QByteArray("QSO A corrected here"));
        QCOMPARE(lost[0].byStation, QStringLiteral("40M-SSB"));
        // Only the other QSO's version still waits.
        QCOMPARE(state.pending().size(), std::size_t(1));
        QCOMPARE(state.pending()[0].id, kQso2);
        QCOMPARE(state.nextRevision(kQso1), 3);
    }

    void refusalBeforeTheServersVersionArrivesDropsTheOwnChanges() {
        SharedLogState state;
        std::vector<SharedLostChange> lost;
        state.takeServer(version(1, kQso1, 1, "40M-SSB", "QSO A"), lost);
        const SharedQso own = version(0, kQso1, 2, "20M-CW", "QSO A corrected here");
        state.takeOwn(own);
        const auto shown = state.refuseOwn(own, version(4, kQso1, 2, "40M-SSB", "QSO A corrected there"), lost);
        QVERIFY(shown);
        // Until the server's version is fetched, the last one known shows.
        QCOMPARE(shownLine(state, kQso1), QByteArray("QSO A"));
        QCOMPARE(lost.size(), std::size_t(1));
        QVERIFY(state.pending().empty());
        // A second refusal of the same version tells nothing more.
        QVERIFY(!state.refuseOwn(own, version(4, kQso1, 2, "40M-SSB", "QSO A corrected there"), lost));
        QCOMPARE(lost.size(), std::size_t(1));
    }

    // The station's file may hold a version twice (a batch cut short and written again): it waits once.
    void versionKeptTwiceWaitsOnce() {
        SharedLogState state;
        const SharedQso own = version(0, kQso1, 1, "20M-CW", "QSO A");
        state.takeOwn(own);
        state.takeOwn(own);
        QCOMPARE(state.pending().size(), std::size_t(1));
        std::vector<SharedLostChange> lost;
        SharedQso echoed = own;
        echoed.sequence = 3;
        state.takeServer(echoed, lost);
        state.takeOwn(own);
        QVERIFY(state.pending().empty());
        QVERIFY(lost.empty());
    }

    void deletionHidesAndAnUndoShowsAgain() {
        SharedLogState state;
        std::vector<SharedLostChange> lost;
        state.takeServer(version(1, kQso1, 1, "20M-CW", "QSO A"), lost);
        state.takeOwn(version(0, kQso1, 2, "20M-CW", "QSO A", true));
        QCOMPARE(shownLine(state, kQso1), QByteArray("(none)"));
        const SharedShown back = state.takeOwn(version(0, kQso1, 3, "20M-CW", "QSO A"));
        QVERIFY(back.version);
        QCOMPARE(shownLine(state, kQso1), QByteArray("QSO A"));
        QCOMPARE(state.pending().size(), std::size_t(2));
    }

    // What the station's file keeps after a rewrite gives the same state back: the same QSOs shown in the
    // same order, the same versions waiting, the same last sequence number.
    void compactedVersionsGiveTheSameStateBack() {
        const unsigned seed = std::random_device{}();
        std::mt19937 random(seed);
        for (int round = 0; round < 200; ++round) {
            SharedLogState state;
            std::vector<SharedLostChange> lost;
            std::vector<QString> ids;
            QHash<QString, int> onServer;
            qint64 sequence = 0;
            for (int step = 0; step < 40; ++step) {
                if (ids.empty() || random() % 4 == 0)
                    ids.push_back(QStringLiteral("00000000-0000-4000-8000-%1").arg(ids.size(), 12, 10, QChar('0')));
                const QString& id = ids[random() % ids.size()];
                const QByteArray line = QByteArray::number(int(random() % 1000));
                const bool deleted = random() % 5 == 0;
                if (random() % 2 == 0) {
                    state.takeOwn({0, id, state.nextRevision(id), QStringLiteral("A"), QString(), line, deleted});
                } else {
                    // Another station's change on the server's newest version: at the revision an own
                    // one waits on, if there is one.
                    const int revision = ++onServer[id];
                    state.takeServer({sequence += 1 + random() % 3, id, revision, QStringLiteral("B"), QString(),
                                      line, deleted},
                                     lost);
                }
            }
            SharedLogState again;
            for (const SharedQso& kept : state.compacted()) {
                if (kept.sequence == 0)
                    again.takeOwn(kept);
                else
                    again.takeServer(kept, lost);
            }
            const auto where = qPrintable(QStringLiteral("seed %1 round %2").arg(seed).arg(round));
            QVERIFY2(again.pending() == state.pending(), where);
            QVERIFY2(again.lastSequence() == state.lastSequence(), where);
            for (const QString& id : ids) {
                QVERIFY2(shownLine(again, id) == shownLine(state, id), where);
                QVERIFY2(again.nextRevision(id) == state.nextRevision(id), where);
            }
        }
    }
};

QTEST_GUILESS_MAIN(SharedLogStateTest)
#include "SharedLogStateTest.moc"
