#include "CwDaemonKeyer.h"
#include "CwDaemonProcess.h"
#include "CwDaemonSettings.h"
#include "HamlibRadio.h"
#include "KeyerMessages.h"
#include "KeyerTexts.h"
#include "MessageMacros.h"
#include "Messages.h"
#include "RigControl.h"
#include "RigKeyer.h"
#include "RigTestSupport.h"
#include "RigTexts.h"
#include "TextPins.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvik;

namespace {

constexpr int kWait = 10'000;

CwDaemonSettings at(const test::CwDaemonProcess& daemon) {
    return {QStringLiteral("127.0.0.1"), daemon.port()};
}

QString text(const char8_t* message, const QStringList& values = {}) {
    return keyertext::filled(message, values);
}

QStringList sendings(const QSignalSpy& spy) {
    QStringList texts;
    for (const QList<QVariant>& signal : spy)
        texts << signal.at(0).toString();
    return texts;
}

// A text that takes seconds even at the fastest speed.
const QString kLong = QStringLiteral("TEST TEST TEST TEST TEST TEST TEST TEST");

} // namespace

class KeyerTest : public QObject {
    Q_OBJECT

private slots:
    // Each text of the keyer as the operator must read it.
    void textsReadAsTheOperatorMustSeeThem_data() {
        static const QString noHost = text(msg::readable::kKeyerNoHost);
        static const QString badPort = text(msg::readable::kKeyerBadPort, {QStringLiteral("0")});
        static const QString notFound =
            text(msg::readable::kKeyerHostNotFound, {QStringLiteral("x.invalid")});
        static const QString notRunning = text(msg::readable::kKeyerNotRunning, {QStringLiteral("h:1")});
        static const QString noAnswer = text(msg::readable::kKeyerNoAnswer, {QStringLiteral("h:1")});
        static const QString fault = text(msg::readable::kKeyerNetworkFault, {QStringLiteral("h:1")});
        static const QString rigRefused = text(msg::readable::kRigKeyerRefused, {rigtext::kNotAvailable});
        static const QString notMorse = keyertext::checkedText(QStringLiteral("CQ Ł")).problem.value_or("");
        test::addTextPinRows({
            {"kKeyerNoHost", noHost, "nie podano adresu komputera z cwdaemon"},
            {"kKeyerBadPort", badPort, "port cwdaemon musi mieć numer od 1 do 65535, a nie 0"},
            {"kKeyerHostNotFound", notFound, "klucz CW: nie znaleziono komputera x.invalid"},
            {"kKeyerNotRunning", notRunning, "klucz CW: pod adresem h:1 nie działa cwdaemon"},
            {"kKeyerNoAnswer", noAnswer, "klucz CW nie odpowiada (h:1)"},
            {"kKeyerNetworkFault", fault, "klucz CW: nie można wysłać tekstu pod adres h:1"},
            {"kKeyerNotMorse", notMorse, "znaku \"Ł\" nie można nadać telegrafią"},
            {"kRigKeyerRefused", rigRefused, "klucz radia: radio nie ma tej funkcji"},
        });
    }
    void textsReadAsTheOperatorMustSeeThem() { test::checkTextPinRow(); }

