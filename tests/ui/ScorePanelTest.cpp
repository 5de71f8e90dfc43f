#include "ScorePanel.h"
#include "ContestLog.h"
#include "Errors.h"
#include "FormattedText.h"
#include "MessageText.h"
#include "Messages.h"
#include "ProgramSettings.h"
#include "RefusingSpinBox.h"
#include "ScoreWindow.h"
#include "SmallCountryFile.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

using namespace zelvik;

namespace {

QString text(const char8_t* catalogued) {
    return QString::fromUtf8(catalogued);
}

// The line under the list, as the catalogue's words and three blanks between its parts make it.
QString scoreLine(int points, int multipliers, int score) {
    return QStringLiteral("%1%2   %3%4   %5%6")
        .arg(text(msg::readable::kScorePoints))
        .arg(points)
        .arg(text(msg::readable::kScoreMultipliers))
        .arg(multipliers)
        .arg(text(msg::readable::kScoreTotal))
        .arg(score);
}

// Beside the received exchange: the new multiplier first, where there is one, then the QSO's points.
QString scoreHint(bool newMultiplier, int points) {
    const QString share = QString::number(points) + text(msg::readable::kScorePointsUnit);
    return newMultiplier ? text(msg::readable::kScoreNewMultiplier) + QStringLiteral("   ") + share : share;
}

} // namespace

class ScorePanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;

    ScorePanel& panel() const {
        return *program->Form1->findChild<ScorePanel*>(QStringLiteral("ScorePanel"));
    }
    QString ownFolder() const { return folder.filePath(QStringLiteral("own")); }

    // On the box itself: its caption is shorter than its width.
    static void clickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    void turnScoreOn() {
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        QVERIFY(panel().window()->isVisible());
        clickBox(panel().window()->CheckScoreShown);
        QVERIFY(panel().window()->CheckScoreShown->isChecked());
        program->Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program->Form1));
    }

    void typeQso(const char* call, const char* exchange) {
        TForm1& f = *program->Form1;
        QTest::keyClicks(f.Edit4, call);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClicks(f.Edit6, exchange);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        setUpApplication();
        test::writeFile(folder.filePath(QStringLiteral("cty.dat")), kSmallCountryFile);
        ScorePanel::countryFiles = [this] {
            return CountryFileSource(ownFolder(), {folder.filePath(QStringLiteral("cty.dat"))});
        };
    }
    void init() {
        QFile::remove(ProgramSettings().fileName());
        QDir(ownFolder()).removeRecursively();
        QVERIFY(test::startProgram(dialogs, program));
    }
    void cleanup() { test::stopProgram(dialogs, program); }

    // Until the operator turns it on, the windows are as without the score.
    void offByDefault() {
        TForm1& f = *program->Form1;
        QCOMPARE(f.height(), 437);
        QCOMPARE(f.Button6->y(), 392);
        QVERIFY(!panel().LabelScore->isVisible());
        QVERIFY(!panel().LabelScoreHint->isVisible());
        QVERIFY(!panel().ButtonInsertScore->isVisibleTo(program->Form2));
        QVERIFY(!panel().ButtonCountryFile->isVisibleTo(program->Form2));
        test::acceptHeader(*program, "SP9XYZ");
        typeQso("g4abc", "27");
        QCOMPARE(panel().LabelScoreHint->text(), QString());
    }

    // Turned on, the line under the list moves the buttons down, the hint follows the QSO being typed, and
    // the option outlives the run.
    void theScoreFollowsTheTypedQsos() {
        turnScoreOn();
        TForm1& f = *program->Form1;
        QCOMPARE(f.height(), 457);
        QCOMPARE(f.Button6->y(), 412);
        QCOMPARE(panel().LabelScore->y(), 392);
        QVERIFY(panel().LabelScore->isVisible());
        QVERIFY(ProgramSettings().load().scoreShown);

        test::acceptHeader(*program, "SP9XYZ");
        typeQso("g4abc", "27");
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(true, 3));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t{1});
        QCOMPARE(panel().LabelScore->text(), scoreLine(3, 1, 3));

        // The same zone again on the band is no new multiplier; another continent is worth 5.
        typeQso("g4abd", "27");
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(false, 3));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        typeQso("w1aw", "8");
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(true, 5));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(panel().LabelScore->text(), scoreLine(11, 2, 22));

        // The header's button proposes it for the claimed score.
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(program->Form2));
        QVERIFY(panel().ButtonInsertScore->isVisible());
        QTest::mouseClick(panel().ButtonInsertScore, Qt::LeftButton);
        QCOMPARE(program->Form2->Edit7->text(), QStringLiteral("22"));
        QCOMPARE(program->log.Header.ClaimedScore, "22");

        // Another contest has no rules here.
        test::retype(program->Form2->Edit11, "SP-DX");
        QCOMPARE(panel().LabelScore->text(), text(msg::readable::kScoreNoRules));

        // Turned off again, the window is as it was.
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        clickBox(panel().window()->CheckScoreShown);
        QCOMPARE(f.height(), 437);
        QCOMPARE(f.Button6->y(), 392);
        QVERIFY(!ProgramSettings().load().scoreShown);
    }

    // The window opens beside the main window on the screen, however little room the screen has, and once
    // the operator has moved it, it opens again where it was put.
    void theWindowOpensOnTheScreen() {
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        ScoreWindow* window = panel().window();
        QVERIFY(window->isVisible());
        const QRect screen = program->Form1->screen()->availableGeometry();
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        const QPoint put = screen.topLeft() + QPoint(10, 20);
        window->move(put);
        window->close();
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), put);
    }

    // A large log's table is wider than the window is made: the window widens with it and cuts off no
    // column, however many times it is filled.
    void aWideTableIsShownWhole() {
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        ScoreWindow* window = panel().window();
        const int madeWidth = window->width();
        const std::string table = "Pasmo      QSO   Punkty  Mnozniki        Wynik  Duble  Do sprawdzenia\n"
                                  "Razem   1000000  1536880      5940  91290672000  22260          426920\n";
        for (int fill = 0; fill < 2; ++fill) {
            window->showScore("", table, QString());
            QVERIFY(window->LabelTable->width() >= window->LabelTable->sizeHint().width());
            QVERIFY(window->width() > window->LabelTable->geometry().right());
            QVERIFY(window->width() > madeWidth);
        }
    }

    // A QSO is judged by the own zone it sends, and the hint follows the sent exchange as it is typed; a QSO
    // that sends letters (a headquarters station) by the zone set by hand, in place of the country file's.
    void theOwnZoneIsTheOneSentElseTheOneSetByHand() {
        turnScoreOn();
        test::acceptHeader(*program, "SP9XYZ");
        TForm1& f = *program->Form1;
        typeQso("g4abc", "27");
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(true, 3));
        test::retype(f.Edit8, "27");
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(true, 1));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(panel().LabelScore->text(), scoreLine(1, 1, 1));

        test::retype(f.Edit8, "PZK");
        typeQso("g4abd", "27");
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(false, 3));
        panel().window()->SpinOwnZone->setValue(27);
        QCOMPARE(panel().LabelScoreHint->text(), scoreHint(false, 1));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(panel().LabelScore->text(), scoreLine(2, 1, 2));
        QCOMPARE(ProgramSettings().load().ownItuZone, (OwnZoneByHand{27, "SP9XYZ"}));
    }

    // The zone set by hand is kept with the own call it was set for, and counts and shows for that call's
    // log only; one an earlier version kept without its call counts for none. Before there is an own call
    // there is nothing to set it for.
    void theOwnZoneSetByHandIsTheOwnCallsOnly_data() {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QString>("ownCall");
        QTest::addColumn<int>("zoneShown");
        QTest::addColumn<int>("points");
        const QByteArray setForSp = "[score]\nshown=true\nownItuZone=27\nownItuZoneCall=SP9XYZ\n";
        QTest::newRow("set for this call") << setForSp << QStringLiteral("SP9XYZ") << 27 << 1;
        QTest::newRow("set for another call") << setForSp << QStringLiteral("DL1XYZ") << 0 << 3;
        QTest::newRow("call written in small letters")
            << QByteArray("[score]\nshown=true\nownItuZone=27\nownItuZoneCall= sp9xyz\n")
            << QStringLiteral("SP9XYZ") << 27 << 1;
        QTest::newRow("kept by an earlier version")
            << QByteArray("[score]\nshown=true\nownItuZone=27\n") << QStringLiteral("SP9XYZ") << 0 << 3;
    }
    void theOwnZoneSetByHandIsTheOwnCallsOnly() {
        QFETCH(QByteArray, options);
        QFETCH(QString, ownCall);
        QFETCH(int, zoneShown);
        QFETCH(int, points);
        test::stopProgram(dialogs, program);
        QVERIFY(QDir().mkpath(QFileInfo(ProgramSettings().fileName()).path()));
        test::writeFile(ProgramSettings().fileName(), options);
        QVERIFY(test::startProgram(dialogs, program));
        QSpinBox* zone = panel().window()->SpinOwnZone;
        QVERIFY(!zone->isEnabled());

        test::acceptHeader(*program, ownCall.toLatin1().constData());
        QVERIFY(zone->isEnabled());
        QCOMPARE(zone->value(), zoneShown);
        // Letters sent, as a headquarters station sends them: the own zone is not the line's.
        test::retype(program->Form1->Edit8, "PZK");
        typeQso("g4abc", "27");
        QTest::keyClick(program->Form1->Edit6, Qt::Key_Return);
        QCOMPARE(panel().LabelScore->text(), scoreLine(points, 1, points));
    }

    // What is typed into the own zone counts when the typing ends (Enter, an arrow, the field left): a zone
    // 1-90, or 0 for the country file's. Anything else is refused with the reason, and the zone set before
    // stays: the field takes the digits and the minus as they are typed, and never makes 91 into 9 or -1
    // into 1.
    void theOwnZoneTypedIsAZoneOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("refused");
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        const int up = Qt::Key_Up;
        QTest::newRow("27, Enter") << "27" << enter << 27 << false;
        QTest::newRow("90, the field left") << "90" << tab << 90 << false;
        QTest::newRow("1") << "1" << enter << 1 << false;
        QTest::newRow("27, one up") << "27" << up << 28 << false;
        QTest::newRow("0, the country file's") << "0" << enter << 0 << false;
        QTest::newRow("91, Enter") << "91" << enter << 12 << true;
        QTest::newRow("91, the field left") << "91" << tab << 12 << true;
        QTest::newRow("-1") << "-1" << enter << 12 << true;
        QTest::newRow("91, one up") << "91" << up << 12 << true;
        QTest::newRow("-") << "-" << tab << 12 << true;
        QTest::newRow("nothing") << "" << enter << 12 << true;
        QTest::newRow("100") << "100" << enter << 12 << true;
    }
    void theOwnZoneTypedIsAZoneOrRefused() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, zone);
        QFETCH(bool, refused);
        // The zone is set for an own call: the field waits for one.
        test::acceptHeader(*program, "SP9XYZ");
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        ScoreWindow* window = panel().window();
        QSpinBox* spin = window->SpinOwnZone;
        spin->setValue(12);
        QCOMPARE(ProgramSettings().load().ownItuZone.zone, 12);
        // A tool window counts as active with its main window: the operator's click gives it the keys.
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::mouseClick(spin, Qt::LeftButton);
        QVERIFY(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed.toLatin1().constData());
        QCOMPARE(spin->text(), typed);
        QTest::keyClick(spin, Qt::Key(key));
        if (refused) {
            QTRY_COMPARE(dialogs->shown.size(), std::size_t{1});
            QCOMPARE(dialogs->shown[0].box.icon, Icon::Error);
            char expected[256];
            std::snprintf(expected, sizeof expected, msg::kOwnItuZoneRefused, typed.toLatin1().constData());
            QCOMPARE(dialogs->shown[0].box.text, std::string(expected));
            QTRY_VERIFY(spin->hasFocus());
        } else {
            QVERIFY(dialogs->shown.empty());
        }
        QCOMPARE(spin->value(), zone);
        QCOMPARE(spin->text(), zone ? QString::number(zone) : spin->specialValueText());
        QCOMPARE(ProgramSettings().load().ownItuZone.zone, zone);
        // Nothing else is asked later.
        QTest::qWait(10);
        QCOMPARE(dialogs->shown.size(), std::size_t{refused ? 1u : 0u});
    }

    // A file that is no country file is refused with its reason and the former file stays; a sound one
    // is kept in the data folder for the next start.
    void aNewerCountryFileIsTakenOnlyWhenSound() {
        turnScoreOn();
        test::acceptHeader(*program, "SP9XYZ");
        const QString bad = folder.filePath(QStringLiteral("bad.dat"));
        test::writeFile(bad, "<html>not found</html>\n");
        QTest::mouseClick(program->Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(program->Form2));
        dialogs->openPaths.push_back(bad);
        QTest::mouseClick(panel().ButtonCountryFile, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t{1});
        QCOMPARE(dialogs->shown.back().box.icon, Icon::Error);
        QVERIFY(!QFile::exists(QDir(ownFolder()).filePath(QStringLiteral("cty.dat"))));
        QVERIFY(panel().score().ownLocation().has_value());

        // One larger than any country file is refused with the size a country file may have.
        const QString large = folder.filePath(QStringLiteral("large.dat"));
        test::writeFile(large, kSmallCountryFile);
        QVERIFY(QFile(large).resize(16 * 1024 * 1024 + 1));
        dialogs->openPaths.push_back(large);
        QTest::mouseClick(panel().ButtonCountryFile, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t{2});
        QCOMPARE(dialogs->shown.back().box.icon, Icon::Error);
        QCOMPARE(dialogs->shown.back().box.text,
                 defaultErrorText(formatted(msg::kCountryFileTooLarge, 16, shownPath(large).c_str())));
        QVERIFY(!QFile::exists(QDir(ownFolder()).filePath(QStringLiteral("cty.dat"))));
        dialogs->shown.pop_back();

        // A newer file that places SP in zone 29.
        QByteArray newer(kSmallCountryFile);
        newer.replace("Poland:                   15:  28:", "Poland:                   15:  29:");
        const QString good = folder.filePath(QStringLiteral("newer.dat"));
        test::writeFile(good, newer);
        dialogs->openPaths.push_back(good);
        QTest::mouseClick(panel().ButtonCountryFile, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t{2});
        QCOMPARE(dialogs->shown.back().box.icon, Icon::Information);
        QCOMPARE(test::fileBytes(QDir(ownFolder()).filePath(QStringLiteral("cty.dat"))), newer);
        QCOMPARE(panel().score().ownLocation()->ituZone, 29);
    }
};

ZELVIK_WINDOW_TEST(ScorePanelTest)
#include "ScorePanelTest.moc"
