#include "HamlibModels.h"
#include "HamlibRadio.h"
#include "RigControl.h"
#include "RigSettings.h"
#include "RigTestSupport.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace zelvik;

Q_DECLARE_METATYPE(zelvik::RadioReading)

namespace {
constexpr int kDummy = 1;
constexpr int kIc7300 = 3073;

RadioReading lastReading(const QSignalSpy& spy) {
    return spy.isEmpty() ? RadioReading{} : spy.last().at(0).value<RadioReading>();
}
} // namespace

class RigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<RadioReading>(); }

    void modelsComeFromHamlibByMakerAndModel() {
        const std::vector<RigModel> models = hamlibModels();
        const auto find = [&](int id) {
            return std::find_if(models.begin(), models.end(), [id](const RigModel& m) { return m.id == id; });
        };
        QVERIFY(models.size() > 100);
        QVERIFY(find(kDummy) != models.end());
        QCOMPARE(find(kDummy)->maker, QStringLiteral("Hamlib"));
        QCOMPARE(find(kDummy)->name, QStringLiteral("Dummy"));
        QVERIFY(find(kIc7300) != models.end());
        QCOMPARE(find(kIc7300)->maker, QStringLiteral("Icom"));
        QCOMPARE(find(kIc7300)->name, QStringLiteral("IC-7300"));
        QVERIFY(std::is_sorted(models.begin(), models.end(), [](const RigModel& a, const RigModel& b) {
            return QString::compare(a.maker, b.maker, Qt::CaseInsensitive) < 0;
        }));
    }

    void dummyRadioAnswersInProcess() {
        HamlibRadio radio(RigSettings{true, kDummy, {}, 0});
        QString error;
        QVERIFY2(radio.open(error), qPrintable(error));
        const auto reading = radio.read(error);
        QVERIFY2(reading.has_value(), qPrintable(error));
        QCOMPARE(reading->frequencyHz, 145'000'000);
        QCOMPARE(reading->mode, std::string("FM"));
        radio.close();
        QVERIFY(!radio.read(error));
    }

    void failuresGiveHamlibsReason_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("port");
        QTest::newRow("unknown model") << 999'999 << QString();
        QTest::newRow("no daemon on the port") << 2 << test::Rigctld().address();
    }
    void failuresGiveHamlibsReason() {
        QFETCH(int, model);
        QFETCH(QString, port);
        HamlibRadio radio(RigSettings{true, model, port, 0});
        QString error;
        QVERIFY(!radio.open(error));
        QVERIFY(!error.isEmpty());
    }

    void settingsAreKeptAndOffByDefault() {
        QTemporaryDir folder;
        QSettings settings(folder.filePath(QStringLiteral("zelvik.conf")), QSettings::IniFormat);
        QCOMPARE(loadRigSettings(settings), RigSettings{});
        QVERIFY(!RigSettings{}.enabled);
        const RigSettings rig{true, kIc7300, QStringLiteral("/dev/ttyUSB0"), 19200};
        saveRigSettings(settings, rig);
        QSettings again(folder.filePath(QStringLiteral("zelvik.conf")), QSettings::IniFormat);
        QCOMPARE(loadRigSettings(again), rig);
    }

    void controlReportsTheDummyOnItsOwnThread() {
        RigControl control(makeHamlibRadio);
        control.setPollInterval(20);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        control.start(RigSettings{true, kDummy, {}, 0});
        QVERIFY(readings.wait());
        QCOMPARE(lastReading(readings), (RadioReading{145'000'000, "FM"}));
        control.stop();
        QVERIFY(!control.running());
    }

    // The daemon's radio is tuned with rigctl; the control follows it, notices the daemon's end and comes
    // back by itself when the daemon does.
    void controlFollowsRigctldAndReconnects() {
        test::Rigctld daemon;
        QVERIFY(daemon.start());
        RigControl control(makeHamlibRadio);
        control.setPollInterval(20);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        QSignalSpy lost(&control, &RigControl::radioLost);
        control.start(daemon.settings());

        QTRY_VERIFY(daemon.rigctl({"F", "14025000", "M", "CW", "0"}));
        QTRY_COMPARE(lastReading(readings), (RadioReading{14'025'000, "CW"}));

        daemon.stop();
        QTRY_VERIFY(!lost.isEmpty());
        QVERIFY(!lost.last().at(0).toString().isEmpty());

        readings.clear();
        QVERIFY(daemon.start());
        QTRY_VERIFY(daemon.rigctl({"F", "7150000", "M", "LSB", "0"}));
        QTRY_COMPARE(lastReading(readings), (RadioReading{7'150'000, "LSB"}));
    }

    // Stopping never waits for a radio that hangs, and what the hanging poll reads later is dropped.
    void stopDoesNotWaitForAHangingRadio() {
        const RadioReading stale{14'025'000, "CW"};
        const RadioReading fresh{7'150'000, "LSB"};
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        auto nextGate = std::make_shared<test::HangingRadio::Gate>();
        nextGate->release();
        int radios = 0;
        RigControl control([&](const RigSettings&) -> std::unique_ptr<Radio> {
            if (radios++ == 0)
                return std::make_unique<test::HangingRadio>(gate, stale);
            return std::make_unique<test::HangingRadio>(nextGate, fresh);
        });
        QSignalSpy readings(&control, &RigControl::readingArrived);
        control.start(RigSettings{true, kDummy, {}, 0});
        QTRY_VERIFY(gate->entered);

        control.stop();
        QVERIFY(!control.running());
        QCOMPARE(gate->reads.load(), 0); // still hanging: stop() did not wait for it

        gate->release();
        // The stopped poller's radio is closed when its thread ends, after its reading went into the queue.
        QTRY_VERIFY(gate->closes > 0);
        QCOMPARE(gate->reads.load(), 1);

        // The next radio's reading is queued after the stale one, so once it arrives the stale one has been
        // delivered too, and must have been dropped.
        control.start(RigSettings{true, kDummy, {}, 0});
        QTRY_VERIFY(!readings.isEmpty());
        for (const QList<QVariant>& reading : readings)
            QCOMPARE(reading.at(0).value<RadioReading>(), fresh);
        control.stop();
    }
};

QTEST_GUILESS_MAIN(RigTest)
#include "RigTest.moc"