    // Settings that cannot reach a keyer are said when made, and every text is refused with the reason.
    void settingsThatCannotWorkAreRefused_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("problem");
        const QString none;
        QTest::newRow("the usual") << "localhost" << 6789 << none;
        QTest::newRow("lowest port") << "127.0.0.1" << 1 << none;
        QTest::newRow("highest port") << "keyer.local" << 65535 << none;
        QTest::newRow("port 0") << "localhost" << 0 << text(msg::readable::kKeyerBadPort, {"0"});
        QTest::newRow("port 65536") << "localhost" << 65536 << text(msg::readable::kKeyerBadPort, {"65536"});
        QTest::newRow("port -1") << "localhost" << -1 << text(msg::readable::kKeyerBadPort, {"-1"});
        QTest::newRow("no host") << "" << 6789 << text(msg::readable::kKeyerNoHost);
        QTest::newRow("blank host") << "  " << 6789 << text(msg::readable::kKeyerNoHost);
    }
    void settingsThatCannotWorkAreRefused() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, problem);
        const CwDaemonSettings settings{host, port};
        QCOMPARE(cwDaemonSettingsProblem(settings).value_or(QString()), problem);
        if (problem.isEmpty())
            return;
        CwDaemonKeyer keyer(settings, 30);
        QSignalSpy problems(&keyer, &Keyer::problem);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        keyer.send(QStringLiteral("TEST"));
        QCOMPARE(problems.count(), 1);
        QCOMPARE(problems.first().at(0).toString(), problem);
        QCOMPARE(sending.count(), 0);
    }

    // Each default message, its macros expanded, reaches cwdaemon whole; a short one is keyed to its end
    // and said to be done, a long one is stopped once it is under way.
    void eachDefaultMessageIsKeyed_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expanded");
        const QStringList expanded = {"CQ TEST SP9ABC SP9ABC TEST",
                                      "DL1XYZ 5NN 15",
                                      "TU SP9ABC",
                                      "SP9ABC",
                                      "DL1XYZ",
                                      "QSO B4",
                                      "?",
                                      "AGN"};
        for (int key = 0; key < 8; ++key)
            QTest::addRow("F%d", key + 1) << key << expanded[key];
    }
    void eachDefaultMessageIsKeyed() {
        QFETCH(int, key);
        QFETCH(QString, expanded);
        const MacroValues values{"sp9abc", "dl1xyz", "15", "599", std::nullopt, true};
        const std::string message = expandMessage(defaultKeyerMessages()[std::size_t(key)].text, values);
        QCOMPARE(QString::fromStdString(message), expanded);

        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer(at(daemon), 50);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(QString::fromStdString(message));
        QTRY_VERIFY_WITH_TIMEOUT(daemon.keyedTexts().contains(expanded.toLatin1()), kWait);
        QCOMPARE(daemon.keyedTexts(), QByteArrayList{expanded.toLatin1()});
        QVERIFY(!daemon.linesWith("requested morse speed [wpm]: \"50\"").isEmpty());
        if (expanded.size() <= 6) {
            QTRY_COMPARE_WITH_TIMEOUT(sendings(sending), (QStringList{expanded, QString()}), kWait);
            // cwdaemon keyed every sign: none was aborted.
            QVERIFY(daemon.linesWith("abort").isEmpty());
        } else {
            QCOMPARE(sendings(sending), QStringList{expanded});
            keyer.stop();
            QCOMPARE(sendings(sending), (QStringList{expanded, QString()}));
            QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("requested aborting of message").isEmpty(), kWait);
        }
        QCOMPARE(problems.count(), 0);
    }

    // A second key while a message is keyed aborts the rest of it and keys the new one; only the new one's
    // end is taken as the end.
    void aNewTextMidMessageReplacesTheRest() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer(at(daemon), 20);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(kLong);
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("keying event").isEmpty(), kWait);
        keyer.send(QStringLiteral("e"));
        QTRY_COMPARE_WITH_TIMEOUT(sendings(sending), (QStringList{kLong, "E", QString()}), kWait);
        QCOMPARE(daemon.keyedTexts(), (QByteArrayList{kLong.toLatin1(), "E"}));
        const QByteArray& output = daemon.output();
        const qsizetype abort = output.indexOf("requested aborting of message");
        QVERIFY(abort > output.indexOf("request: \"TEST"));
        QVERIFY(abort < output.indexOf("request: \"E\""));
        QCOMPARE(problems.count(), 0);
    }

    // Stop ends the message at once and says so at once; no late answer or missing one is a problem.
    void stopEndsTheMessageMidWay() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer(at(daemon), 20);
        keyer.setAnswerMargin(500);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(kLong);
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("keying event").isEmpty(), kWait);
        keyer.stop();
        QCOMPARE(sendings(sending), (QStringList{kLong, QString()}));
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("requested aborting of message").isEmpty(), kWait);
        // A short text after it is keyed to its end: the keyer is no worse for the stop.
        keyer.send(QStringLiteral("T"));
        QTRY_COMPARE_WITH_TIMEOUT(sendings(sending), (QStringList{kLong, QString(), "T", QString()}), kWait);
        QCOMPARE(problems.count(), 0);
    }

    // The speed keys reach cwdaemon at once, within 10..50.
    void speedChangesReachTheKeyer_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("keyed");
        QTest::newRow("up") << 32 << 32;
        QTest::newRow("down") << 26 << 26;
        QTest::newRow("slowest") << 10 << 10;
        QTest::newRow("fastest") << 50 << 50;
        QTest::newRow("below") << 8 << 10;
        QTest::newRow("above") << 52 << 50;
    }
    void speedChangesReachTheKeyer() {
        QFETCH(int, asked);
        QFETCH(int, keyed);
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        const int first = keyed == 30 ? 28 : 30;
        CwDaemonKeyer keyer(at(daemon), first);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        keyer.send(QStringLiteral("E"));
        QTRY_COMPARE_WITH_TIMEOUT(sending.count(), 2, kWait);
        keyer.setSpeed(asked);
        QCOMPARE(keyer.speed(), keyed);
        const QByteArray line = "requested morse speed [wpm]: \"" + QByteArray::number(keyed) + '"';
        QTRY_COMPARE_WITH_TIMEOUT(daemon.linesWith(line).count(), 1, kWait);
        // The next text goes out at it too.
        keyer.send(QStringLiteral("E"));
        QTRY_COMPARE_WITH_TIMEOUT(daemon.linesWith(line).count(), 2, kWait);
    }

    // Texts the keyer cannot send are refused with the reason, and nothing reaches cwdaemon.
    void textsMorseCannotCarryAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const auto notMorse = [](const QString& c) { return text(msg::readable::kKeyerNotMorse, {c}); };
        QTest::newRow("Polish letter") << "SP9ĄBC" << notMorse("Ą");
        QTest::newRow("hash") << "NR #1" << notMorse("#");
        QTest::newRow("speed sign") << "5NN+" << notMorse("+");
        QTest::newRow("outside Windows-1250") << "TU 73 ♥" << notMorse("♥");
        QTest::newRow("outside the plane") << "CQ 𝄞" << notMorse("𝄞");
        QTest::newRow("escape") << "\x1b"
                                   "5"
                                << text(msg::readable::kKeyerControlCharacter, {"27"});
        QTest::newRow("too long") << QString(257, u'E')
                                  << text(msg::readable::kKeyerTextTooLong, {"257", "256"});
    }
    void textsMorseCannotCarryAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer(at(daemon), 50);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(text);
        QCOMPARE(problems.count(), 1);
        QCOMPARE(problems.first().at(0).toString(), problem);
        QCOMPARE(sending.count(), 0);
        // The longest text it takes goes out whole, after it.
        keyer.send(QString(256, u'E'));
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts(), QByteArrayList{QByteArray(256, 'E')}, kWait);
        keyer.stop();
    }

    // A held key: every text sent before the address is known, only the last goes out.
    void aHeldKeySendsTheLastTextOnly() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer({QStringLiteral("localhost"), daemon.port()}, 50);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        for (int i = 0; i < 30; ++i)
            keyer.send(i % 2 ? QStringLiteral("AGN") : QStringLiteral("TU"));
        keyer.send(QStringLiteral("E"));
        QTRY_VERIFY_WITH_TIMEOUT(!sending.isEmpty() && sending.last().at(0).toString().isEmpty(), kWait);
        QCOMPARE(daemon.keyedTexts(), QByteArrayList{"E"});
        QCOMPARE(daemon.linesWith("escaped request: \"<ESC>h").count(), 1);
    }

    // A stop before the address is known: the text never goes out. A second keyer's text, looked up
    // after the first one's and keyed, shows that the first one's look-up is over.
    void aStopBeforeTheAddressIsKnownSendsNothing() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer({QStringLiteral("localhost"), daemon.port()}, 50);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        keyer.send(QStringLiteral("CQ TEST"));
        keyer.stop();
        QCOMPARE(sendings(sending), (QStringList{"CQ TEST", QString()}));
        CwDaemonKeyer later({QStringLiteral("localhost"), daemon.port()}, 50);
        QSignalSpy laterSending(&later, &Keyer::sendingChanged);
        later.send(QStringLiteral("E"));
        QTRY_COMPARE_WITH_TIMEOUT(sendings(laterSending), (QStringList{"E", QString()}), kWait);
        QCOMPARE(daemon.keyedTexts(), QByteArrayList{"E"});
        QCOMPARE(sendings(sending), (QStringList{"CQ TEST", QString()}));
    }

    // A keyer that goes (the program closes, the settings change) while cwdaemon keys its text aborts it:
    // the radio is not left keying.
    void aKeyerThatGoesMidMessageAbortsIt() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        {
            CwDaemonKeyer keyer(at(daemon), 20);
            keyer.send(kLong);
            QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("keying event").isEmpty(), kWait);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("requested aborting of message").isEmpty(), kWait);
    }

    // Nothing listens on the port: the host refuses, the keyer says so, and the next text, once cwdaemon
    // runs there, is keyed.
    void aKeyerThatIsNotRunningIsSaid() {
        const quint16 port = test::freeUdpPort();
        CwDaemonKeyer keyer({QStringLiteral("127.0.0.1"), port}, 50);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(QStringLiteral("TEST"));
        // The refusal may come back before send() has returned, with the next datagram.
        QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, kWait);
        const QString where = QStringLiteral("127.0.0.1:%1").arg(port);
        QCOMPARE(problems.first().at(0).toString(), text(msg::readable::kKeyerNotRunning, {where}));
        QCOMPARE(sendings(sending), (QStringList{"TEST", QString()}));

        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start(port));
        keyer.send(QStringLiteral("E"));
        QTRY_COMPARE_WITH_TIMEOUT(sendings(sending), (QStringList{"TEST", QString(), "E", QString()}), kWait);
        QCOMPARE(problems.count(), 1);
    }

    // A host no name server knows: said, and nothing waits on it.
    void aHostThatDoesNotResolveIsSaid() {
        CwDaemonKeyer keyer({QStringLiteral("nie.ma.takiego.hosta.invalid"), 6789}, 30);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(QStringLiteral("CQ"));
        QCOMPARE(sendings(sending), QStringList{"CQ"});
        QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, kWait);
        QCOMPARE(problems.first().at(0).toString(),
                 text(msg::readable::kKeyerHostNotFound, {"nie.ma.takiego.hosta.invalid"}));
        QCOMPARE(sendings(sending), (QStringList{"CQ", QString()}));
        // Looked up anew for the next text.
        keyer.send(QStringLiteral("CQ"));
        QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 2, kWait);
    }

    // Another program holds the port and answers nothing: it gets cwdaemon's requests, byte for byte, and
    // after the text's time and the margin the keyer says there is no answer and aborts.
    void aPortHeldByAnotherProgramGetsNoMoreThanTheRequests() {
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress::LocalHost, 0));
        CwDaemonKeyer keyer({QStringLiteral("127.0.0.1"), other.localPort()}, 36);
        keyer.setAnswerMargin(300);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(QStringLiteral("tu 5nn"));
        QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, kWait);
        const QString where = QStringLiteral("127.0.0.1:%1").arg(other.localPort());
        QCOMPARE(problems.first().at(0).toString(), text(msg::readable::kKeyerNoAnswer, {where}));
        QByteArrayList got;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                while (other.hasPendingDatagrams())
                    got << other.receiveDatagram().data();
                return got.size() >= 4;
            }(),
            kWait);
        QCOMPARE(got, (QByteArrayList{"\x1b"
                                      "236",
                                      "\x1b"
                                      "h1",
                                      "TU 5NN",
                                      "\x1b"
                                      "4"}));
    }

    // A cwdaemon that hangs holds its port and never answers: once the text's time and the margin have
    // passed, the keyer says so and aborts, which the daemon keys when it comes back.
    void aKeyerThatDoesNotAnswerIsSaid() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        CwDaemonKeyer keyer(at(daemon), 50);
        keyer.setAnswerMargin(300);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        daemon.freeze();
        keyer.send(QStringLiteral("TU"));
        QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, kWait);
        const QString where = QStringLiteral("127.0.0.1:%1").arg(daemon.port());
        QCOMPARE(problems.first().at(0).toString(), text(msg::readable::kKeyerNoAnswer, {where}));
        QCOMPARE(sendings(sending), (QStringList{"TU", QString()}));
        daemon.thaw();
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("requested aborting of message").isEmpty(), kWait);
    }

    // The radio's own keyer through rigctld: the speed and the text arrive, then the stop; a second text
    // stops the first before it goes out; the text shows as sent until its time at the speed is over.
    void theRadiosKeyerGetsTheTextTheSpeedAndTheStop() {
        test::Rigctld daemon({}, true);
        QVERIFY(daemon.start());
        RigControl control(makeHamlibRadio);
        control.setPollInterval(50);
        QSignalSpy readings(&control, &RigControl::readingArrived);
        control.start(daemon.settings());
        QVERIFY(readings.wait(kWait));

        RigKeyer keyer(control, 32);
        // rigctld's log comes in blocks: the texts show as sent until stopped, however late it comes.
        keyer.setEndMargin(60'000);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        const MacroValues values{"sp9abc", "dl1xyz", "15", "599", std::nullopt, false};
        const QString first = QString::fromStdString(expandMessage(defaultKeyerMessages()[0].text, values));
        keyer.send(first);
        QCOMPARE(sendings(sending), QStringList{first});
        QTRY_VERIFY_WITH_TIMEOUT(daemon.served().contains(QStringLiteral("' CQ TEST SP9ABC SP9ABC TEST'")),
                                 kWait);
        QVERIFY(daemon.served().contains(QStringLiteral("KEYSPD 32")));

        keyer.setSpeed(40);
        QTRY_VERIFY_WITH_TIMEOUT(daemon.served().contains(QStringLiteral("KEYSPD 40")), kWait);
        keyer.send(QStringLiteral("tu sp9abc"));
        QTRY_VERIFY_WITH_TIMEOUT(daemon.served().contains(QStringLiteral("' TU SP9ABC'")), kWait);
        keyer.stop();
        QCOMPARE(sendings(sending), (QStringList{first, "TU SP9ABC", QString()}));
        // The first text's stop stands between the two texts, the last one after both.
        const QString second = QStringLiteral("' TU SP9ABC'");
        const QString stopped = QStringLiteral("cmd=stop_morse");
        QTRY_VERIFY_WITH_TIMEOUT(daemon.served().indexOf(stopped, daemon.served().indexOf(second)) > 0,
                                 kWait);
        const QString log = daemon.served();
        const qsizetype firstText = log.indexOf(QStringLiteral("' CQ TEST"));
        const qsizetype firstStop = log.indexOf(stopped, firstText);
        QVERIFY2(firstText >= 0 && firstStop > firstText && log.indexOf(second) > firstStop,
                 qPrintable(log.right(3000)));

        // A text left alone shows as sent for its time at the speed, then as done.
        keyer.setEndMargin(0);
        keyer.send(QStringLiteral("E"));
        QTRY_COMPARE_WITH_TIMEOUT(sendings(sending),
                                  (QStringList{first, "TU SP9ABC", QString(), "E", QString()}), kWait);
        // The dummy radio cannot stop its keyer: each stop is said to be refused, and that alone.
        const QString cannotStop = text(msg::readable::kRigKeyerRefused, {rigtext::kNotAvailable});
        for (const QList<QVariant>& problem : problems)
            QCOMPARE(problem.at(0).toString(), cannotStop);
        control.stop();
    }

    // With rig control off the radio's keyer refuses the text: said, and nothing shows as sent.
    void theRadiosKeyerWithRigControlOffSaysSo() {
        RigControl control(makeHamlibRadio);
        RigKeyer keyer(control, 30);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        keyer.send(QStringLiteral("CQ"));
        QTRY_VERIFY_WITH_TIMEOUT(!problems.isEmpty(), kWait);
        QCOMPARE(problems.first().at(0).toString(),
                 text(msg::readable::kRigKeyerRefused, {rigtext::kRigControlOff}));
        QTRY_COMPARE_WITH_TIMEOUT(sendings(sending), (QStringList{"CQ", QString()}), kWait);
        // A text the radio's keyer cannot carry never reaches rig control.
        problems.clear();
        keyer.send(QStringLiteral("CQ #1"));
        QCOMPARE(problems.count(), 1);
        QCOMPARE(problems.first().at(0).toString(), text(msg::readable::kKeyerNotMorse, {"#"}));
    }

    // Rig control gone before the keyer: a text says rig control is off, and the keyer goes quietly.
    void theRadiosKeyerOutlivingRigControlSaysSo() {
        auto control = std::make_unique<RigControl>(makeHamlibRadio);
        RigKeyer keyer(*control, 30);
        QSignalSpy sending(&keyer, &Keyer::sendingChanged);
        QSignalSpy problems(&keyer, &Keyer::problem);
        control.reset();
        keyer.setSpeed(40);
        keyer.stop();
        keyer.send(QStringLiteral("CQ"));
        QCOMPARE(problems.count(), 1);
        QCOMPARE(problems.first().at(0).toString(),
                 text(msg::readable::kRigKeyerRefused, {rigtext::kRigControlOff}));
        QCOMPARE(sending.count(), 0);
    }
};

QTEST_GUILESS_MAIN(KeyerTest)
#include "KeyerTest.moc"
