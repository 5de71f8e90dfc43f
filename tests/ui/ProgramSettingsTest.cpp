/*
 * Tests how the options are kept, first in the settings file alone and then in a running program.
 * The file tests put bytes or values on disk and compare what a new ProgramSettings loads with a
 * whole ProgramOptions; the window tests start a Program, click its boxes or change its settings,
 * and compare the options in memory, the widgets and the file. They all share one temporary
 * folder, which initTestCase must set as the QSettings path before a settings object is made. init
 * then removes the file and clears the former store before a test or data row, and cleanup stops
 * the program after it.
 */
#include "ProgramSettings.h"
#include "ScorePanel.h"
#include "ScoreWindow.h"
#include "Settings.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvik;

namespace {

// The store where the radio's settings were kept before: Zelvik.conf beside the options' file.
QSettings formerStore() {
    // The temporary writes its pending changes when it is destroyed, so a one-line
    // formerStore().setValue(...) is on disk by the end of the statement.
    return QSettings(QStringLiteral("Zelvik"), QStringLiteral("Zelvik"));
}
} // namespace

// Lets ProgramOptions be a test data column. It has to stand outside the namespaces and before the
// first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(zelvik::ProgramOptions)

namespace QTest {
// Used by QCOMPARE to print both sides when they differ. QTest frees the text with delete[], hence
// the qstrdup copy. A new option should be added here too, or two options that differ just in it
// would print alike.
template <> char* toString(const zelvik::ProgramOptions& o) {
    return qstrdup(qPrintable(QStringLiteral("live %1, rig %2 model %3 port \"%4\" speed %5, score %6 zone "
                                             "%7 for \"%8\", partial %9 zone fill %10")
                                  .arg(o.liveUtcTime)
                                  .arg(o.rig.enabled)
                                  .arg(o.rig.model)
                                  .arg(o.rig.port)
                                  .arg(o.rig.speed)
                                  .arg(o.scoreShown)
                                  .arg(o.ownItuZone.zone)
                                  .arg(QString::fromStdString(o.ownItuZone.call))
                                  .arg(o.checkPartial)
                                  .arg(o.zoneFill)));
}
} // namespace QTest

