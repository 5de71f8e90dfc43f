#include "HamlibModels.h"
#include "HamlibRadio.h"
#include "RigControl.h"
#include "RigSettings.h"
#include "RigTestSupport.h"
#include "RigTexts.h"
#include "TextPins.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <hamlib/rig.h>

#include <algorithm>
#include <cerrno>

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

    // Each text of the radio layer as the operator must read it.
    void textsReadAsTheOperatorMustSeeThem_data() {
        test::addTextPinRows({
            {"kTimedOut", rigtext::kTimedOut, "radio nie odpowiada (minął czas oczekiwania)"},
            {"kRejected", rigtext::kRejected, "radio odrzuciło polecenie"},
            {"kNotAvailable", rigtext::kNotAvailable, "radio nie ma tej funkcji"},
            {"kNotImplemented", rigtext::kNotImplemented, "Hamlib nie umie tego zrobić z tym radiem"},
            {"kValueRefused", rigtext::kValueRefused, "radio nie przyjęło tej wartości"},
            {"kConnectionRefused", rigtext::kConnectionRefused,
             "połączenie odrzucone: pod tym adresem nie działa rigctld"},
            {"kNoSuchPort", rigtext::kNoSuchPort, "nie ma takiego portu"},
            {"kPortBusy", rigtext::kPortBusy, "port zajęty przez inny program"},
            {"kNoPortAccess", rigtext::kNoPortAccess,
             "brak dostępu do portu: dodaj użytkownika do grupy dialout (sudo usermod -aG dialout $USER) i "
             "zaloguj się ponownie"},
            {"kNoModel", rigtext::kNoModel, "nie wybrano modelu radia"},
            {"kUnknownModel", rigtext::kUnknownModel, "nieznany model radia %1"},
            {"kCannotBeSet", rigtext::kCannotBeSet, "radio nie pozwala zmieniać ustawień"},
            {"kRigControlOff", rigtext::kRigControlOff, "sterowanie radiem jest wyłączone"},
        });
    }
    void textsReadAsTheOperatorMustSeeThem() { test::checkTextPinRow(); }

    void modelsComeFromHamlibByMakerAndModel() {
        const std::vector<RigModel>& models = hamlibModels();
        QCOMPARE(&hamlibModels(), &models); // the back ends are loaded once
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

    // Hamlib ends the process when it is handed a model no back end registered; such a number, from the
    // dialog or a settings file, is refused before it gets there, and the test process lives on to say so.
    void modelsOutsideHamlibsListNeverReachIt_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("reason");
        QTest::newRow("none") << 0 << rigtext::kNoModel;
        QTest::newRow("negative") << -5 << rigtext::kUnknownModel.arg(-5);
        QTest::newRow("unknown in the back ends' range") << 3090 << rigtext::kUnknownModel.arg(3090);
        QTest::newRow("unknown far out") << 999'999 << rigtext::kUnknownModel.arg(999'999);
        QTest::newRow("dummy") << kDummy << QString();
        QTest::newRow("IC-7300") << kIc7300 << QString();
    }
    void modelsOutsideHamlibsListNeverReachIt() {
        QFETCH(int, model);
        QFETCH(QString, reason);
        const RigSettings settings{true, model, {}, 0};
        QCOMPARE(isKnownHamlibModel(model), reason.isEmpty());
        QCOMPARE(rigSettingsProblem(settings).value_or(QString()), reason);
        if (reason.isEmpty())
            return;
        HamlibRadio radio(settings);
        QString error;
        QVERIFY(!radio.open(error));
        QCOMPARE(error, reason);
        QVERIFY(!radio.read(error));
    }

    // Hamlib's own texts for the cases an operator meets, in Polish; any other is Hamlib's error alone,
    // never the message log it keeps in front of it.
    void failuresAreSaidInPolish_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<QString>("text");
        QTest::newRow("no answer") << -RIG_ETIMEOUT << 0 << rigtext::kTimedOut;
        QTest::newRow("refused") << -RIG_EIO << ECONNREFUSED << rigtext::kConnectionRefused;
        QTest::newRow("no such port") << -RIG_EIO << ENOENT << rigtext::kNoSuchPort;
        QTest::newRow("busy") << -RIG_EIO << EBUSY << rigtext::kPortBusy;
        QTest::newRow("not allowed") << -RIG_EIO << EACCES << rigtext::kNoPortAccess;
        QTest::newRow("not permitted") << -RIG_EIO << EPERM << rigtext::kNoPortAccess;
        QTest::newRow("positive code") << int(RIG_ETIMEOUT) << 0 << rigtext::kTimedOut;
        QTest::newRow("rejected") << -RIG_ERJCTED << 0 << rigtext::kRejected;
        QTest::newRow("not available") << -RIG_ENAVAIL << 0 << rigtext::kNotAvailable;
        QTest::newRow("not implemented") << -RIG_ENIMPL << 0 << rigtext::kNotImplemented;
        QTest::newRow("invalid value") << -RIG_EINVAL << 0 << rigtext::kValueRefused;
        QTest::newRow("other input error") << -RIG_EIO << EISDIR << QStringLiteral("IO error");
        QTest::newRow("configuration") << -RIG_ECONF << ENOENT << QStringLiteral("Invalid configuration");
    }
    void failuresAreSaidInPolish() {
        QFETCH(int, code);
        QFETCH(int, systemError);
        QFETCH(QString, text);
        QCOMPARE(hamlibFailure(code, systemError), text);
    }

    void failuresGiveTheReason_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no daemon on the port")
            << 2 << test::Rigctld().address() << rigtext::kConnectionRefused;
        QTest::newRow("no such serial port")
            << kIc7300 << QStringLiteral("/dev/ttyNONE") << rigtext::kNoSuchPort;
        QTest::newRow("port no number") << 2 << QStringLiteral("localhost:abc") << QString();
    }
    void failuresGiveTheReason() {
        QFETCH(int, model);
        QFETCH(QString, port);
        QFETCH(QString, reason);
        HamlibRadio radio(RigSettings{true, model, port, 0});
        QString error;
        QVERIFY(!radio.open(error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
        if (!reason.isEmpty())
            QCOMPARE(error, reason);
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

    // A request is carried out before the next reading, and every reading taken before it is dropped:
    // the first reading after a request is the radio as the request left it.
    void requestsSetTheRadioBeforeTheNextReading() {
        test::Rigctld daemon;
        QVERIFY(daemon.start());
        RigControl control(makeHamlibRadio);
        control.setPollInterval(20);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        QSignalSpy refused(&control, &RigControl::requestRefused);
        control.start(daemon.settings());
        QVERIFY(readings.wait());

        const RadioRequest requests[] = {
            {7'025'000, "CW"}, {14'200'000, "USB"}, {{}, "LSB"}, {3'520'000, {}}, {144'300'000, "FM"},
        };
        const RadioReading after[] = {
            {7'025'000, "CW"},  {14'200'000, "USB"}, {14'200'000, "LSB"},
            {3'520'000, "LSB"}, {144'300'000, "FM"},
        };
        for (std::size_t i = 0; i < std::size(requests); ++i) {
            readings.clear();
            control.request(requests[i]);
            QVERIFY(readings.wait());
            QCOMPARE(readings.first().at(0).value<RadioReading>(), after[i]);
        }
        // Of two requests in a row only what came after the second arrives.
        readings.clear();
        control.request({21'020'000, "CW"});
        control.request({28'400'000, "USB"});
        QVERIFY(readings.wait());
        QCOMPARE(readings.first().at(0).value<RadioReading>(), (RadioReading{28'400'000, "USB"}));
        QCOMPARE(daemon.query({"f", "m"}).value_or(QStringList()).mid(0, 2),
                 (QStringList{QStringLiteral("28400000"), QStringLiteral("USB")}));
        QCOMPARE(refused.count(), 0);
    }

    // Requests sent while the radio's thread is busy are merged into one: a held key never queues work.
    void requestsWaitingForTheRadioAreMerged() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        gate->release();
        auto sets = std::make_shared<std::vector<std::string>>();
        auto busy = std::make_shared<std::mutex>();
        RigControl control([gate, sets, busy](const RigSettings&) {
            return std::make_unique<test::SettableRadio>(gate, sets, busy);
        });
        control.setPollInterval(20);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        control.start(RigSettings{true, kDummy, {}, 0});
        QVERIFY(readings.wait());
        {
            // The radio's thread is held up in a reading while the operator keeps pressing keys: a
            // reading begun and not taken while the line is held can only wait for it.
            const std::lock_guard hold(*busy);
            QTRY_VERIFY(gate->readsBegun > gate->reads);
            control.request({7'020'000, {}});
            control.request({{}, "CW"});
            control.request({14'020'000, {}});
        }
        readings.clear();
        QVERIFY(readings.wait());
        QCOMPARE(*sets, (std::vector<std::string>{"F 14020000", "M CW"}));
        QCOMPARE(readings.first().at(0).value<RadioReading>(), (RadioReading{14'020'000, "CW"}));
    }

    // Keying reaches the daemon's radio in the order given: the Morse text whole, its stop, PTT on and
    // off. The daemon's log holds what it was sent.
    void keyingReachesRigctldInOrder() {
        test::Rigctld daemon({QStringLiteral("-P"), QStringLiteral("RIG")}, true);
        QVERIFY(daemon.start());
        RigControl control(makeHamlibRadio);
        control.setPollInterval(50);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        QSignalSpy refused(&control, &RigControl::keyingRefused);
        control.start(daemon.settings());
        QVERIFY(readings.wait(10'000));

        control.sendMorse(QStringLiteral("CQ TEST SP9ZZZ"));
        control.stopMorse();
        control.setPtt(true);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.query({QStringLiteral("t")}), std::optional<QStringList>({"1"}),
                                  10'000);
        control.setPtt(false);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.query({QStringLiteral("t")}), std::optional<QStringList>({"0"}),
                                  10'000);
        QCOMPARE(refused.count(), 0);

        const QString served = daemon.served();
        const qsizetype morse = served.indexOf(QStringLiteral("send_morse"));
        const qsizetype text = served.indexOf(QStringLiteral("CQ TEST SP9ZZZ"));
        const qsizetype stop = served.indexOf(QStringLiteral("stop_morse"));
        const qsizetype pttOn = served.indexOf(QStringLiteral("set_ptt ptt=1"));
        QVERIFY2(morse >= 0 && text > morse && stop > text && pttOn > stop, qPrintable(served.right(4000)));
    }

    // A radio that takes no PTT (the dummy without PTT through its commands) says why; so does keying
    // while rig control is off. A control that stops while the transmitter is keyed lets go of it first.
    void keyingRefusedOrLeftIsSaid() {
        test::Rigctld noPtt;
        QVERIFY(noPtt.start());
        RigControl control(makeHamlibRadio);
        control.setPollInterval(50);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        QSignalSpy refused(&control, &RigControl::keyingRefused);
        control.setPtt(true);
        QVERIFY(refused.wait());
        QCOMPARE(refused.takeFirst().at(0).toString(), rigtext::kRigControlOff);

        control.start(noPtt.settings());
        QVERIFY(readings.wait(10'000));
        control.setPtt(true);
        QVERIFY(refused.wait(10'000));
        QCOMPARE(refused.takeFirst().at(0).toString(), rigtext::kValueRefused);
        control.stop();

        test::Rigctld withPtt({QStringLiteral("-P"), QStringLiteral("RIG")});
        QVERIFY(withPtt.start());
        {
            RigControl keyed(makeHamlibRadio);
            keyed.setPollInterval(50);
            QSignalSpy keyedReadings(&keyed, &RigControl::readingArrived);
            keyed.setEndWait(5'000);
            keyed.start(withPtt.settings());
            QVERIFY(keyedReadings.wait(10'000));
            keyed.setPtt(true);
            QTRY_COMPARE_WITH_TIMEOUT(withPtt.query({QStringLiteral("t")}), std::optional<QStringList>({"1"}),
                                      10'000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(withPtt.query({QStringLiteral("t")}), std::optional<QStringList>({"0"}),
                                  10'000);
    }

    // PTT off asked for while the radio does not answer is sent once it answers again: a line that fails
    // while transmitting (RF in the CAT cable) never leaves the transmitter on.
    void pttOffIsSentOnceTheRadioAnswersAgain() {
        test::Rigctld daemon({QStringLiteral("-P"), QStringLiteral("RIG")});
        QVERIFY(daemon.start());
        RigControl control(makeHamlibRadio);
        control.setPollInterval(50);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        QSignalSpy lost(&control, &RigControl::radioLost);
        QSignalSpy refused(&control, &RigControl::keyingRefused);
        control.start(daemon.settings());
        QVERIFY(readings.wait(10'000));
        control.setPtt(true);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.query({QStringLiteral("t")}), std::optional<QStringList>({"1"}),
                                  10'000);

        daemon.freeze();
        QVERIFY(lost.wait(10'000));
        control.setPtt(false);
        QVERIFY(refused.wait(10'000));
        QCOMPARE(refused.last().at(0).toString(), rigtext::kNotAnswering);
        daemon.thaw();
        QTRY_COMPARE_WITH_TIMEOUT(daemon.query({QStringLiteral("t")}), std::optional<QStringList>({"0"}),
                                  10'000);
    }

    // Morse the radio's own keyer was given stops when rig control goes, even when the stop asked for was
    // still in the queue as the radio's thread ended.
    void morseStopsWhenRigControlGoes() {
        test::Rigctld daemon({}, true);
        QVERIFY(daemon.start());
        {
            RigControl control(makeHamlibRadio);
            control.setPollInterval(50);
            control.setEndWait(5'000);
            QSignalSpy readings(&control, &RigControl::readingArrived);
            control.start(daemon.settings());
            QVERIFY(readings.wait(10'000));
            control.sendMorse(QStringLiteral("CQ TEST"));
            QTRY_VERIFY_WITH_TIMEOUT(daemon.served().contains(QStringLiteral("send_morse")), 10'000);
        }
        const QString log = daemon.served();
        QVERIFY2(log.indexOf(QStringLiteral("stop_morse")) > log.indexOf(QStringLiteral("send_morse")),
                 qPrintable(log.right(3000)));
    }

    // A radio that cannot be set says so for the latest request, and is read on as before.
    void aRefusalArrivesWithItsReason() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        gate->release();
        RigControl control([gate](const RigSettings&) { return std::make_unique<test::HangingRadio>(gate); });
        control.setPollInterval(20);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        QSignalSpy refused(&control, &RigControl::requestRefused);
        control.start(RigSettings{true, kDummy, {}, 0});
        QVERIFY(readings.wait());
        control.request({7'025'000, {}});
        QVERIFY(refused.wait());
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).toString(), rigtext::kCannotBeSet);
        readings.clear();
        QVERIFY(readings.wait());
        QCOMPARE(lastReading(readings), (RadioReading{14'025'000, "CW"}));
    }

    // The end of a control whose radio hangs in its opening returns at once; the thread is left to end
    // by itself when the radio lets go.
    void endDoesNotWaitForAHangingRadio() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        auto control = std::make_unique<RigControl>(
            [gate](const RigSettings&) { return std::make_unique<test::HangingRadio>(gate); });
        control->start(RigSettings{true, kDummy, {}, 0});
        QTRY_VERIFY(gate->entered);
        QElapsedTimer clock;
        clock.start();
        control.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(gate->reads.load(), 0);
        gate->release();
        QTRY_VERIFY(gate->closes > 0);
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

        // The next radio runs when the hanging one lets go: the stale reading arrives while another
        // poller is the current one.
        control.setPollInterval(20);
        control.start(RigSettings{true, kDummy, {}, 0});
        QTRY_VERIFY(!readings.isEmpty());
        gate->release();
        // The stopped poller's radio is closed when its thread ends, after its reading went into the queue;
        // delivering what is queued now delivers that reading.
        QTRY_VERIFY(gate->closes > 0);
        QCOMPARE(gate->reads.load(), 1);
        QCoreApplication::sendPostedEvents();
        const qsizetype before = readings.count();
        QTRY_VERIFY(readings.count() > before);
        for (const QList<QVariant>& reading : readings)
            QCOMPARE(reading.at(0).value<RadioReading>(), fresh);
        control.stop();
    }
};

QTEST_GUILESS_MAIN(RigTest)
#include "RigTest.moc"
