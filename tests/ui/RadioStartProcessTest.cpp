// The real start-up with the radio settings a settings file holds, in a process of its own: settings that
// Hamlib cannot take once ended the whole program a moment after it started, so the program has to be
// seen alive, with the right status under the list, well after its first poll of the radio.

#include "DriverRun.h"
#include "RigTexts.h"
#include "TestShard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Each wait is bounded: a program that hangs fails its row instead of the whole run.
constexpr int kAnswerWaitMs = 10000;
constexpr int kStatusWaitMs = 10000;
constexpr int kPollEveryMs = 100;
// Hamlib ended the program about 0.7 s after the start, at the first poll of the radio.
constexpr int kAfterStatusMs = 1500;

struct RadioStatus {
    bool visible = false;
    QString text;
    bool operator==(const RadioStatus&) const = default;
};

char* toString(const RadioStatus& status) {
    return QTest::toString(QStringLiteral("visible=%1 \"%2\"").arg(int(status.visible)).arg(status.text));
}

// One run of the program with the settings and data folders given.
class Run : public zelvik::test::DriverRun {
public:
    Run(const QString& configHome, const QString& dataHome)
        : DriverRun(dataHome, configHome, kAnswerWaitMs) {}

    // A fresh data folder: no recovery copy, so no question at start-up. The first line the program
    // printed, "folder ..." once its main window is up.
    QString start() { return DriverRun::start(QStringLiteral("none")); }

    // The status under the list; nothing once the program no longer answers.
    std::optional<RadioStatus> radio() {
        static const QRegularExpression line(QStringLiteral("^radio ([01])(?: (.*))?$"));
        const QStringList printed = send(QStringLiteral("radio"));
        if (printed.size() != 1)
            return std::nullopt;
        const QRegularExpressionMatch match = line.match(printed[0]);
        if (!match.hasMatch())
            return std::nullopt;
        return RadioStatus{match.captured(1) == QLatin1String("1"), match.captured(2)};
    }

    // The radio's answers (readings and failures) so far; nothing once the program no longer answers.
    std::optional<int> polls() {
        const QStringList printed = send(QStringLiteral("polls"));
        bool number = false;
        const int count = printed.size() == 1 && printed[0].startsWith(QStringLiteral("polls "))
                              ? printed[0].mid(6).toInt(&number)
                              : 0;
        return number ? std::optional<int>(count) : std::nullopt;
    }

    // Asks until the status is the one expected or the time is up; the last status seen.
    std::optional<RadioStatus> waitForRadio(const RadioStatus& expected) {
        const QDeadlineTimer deadline(kStatusWaitMs);
        std::optional<RadioStatus> status = radio();
        while (status && *status != expected && !deadline.hasExpired()) {
            QTest::qWait(kPollEveryMs);
            status = radio();
        }
        return status;
    }
};

bool somethingListensOn(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("localhost"), port);
    return socket.waitForConnected(1000);
}

} // namespace

Q_DECLARE_METATYPE(RadioStatus)

class RadioStartProcessTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndShowsTheRadioStatus_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("rig");
        QTest::addColumn<quint16>("closedPort"); // nothing may listen on it on this machine; 0: none
        QTest::addColumn<RadioStatus>("expected");
        // The program polls a radio: the status comes from the radio's answers.
        QTest::addColumn<bool>("polled");
        const RadioStatus noModel{true, zelvik::rigtext::kNoModel};
        const RadioStatus noRadio{true, QString::fromUtf8(zelvik::msg::readable::kRadioNotAnswering)};
        const auto unknown = [](const char* model) {
            return RadioStatus{true, zelvik::rigtext::kUnknownModel.arg(QLatin1String(model))};
        };
        const QString ini = QStringLiteral("Zelvik.ini");
        // Where the radio's settings were kept before the options came together in one file.
        const QString former = QStringLiteral("Zelvik.conf");
        const RadioStatus dummy{
            true, QString::fromUtf8(zelvik::msg::readable::kRadioStatus) + QStringLiteral("145000,0") +
                      QString::fromUtf8(zelvik::msg::readable::kRadioKilohertz) + QStringLiteral("FM")};
        struct Row {
            const char* name;
            QString file;
            QByteArray rig;
            quint16 closedPort;
            RadioStatus expected;
        };
        const Row rows[] = {
            {"model 0", ini, "enabled=true\nmodel=0\n", 0, noModel},
            {"negative model", ini, "enabled=true\nmodel=-5\n", 0, unknown("-5")},
            {"unknown Icom number", ini, "enabled=true\nmodel=3090\n", 0, unknown("3090")},
            {"number past every back end", ini, "enabled=true\nmodel=999999\n", 0, unknown("999999")},
            {"model not a number", ini, "enabled=true\nmodel=abc\n", 0, noModel},
            {"no model", ini, "enabled=true\n", 0, noModel},
            {"rigctld, no port", ini, "enabled=true\nmodel=2\nport=\n", 4532, noRadio},
            {"rigctld, port not a number", ini, "enabled=true\nmodel=2\nport=localhost:abc\n", 0, noRadio},
            {"rigctld, nobody listening", ini, "enabled=true\nmodel=2\nport=127.0.0.1:1\n", 1, noRadio},
            {"IC-7300, no such serial port", ini, "enabled=true\nmodel=3073\nport=/dev/ttyNONE\n", 0,
             noRadio},
            {"IC-7300, no such serial port, speed 0", ini,
             "enabled=true\nmodel=3073\nport=/dev/ttyNONE\nspeed=0\n", 0, noRadio},
            {"Hamlib's dummy radio", ini, "enabled=true\nmodel=1\nspeed=0\n", 0, dummy},
            {"former file, dummy radio", former, "enabled=true\nmodel=1\n", 0, dummy},
            {"rig control off, unknown model", ini, "enabled=false\nmodel=3090\n", 0,
             RadioStatus{false, QString()}},
        };
        // Each row waits seconds on a program of its own: CTest runs the rows in shards side by side.
        const zelvik::test::TestShard shard = zelvik::test::TestShard::fromEnvironment();
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            if (shard.takes(static_cast<int>(i)))
                QTest::newRow(rows[i].name)
                    << rows[i].file << rows[i].rig << rows[i].closedPort << rows[i].expected
                    << (rows[i].expected == noRadio || rows[i].expected == dummy);
        }
    }

    void startsAndShowsTheRadioStatus() {
        QFETCH(QString, file);
        QFETCH(QByteArray, rig);
        QFETCH(quint16, closedPort);
        QFETCH(RadioStatus, expected);
        QFETCH(bool, polled);
        if (closedPort != 0 && somethingListensOn(closedPort))
            QSKIP(qPrintable(QStringLiteral("something listens on localhost:%1").arg(closedPort)));

        QTemporaryDir config;
        QTemporaryDir data;
        QVERIFY(config.isValid() && data.isValid());
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Zelvik")));
        // Written as text, so that the file can hold what the program itself would never write.
        QFile settings(config.filePath(QStringLiteral("Zelvik/") + file));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        QVERIFY(settings.write("[rig]\n" + rig) == rig.size() + 6);
        settings.close();

        Run run(config.path(), data.path());
        const QString first = run.start();
        QVERIFY2(first.startsWith(QStringLiteral("folder ")),
                 qPrintable(QStringLiteral("first line \"%1\", %2").arg(first, run.howItEnded())));
        const std::optional<RadioStatus> shown = run.waitForRadio(expected);
        QVERIFY2(shown, qPrintable(run.howItEnded()));
        QCOMPARE(*shown, expected);

        // Past the radio's next answers, the program still runs and says the same.
        if (polled) {
            // The status may come before the radio's first answer (an opening that fails only after
            // Hamlib's retries takes seconds): the program is asked again after two more answers.
            const std::optional<int> before = run.polls();
            QVERIFY2(before, qPrintable(run.howItEnded()));
            QTRY_VERIFY_WITH_TIMEOUT(run.polls().value_or(-1) >= *before + 2, kStatusWaitMs);
        } else {
            // No radio to poll: nothing should come, so there is nothing to wait for but time.
            QTest::qWait(kAfterStatusMs);
            QCOMPARE(run.polls(), std::optional<int>(0));
        }
        const std::optional<RadioStatus> later = run.radio();
        QVERIFY2(later, qPrintable(run.howItEnded()));
        QCOMPARE(*later, expected);
        QVERIFY2(run.running(), qPrintable(run.howItEnded()));

        // Nothing was logged: Koniec asks nothing, and the program ends as it should.
        QCOMPARE(run.send(QStringLiteral("quit\t-")), QStringList());
        QVERIFY2(run.endsNormally(), qPrintable(run.howItEnded()));
    }
};

QTEST_GUILESS_MAIN(RadioStartProcessTest)
#include "RadioStartProcessTest.moc"