// QTest runs the private slots as tests, so the helpers stay above that section; moved into it,
// one without parameters would run as a test itself.
class ProgramSettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Declared before the program, which is built on these dialogs: members are destroyed in
    // reverse order, so the program goes first.
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;

    ScorePanel& scorePanel() const {
        // Found by object name among the children of Form1, so the program must be running and the
        // panel must keep that name.
        return *program->Form1->findChild<ScorePanel*>(QStringLiteral("ScorePanel"));
    }
    // On the box itself: its caption is shorter than its width.
    static void clickBox(QCheckBox* box) {
        // With no position given, mouseClick aims at the middle of the widget, which can lie past
        // the caption, where the click would not toggle the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // The live time in the main window, then the score in the score window.
    void turnOnInTwoWindows() {
        clickBox(program->Form1->Aids.liveTime);
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        // A failed QVERIFY returns from this helper alone: the calling test is marked as failed
        // but goes on.
        QVERIFY(scorePanel().window()->isVisible());
        clickBox(scorePanel().window()->CheckScoreShown);
    }
    // The other options keep their defaults, so a comparison with this also shows that nothing
    // else was switched on.
    ProgramOptions bothOn() const {
        ProgramOptions options;
        options.liveUtcTime = true;
        options.scoreShown = true;
        return options;
    }

private slots:
    void initTestCase() {
        setUpApplication();
        QVERIFY(folder.isValid());
        // Both formats are redirected because the one file is INI and the former store is native.
        // Without this, init would delete the settings of whoever runs the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    void init() {
        // This removes a file but not a folder, so a test that puts a folder under this name has
        // to remove it itself.
        QFile::remove(ProgramSettings().fileName());
        formerStore().clear();
    }
    // Also runs after tests that started no program or have already stopped it, so stopProgram
    // must accept that.
    void cleanup() { test::stopProgram(dialogs, program); }

    void oneFileInTheUsersFolder() {
        QCOMPARE(ProgramSettings().fileName(), folder.filePath(QStringLiteral("Zelvik/Zelvik.ini")));
        // Taking over empties the former store; were the two the same file, the settings just
        // moved would be lost.
        QVERIFY(ProgramSettings().fileName() != formerStore().fileName());
    }

    void everyOptionIsOffWithoutAFile() {
        const ProgramOptions options = ProgramSettings().load();
        QVERIFY(!options.liveUtcTime);
        QVERIFY(!options.rig.enabled);
        // Equality with the defaults would still hold if a default were turned on, which is why
        // two flags are checked by themselves above.
        QCOMPARE(options, ProgramOptions{});
    }

    void everyOptionComesBack() {
        // The values differ from the defaults, so an option that is not saved or not read back
        // shows up in the comparison.
        ProgramOptions options{
            true, RigSettings{true, 3073, QStringLiteral("/dev/ttyUSB0"), 19200}, true, {28, "SP9XYZ"}};
        options.checkPartial = true;
        options.zoneFill = true;
        ProgramSettings().save(options);
        QCOMPARE(ProgramSettings().load(), options);
        // One option changed keeps the others.
        ProgramSettings().change([](ProgramOptions& o) { o.liveUtcTime = false; });
        ProgramOptions expected = options;
        expected.liveUtcTime = false;
        QCOMPARE(ProgramSettings().load(), expected);
    }

    // What a damaged or hand-edited file can hold gives a sound value, never a failure.
    void damagedFilesGiveSoundValues_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ProgramOptions>("expected");
        const auto rig = [](bool enabled, int model, const char* port, int speed) {
            return ProgramOptions{false, RigSettings{enabled, model, QString::fromLatin1(port), speed}};
        };
        QTest::newRow("empty") << QByteArray() << ProgramOptions{};
        // Values are judged one by one: the bad model and speed become 0 while enabled stays true.
        QTest::newRow("not numbers") << QByteArray("[rig]\nenabled=true\nmodel=abc\nspeed=fast\n")
                                     << rig(true, 0, "", 0);
        // Both numbers lie outside a 32-bit int; the result is 0, neither wrapped nor cut to the
        // nearest limit.
        QTest::newRow("numbers past int")
            << QByteArray("[rig]\nmodel=99999999999999\nspeed=-99999999999\n") << rig(false, 0, "", 0);
        QTest::newRow("blank around a number") << QByteArray("[rig]\nmodel= 1 \n") << rig(false, 1, "", 0);
        // Without [rig] above them the keys do not belong to that section, so they are ignored.
        QTest::newRow("no section header") << QByteArray("model=1\nenabled=true\n") << ProgramOptions{};
        // A shortened number cannot be told from a whole one, so 30 is taken as it stands.
        QTest::newRow("cut in a line") << QByteArray("[rig]\nenabled=true\nmodel=30") << rig(true, 30, "", 0);
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end and repeat the "empty" row. The 12 counts the 11 bytes written and the
        // literal's closing zero.
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[\x01=\n\n==\x80", 12) << ProgramOptions{};
        const auto score = [](bool shown, int zone, std::string call = {}) {
            return ProgramOptions{false, {}, shown, {zone, std::move(call)}};
        };
        QTest::newRow("own zone in range") << QByteArray("[score]\nshown=true\nownItuZone=90\n") << score(true, 90);
        QTest::newRow("own zone 0") << QByteArray("[score]\nownItuZone=0\n") << score(false, 0);
        QTest::newRow("own zone past 90") << QByteArray("[score]\nownItuZone=91\n") << score(false, 0);
        QTest::newRow("own zone below 1") << QByteArray("[score]\nownItuZone=-28\n") << score(false, 0);
        // The whole text has to be a number: 28a gives 0, not 28.
        QTest::newRow("own zone not a number") << QByteArray("[score]\nownItuZone=28a\n") << score(false, 0);
        QTest::newRow("own zone with its call")
            << QByteArray("[score]\nownItuZone=8\nownItuZoneCall=W5XYZ\n") << score(false, 8, "W5XYZ");
        // The quotes keep the blanks through the INI reading, which strips unquoted ones, so the
        // trimming is left to load().
        QTest::newRow("own zone with blanks around its call")
            << QByteArray("[score]\nownItuZone=8\nownItuZoneCall=\" W5XYZ \"\n") << score(false, 8, "W5XYZ");
        // The three escaped bytes are one UTF-8 character outside Windows-1250. The whole call is
        // dropped, not just that character, and the zone 8 stays.
        QTest::newRow("own zone call Windows-1250 cannot hold")
            << QByteArray("[score]\nownItuZone=8\nownItuZoneCall=W5\xe4\xb8\xadXYZ\n") << score(false, 8);
        QTest::newRow("own zone call without a zone")
            << QByteArray("[score]\nownItuZoneCall=W5XYZ\n") << score(false, 0, "W5XYZ");
        QTest::newRow("live time off as a word")
            << QByteArray("[General]\nliveUtcTime=false\n") << ProgramOptions{};
        QTest::newRow("flags neither on nor off")
            << QByteArray("[General]\nliveUtcTime=perhaps\n[rig]\nenabled=2\n[score]\nshown=yes please\n")
            << ProgramOptions{};
        QTest::newRow("flags as a number and in capitals")
            << QByteArray("[General]\nliveUtcTime=1\n[rig]\nenabled=TRUE\n")
            << ProgramOptions{true, RigSettings{true, 0, {}, 0}, false, {}};
        const auto aids = [](bool partial, bool zone) {
            ProgramOptions options;
            options.checkPartial = partial;
            options.zoneFill = zone;
            return options;
        };
        QTest::newRow("entry aids on")
            << QByteArray("[entry]\ncheckPartial=true\nzoneFill=true\n") << aids(true, true);
        QTest::newRow("entry aids as numbers")
            << QByteArray("[entry]\ncheckPartial=1\nzoneFill=0\n") << aids(true, false);
        QTest::newRow("entry aids neither on nor off")
            << QByteArray("[entry]\ncheckPartial=yes\nzoneFill=2\n") << aids(false, false);
        QTest::newRow("entry aids in another section")
            << QByteArray("[General]\ncheckPartial=true\nzoneFill=true\n") << aids(false, false);
        // Unlike the shortened number above, "tr" is no valid flag, so it counts as off.
        QTest::newRow("entry aids cut in a line") << QByteArray("[entry]\nzoneFill=tr") << aids(false, false);
    }
    void damagedFilesGiveSoundValues() {
        QFETCH(QByteArray, bytes);
        QFETCH(ProgramOptions, expected);
        // init removes the file but not its folder; mkpath succeeds whether or not an earlier row
        // has made it.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik")));
        test::writeFile(ProgramSettings().fileName(), bytes);
        QCOMPARE(ProgramSettings().load(), expected);
    }

    // The radio's settings of an earlier run move into the one file once; the live time stays.
    void theFormerRadioSettingsAreTakenOverOnce() {
        {
            // The block ends this object's life, and so writes its values out, before load() looks
            // for them.
            QSettings former = formerStore();
            former.setValue(QStringLiteral("rig/enabled"), true);
            former.setValue(QStringLiteral("rig/model"), 1);
            former.setValue(QStringLiteral("rig/port"), QStringLiteral("localhost:4532"));
        }
        // What the live time wrote alone.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik")));
        // The file exists but holds nothing of the radio, so its mere presence must not stop the
        // take-over.
        test::writeFile(ProgramSettings().fileName(), "[General]\nliveUtcTime=true\n");

        const ProgramOptions expected{true, RigSettings{true, 1, QStringLiteral("localhost:4532"), 0}};
        QCOMPARE(ProgramSettings().load(), expected);
        QVERIFY(formerStore().allKeys().isEmpty());
        // Read past ProgramSettings, to show that load() wrote the radio's settings to the file
        // and did not merely return them.
        QCOMPARE(QSettings(ProgramSettings().fileName(), QSettings::IniFormat).value("rig/model").toInt(), 1);

        // Later changes of the one file are not overwritten from a former store written again.
        ProgramSettings().change([](ProgramOptions& o) { o.rig.enabled = false; });
        formerStore().setValue(QStringLiteral("rig/enabled"), true);
        QVERIFY(!ProgramSettings().load().rig.enabled);
    }

    // When the one file cannot be written, the former store keeps the radio's settings for the next try.
    void aFailedTakeOverKeepsTheFormerStore() {
        // A folder under the file's own name makes writing fail whatever rights the user running
        // the tests has.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik/Zelvik.ini")));
        formerStore().setValue(QStringLiteral("rig/model"), 1);
        formerStore().setValue(QStringLiteral("rig/enabled"), true);
        // The result does not matter here, just what the failed attempt leaves in the former
        // store.
        ProgramSettings().load();
        QCOMPARE(formerStore().value(QStringLiteral("rig/model")).toInt(), 1);
        // Clears the way for the second try, and for the later tests, since init cannot remove a
        // folder.
        QVERIFY(QDir(folder.filePath(QStringLiteral("Zelvik"))).rmdir(QStringLiteral("Zelvik.ini")));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(ProgramSettings().load().rig, (RigSettings{true, 1, {}, 0}));
    }

    // Options changed in two windows one after the other are both kept, in the run and in the file.
    void optionsChangedInTwoWindowsAreBothKept() {
        QVERIFY(test::startProgram(dialogs, program));
        turnOnInTwoWindows();
        QCOMPARE(program->settings.options(), bothOn());
        QCOMPARE(ProgramSettings().load(), bothOn());
        QVERIFY(program->Form1->Aids.liveTime->isChecked());
        QVERIFY(scorePanel().LabelScore->isVisible());
    }

    // An option changed through the settings, wherever that is done, reaches every window that shows it.
    void aChangedOptionReachesTheWindows() {
        QVERIFY(test::startProgram(dialogs, program));
        // The score window has to be open first: isVisible() on its label is false while the
        // window is hidden.
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        QSignalSpy updated(&program->settings, &Settings::updated);
        program->settings.change([](ProgramOptions& options) {
            options.liveUtcTime = true;
            options.scoreShown = true;
        });
        // Two options changed in one call give one signal, not two.
        QCOMPARE(updated.count(), 1);
        QVERIFY(program->Form1->Aids.liveTime->isChecked());
        QVERIFY(program->Form1->Edit2->isReadOnly());
        QVERIFY(scorePanel().LabelScore->isVisible());
        QVERIFY(scorePanel().window()->CheckScoreShown->isChecked());
        QCOMPARE(ProgramSettings().load(), bothOn());
        // A change that changes nothing is no news.
        program->settings.change([](ProgramOptions& options) { options.scoreShown = true; });
        QCOMPARE(updated.count(), 1);
    }

    // The file is read once, at start: edited by hand during the run, it is written over with the
    // program's own options at the next change.
    void theRunsOwnOptionsWinOverAFileEditedMeanwhile() {
        QVERIFY(test::startProgram(dialogs, program));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik")));
        test::writeFile(ProgramSettings().fileName(), "[score]\nshown=true\n");
        clickBox(program->Form1->Aids.liveTime);
        QVERIFY(!scorePanel().LabelScore->isVisible());
        ProgramOptions expected;
        expected.liveUtcTime = true;
        // The click saves the run's whole set of options: shown=true from the edited file is gone
        // and the live time is on.
        QCOMPARE(ProgramSettings().load(), expected);
    }

    // A file that cannot be written loses nothing of the run: the options changed hold until it ends.
    void aFileThatCannotBeWrittenKeepsTheChangesForTheRun() {
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik/Zelvik.ini")));
        QVERIFY(test::startProgram(dialogs, program));
        turnOnInTwoWindows();
        QCOMPARE(program->settings.options(), bothOn());
        QVERIFY(program->Form1->Edit2->isReadOnly());
        QVERIFY(scorePanel().LabelScore->isVisible());
        // The folder still holds the name, so nothing was saved and the checks above saw options
        // kept in memory.
        QVERIFY(QFileInfo(ProgramSettings().fileName()).isDir());
        // Stopped here and not in cleanup, so that the program also ends while its file cannot be
        // written.
        test::stopProgram(dialogs, program);
        QVERIFY(QDir(folder.filePath(QStringLiteral("Zelvik"))).rmdir(QStringLiteral("Zelvik.ini")));
    }
};

ZELVIK_WINDOW_TEST(ProgramSettingsTest)
#include "ProgramSettingsTest.moc"
