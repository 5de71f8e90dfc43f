#include "BandModeTables.h"
#include "ContestLog.h"
#include "EntryAids.h"
#include "LogListModel.h"
#include "PostgresServer.h"
#include "ProgramSettings.h"
#include "ScorePanel.h"
#include "ScoreWindow.h"
#include "QsoLineComposer.h"
#include "SharedLog.h"
#include "SharedLogLink.h"
#include "SharedLogFile.h"
#include "SharedLogPanel.h"
#include "SharedTestSupport.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

using namespace zelvik;

// The main window with the shared log on, against a real PostgreSQL and a second station that is the
// shared log's own link.
class SharedLogWindowTest : public QObject {
    Q_OBJECT

    test::PostgresServer server;
    QTemporaryDir folder;
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
    SharedLogSettings other;
    std::unique_ptr<SharedLogLink> otherStation;
    std::vector<SharedQso> otherReceived;

    SharedLogPanel& panel() const { return *program->shared; }
    QString status() const { return panel().LabelShared->toolTip(); }

    // The window's station on a database of its own, and the other station on the same one.
    // A password, when given, answers the box that asks for it.
    void startStations(const QString& user = QString::fromLatin1(test::PostgresServer::kAdmin),
                       const std::optional<QString>& password = std::nullopt) {
        other = test::freshEntry(server, QStringLiteral("40M-SSB"), user);
        const QString database = other.database;
        QVERIFY(!database.isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(ProgramSettings().fileName()).path()));
        test::writeFile(ProgramSettings().fileName(),
                        QStringLiteral("[shared]\nenabled=true\nhost=127.0.0.1\nport=%1\ndatabase=%2\nuser=%3\n"
                                       "station=20M-CW\nsslMode=disable\n")
                            .arg(server.port())
                            .arg(database, user)
                            .toUtf8());
        QVERIFY(test::startProgram(dialogs, program));
        if (password)
            dialogs->passwordAnswers.push_back(*password);
        program->keepRecoveryCopy(folder.filePath(QStringLiteral("copies-") + database));
        QVERIFY(panel().sharedLog());
        test::acceptHeader(*program, "SN0HQ");
        otherReceived.clear();
        otherStation = std::make_unique<SharedLogLink>(other, 0, std::vector<SharedQso>{});
        connect(otherStation.get(), &SharedLogLink::arrived, this,
                [this](const std::vector<SharedQso>& versions) {
                    otherReceived.insert(otherReceived.end(), versions.begin(), versions.end());
                });
        otherStation->setBandMode(QStringLiteral("40M SSB"));
        if (password)
            otherStation->setPassword(*password);
    }

    // A QSO the other station logged, on the band and mode the window's entry shows.
    SharedQso otherQso(const char* call) const {
        QsoEntry e;
        test::fillEntry(e, call);
        e.BandIndex = program->log.Entry.BandIndex;
        e.ModeIndex = program->log.Entry.ModeIndex;
        return {0,
                QUuid::createUuid().toString(QUuid::WithoutBraces),
                1,
                QStringLiteral("40M-SSB"),
                QStringLiteral("SP1OP"),
                QByteArray::fromStdString(composeQsoLine(e, e.ExchangeSent)),
                false};
    }

    void typeCall(const char* call) { test::typeCall(*program->Form1, call); }

    void logQso(const char* call) {
        TForm1& f = *program->Form1;
        typeCall(call);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClicks(f.Edit6, "15");
        QTest::keyClick(f.Edit6, Qt::Key_Return);
    }

    // How many of the versions the other station received hold the call.
    int receivedWith(const char* call) const {
        return int(std::count_if(otherReceived.begin(), otherReceived.end(),
                                 [&](const SharedQso& version) { return version.line.contains(call); }));
    }

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void cleanup() {
        otherStation.reset();
        test::stopProgram(dialogs, program);
    }

    // The other station's QSO shows in the list with its station and operator, and the dupe mark knows it.
    void anotherStationsQsoIsInTheListAndADupeHere() {
        startStations();
        otherStation->send(otherQso("DL1ABC"));
        LogListModel& list = *program->Form1->logModel();
        QTRY_COMPARE_WITH_TIMEOUT(list.rowCount(), 1, 20000);
        QVERIFY(list.data(list.index(0), Qt::DisplayRole).toString().contains(QStringLiteral("DL1ABC")));
        QCOMPARE(list.data(list.index(0), Qt::ToolTipRole).toString(),
                 QStringLiteral("Stanowisko: 40M-SSB, operator: SP1OP"));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Log wspólny: 2 stanowiska, połączony"), 20000);

        QLabel* mark = program->Form1->Aids.workedMark;
        typeCall("OK1XYZ");
        QVERIFY(mark->text().isEmpty());
        typeCall("DL1ABC");
        QVERIFY(!mark->text().isEmpty());

        // The other station goes to this one's band and mode: the row warns.
        QVERIFY(!status().contains(QStringLiteral("40M-SSB")));
        const QsoEntry& entry = program->log.Entry;
        otherStation->setBandMode(QString::fromLatin1(kBands[std::size_t(entry.BandIndex)].name.data()) +
                                  QLatin1Char(' ') +
                                  QString::fromLatin1(kModes[std::size_t(entry.ModeIndex)].name.data()));
        QTRY_VERIFY_WITH_TIMEOUT(
            status().contains(QStringLiteral("na tym samym paśmie i emisji pracuje też: 40M-SSB")), 20000);
    }

    // The server wants a password that libpq's own sources lack: asked once, and kept nowhere.
    void passwordIsAskedOnceAndNeverWritten() {
        QVERIFY(server.addPasswordRole(QStringLiteral("station_pw"), QStringLiteral("tajne-haslo")));
        qputenv("PGPASSFILE", "/nonexistent/zelvik-pgpass");
        qunsetenv("PGPASSWORD");
        startStations(QStringLiteral("station_pw"), QStringLiteral("tajne-haslo"));
        QTRY_VERIFY2_WITH_TIMEOUT(status().startsWith(QStringLiteral("Log wspólny: 2 stanowiska, połączony")),
                                  qPrintable(status()), 20000);
        QVERIFY(dialogs->passwordAnswers.empty());
        QFile options(ProgramSettings().fileName());
        QVERIFY(options.open(QIODevice::ReadOnly));
        QVERIFY(!options.readAll().contains("tajne"));
    }

    // The same station started twice on one computer: the second says why its shared log does not run and
    // logs alone.
    void secondProgramOfTheSameStationLogsAlone() {
        const SharedLogSettings settings = test::freshEntry(server);
        const QString copies = folder.filePath(QStringLiteral("twice"));
        SharedLogFile first(SharedLogFile::pathFor(copies, settings));
        QString reason;
        QVERIFY(first.take(reason));
        QVERIFY(QDir().mkpath(QFileInfo(ProgramSettings().fileName()).path()));
        test::writeFile(ProgramSettings().fileName(),
                        QStringLiteral("[shared]\nenabled=true\nhost=127.0.0.1\nport=%1\ndatabase=%2\nuser=%3\n"
                                       "station=20M-CW\nsslMode=disable\n")
                            .arg(settings.port)
                            .arg(settings.database, settings.user)
                            .toUtf8());
        QVERIFY(test::startProgram(dialogs, program));
        program->keepRecoveryCopy(copies);
        QVERIFY(!panel().sharedLog());
        QVERIFY2(status().startsWith(QStringLiteral("Log wspólny nie działa:")) &&
                     status().contains(QStringLiteral("w użyciu")),
                 qPrintable(status()));
        test::acceptHeader(*program, "SN0HQ");
        logQso("G4ABC");
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
    }

    // OPON asks for the operator; the QSO typed next reaches the other station with that operator.
    void ownQsoReachesTheOtherStationWithItsOperator() {
        startStations();
        dialogs->operatorAnswers.push_back(QStringLiteral("SP9OP"));
        typeCall("OPON");
        QTest::keyClick(program->Form1->Edit4, Qt::Key_Return);
        QVERIFY(dialogs->operatorAnswers.empty());
        QVERIFY(program->Form1->Edit4->text().isEmpty());
        QTRY_VERIFY(status().contains(QStringLiteral("operator: SP9OP")));
        logQso("G4ABC");
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(receivedWith("G4ABC"), 1, 20000);
        const SharedQso& received = otherReceived.back();
        QCOMPARE(received.station, QStringLiteral("20M-CW"));
        QCOMPARE(received.operatorCall, QStringLiteral("SP9OP"));
        QCOMPARE(received.line, QByteArray::fromStdString(std::string(program->log.LogLines[0])));

        // The score window counts the QSOs per operator and band.
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        ScoreWindow* window = program->Form1->findChild<ScorePanel*>(QStringLiteral("ScorePanel"))->window();
        QTRY_VERIFY(window->isVisible());
        QVERIFY(window->LabelOperators->isVisible());
        QVERIFY2(window->LabelOperators->text().contains(QRegularExpression(QStringLiteral("\\nSP9OP +1 +1\\n"))),
                 qPrintable(window->LabelOperators->text()));
    }

    // Off and on again during the contest: the QSO logged while off goes to the entry once it is on, and
    // nothing is doubled; the window is as without the shared log while it is off.
    void offAndOnAgainSendsWhatWasLoggedMeanwhile() {
        startStations();
        const int heightOn = program->Form1->height();
        logQso("G4ABC");
        QTRY_COMPARE_WITH_TIMEOUT(receivedWith("G4ABC"), 1, 20000);

        const auto switchTo = [](bool on) {
            return [on](const ProgramOptions& current) {
                ProgramOptions chosen = current;
                chosen.shared.enabled = on;
                return std::optional<ProgramOptions>(chosen);
            };
        };
        dialogs->sharedLogAnswers.push_back(switchTo(false));
        QTest::keyClick(program->Form1, Qt::Key_L, Qt::AltModifier);
        QVERIFY(!panel().sharedLog());
        QVERIFY(!panel().LabelShared->isVisibleTo(program->Form1));
        QCOMPARE(program->Form1->height(), heightOn - 24);
        logQso("JA1XYZ");
        otherStation->send(otherQso("VK2ABC"));

        dialogs->sharedLogAnswers.push_back(switchTo(true));
        QTest::keyClick(program->Form1, Qt::Key_L, Qt::AltModifier);
        QVERIFY(panel().sharedLog());
        QCOMPARE(program->Form1->height(), heightOn);
        QTRY_COMPARE_WITH_TIMEOUT(receivedWith("JA1XYZ"), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(program->log.LogLines.size(), std::size_t(3), 20000);
        QCOMPARE(receivedWith("G4ABC"), 1);
    }
};

ZELVIK_WINDOW_TEST(SharedLogWindowTest)
#include "SharedLogWindowTest.moc"
