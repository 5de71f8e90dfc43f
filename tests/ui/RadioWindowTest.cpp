#include "ContestLog.h"
#include "Program.h"
#include "RadioPanel.h"
#include "RigSettingsDialog.h"
#include "RigTestSupport.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "WindowTestSupport.h"

#include "HamlibRadio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zelvik;
using test::utf8;

namespace {
constexpr int kDummy = 1;
constexpr int kIc7300 = 3073;
constexpr int kFastPolls = 20;

// The frequency and mode columns of the log's last line.
QString lastLineStart(const ContestLog& log) {
    return log.LogLines.empty() ? QString() : QString::fromLatin1(log.LogLines.back().substr(0, 14));
}

QStringList visibleModels(const QListWidget* list) {
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden())
            shown << list->item(row)->text();
    return shown;
}
} // namespace

class RadioWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        setUpApplication();
    }
    void init() { QSettings(QStringLiteral("Zelvik"), QStringLiteral("Zelvik")).clear(); }
    void cleanup() { test::stopProgram(dialogs, program); }

    // Nothing of the radio runs unless the operator turns it on: the line keeps the band's fixed text.
    void offByDefault() {
        QVERIFY(test::startProgram(dialogs, program));
        test::acceptHeader(*program, "SP9XYZ");
        QVERIFY(!program->radio->settings().enabled);
        QVERIFY(!program->radio->control().running());
        QVERIFY(program->radio->LabelRadio->text().isEmpty());
        logQso("DL1ABC");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO:  1800 PH "));
    }

    // The whole way from a rigctld on the loopback: the dial sets band, mode and reports and the line's
    // frequency; the daemon's end shows, logging goes on, and its return is noticed.
    void followsRigctld() {
        test::Rigctld daemon;
        QVERIFY(daemon.start());
        QVERIFY(test::startProgram(dialogs, program));
        test::acceptHeader(*program, "SP9XYZ");
        TForm1& f = *program->Form1;
        program->radio->control().setPollInterval(kFastPolls);
        dialogs->rigAnswers.push_back(daemon.settings());
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QCOMPARE(dialogs->rigRequests.size(), std::size_t(1));
        QVERIFY(!dialogs->rigRequests[0].enabled);
        QCOMPARE(
            loadRigSettings(*std::make_unique<QSettings>(QStringLiteral("Zelvik"), QStringLiteral("Zelvik"))),
            daemon.settings());

        QTRY_VERIFY(daemon.rigctl({"F", "14025000", "M", "CW", "0"}));
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("20M"));
        QTRY_COMPARE(f.ComboBox2->currentText(), QStringLiteral("CW"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));
        QCOMPARE(f.Edit7->text(), QStringLiteral("599"));
        QCOMPARE(status(), QStringLiteral("Radio: 14025,0 kHz CW"));
        logQso("DL1ABC");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO: 14025 CW "));

        QVERIFY(daemon.rigctl({"F", "7150000", "M", "LSB", "0"}));
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        QTRY_COMPARE(f.ComboBox2->currentText(), QStringLiteral("SSB"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));

        QVERIFY(daemon.rigctl({"F", "18100000"}));
        QTRY_COMPARE(status(), utf8("Radio: 18100,0 kHz LSB, poza pasmami"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        logQso("OK2XYZ");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO:  7000 PH "));

        daemon.stop();
        QTRY_COMPARE(status(), utf8("brak połączenia z radiem"));
        QVERIFY(!program->radio->LabelRadio->toolTip().isEmpty()); // Hamlib's reason
        QVERIFY(dialogs->shown.empty());
        logQso("G4AAA");
        QCOMPARE(program->log.LogLines.size(), std::size_t(3));
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO:  7000 PH "));

        QVERIFY(daemon.start());
        QTRY_VERIFY(daemon.rigctl({"F", "21050000", "M", "CW", "0"}));
        QTRY_COMPARE(status(), QStringLiteral("Radio: 21050,0 kHz CW"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("15M"));
        logQso("HA3KKK");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO: 21050 CW "));
        QVERIFY(dialogs->shown.empty());
    }

    // The operator types on while the radio's line hangs in its opening.
    void typingGoesOnWhileTheRadioHangs() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        dialogs = std::make_unique<test::ScriptedDialogs>();
        program = std::make_unique<Program>(
            *dialogs, [gate](const RigSettings&) { return std::make_unique<test::HangingRadio>(gate); });
        program->Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(program->Form1));
        test::acceptHeader(*program, "SP9XYZ");
        TForm1& f = *program->Form1;
        dialogs->rigAnswers.push_back(RigSettings{true, kDummy, {}, 0});
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QTRY_VERIFY(gate->entered);

        QTest::keyClicks(f.Edit4, "sp1abc");
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(f.Edit4->text(), QStringLiteral("SP1ABC"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("80M"));
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        QCOMPARE(status(), utf8("brak połączenia z radiem"));
        QCOMPARE(gate->reads.load(), 0);

        gate->release();
        QTRY_COMPARE(status(), QStringLiteral("Radio: 14025,0 kHz CW"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("20M"));
    }

    // Turned on once, the radio is followed from the next start on; turned off, it is let go.
    void settingsLastToTheNextRun() {
        {
            QSettings settings(QStringLiteral("Zelvik"), QStringLiteral("Zelvik"));
            saveRigSettings(settings, RigSettings{true, kDummy, {}, 0});
        }
        QVERIFY(test::startProgram(dialogs, program));
        TForm1& f = *program->Form1;
        QTRY_COMPARE(status(), QStringLiteral("Radio: 145000,0 kHz FM"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("2M"));
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("FM"));
        QCOMPARE(program->log.Entry.RadioFrequency, 145'000'000);
        // A new log starts on 160M; the radio puts its own band back at once.
        QTest::mouseClick(f.Button8, Qt::LeftButton);
        QCOMPARE(program->log.Entry.BandIndex, 0);
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("2M"));

        dialogs->rigAnswers.push_back(RigSettings{false, kDummy, {}, 0});
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QVERIFY(!program->radio->control().running());
        QVERIFY(status().isEmpty());
        QCOMPARE(program->log.Entry.RadioFrequency, 0);
    }

    void dialogFindsModelsByMakerAndModel() {
        RigSettingsDialog dialog(RigSettings{}, makeHamlibRadio);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.CheckBoxRig->isChecked());

        QTest::keyClicks(dialog.EditSearch, "icom 7300");
        QCOMPARE(visibleModels(dialog.ListModels), QStringList{QStringLiteral("Icom IC-7300 (3073)")});
        QTest::keyClick(dialog.EditSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.EditSearch, "DUMMY");
        QVERIFY(visibleModels(dialog.ListModels).contains(QStringLiteral("Hamlib Dummy (1)")));
        QVERIFY(!visibleModels(dialog.ListModels).contains(QStringLiteral("Icom IC-7300 (3073)")));

        QTest::keyClick(dialog.EditSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.EditSearch, "7300");
        QListWidgetItem* ic7300 =
            dialog.ListModels->findItems(QStringLiteral("Icom IC-7300 (3073)"), Qt::MatchExactly)[0];
        const QRect place = dialog.ListModels->visualItemRect(ic7300);
        QTest::mouseClick(dialog.ListModels->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseClick(dialog.CheckBoxRig, Qt::LeftButton);
        dialog.ComboPort->setFocus();
        dialog.ComboPort->lineEdit()->selectAll();
        QTest::keyClicks(dialog.ComboPort, "/dev/ttyUSB1");
        dialog.ComboSpeed->setCurrentIndex(dialog.ComboSpeed->findText(QStringLiteral("19200")));
        QCOMPARE(dialog.settings(), (RigSettings{true, kIc7300, QStringLiteral("/dev/ttyUSB1"), 19200}));
    }

    void dialogTestReadsTheRadioOrSaysWhy_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("withReason");
        QTest::newRow("dummy") << kDummy << QString() << utf8("Radio odpowiada. Radio: 145000,0 kHz FM")
                               << false;
        QTest::newRow("no daemon") << 2 << test::Rigctld().address() << utf8("Radio nie odpowiada: ") << true;
    }
    void dialogTestReadsTheRadioOrSaysWhy() {
        QFETCH(int, model);
        QFETCH(QString, port);
        QFETCH(QString, result);
        QFETCH(bool, withReason);
        RigSettingsDialog dialog(RigSettings{false, model, port, 0}, makeHamlibRadio);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.ButtonTest, Qt::LeftButton);
        QTRY_VERIFY(dialog.ButtonTest->isEnabled());
        const QString shown = dialog.LabelTest->text();
        if (withReason)
            QVERIFY2(shown.startsWith(result) && shown.size() > result.size(), qPrintable(shown));
        else
            QCOMPARE(shown, result);
    }

private:
    QString status() const { return program->radio->LabelRadio->text(); }

    void logQso(const char* call) {
        TForm1& f = *program->Form1;
        f.Edit4->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f.Edit4, call);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
    }

    QTemporaryDir settingsFolder;
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
};

QTEST_MAIN(RadioWindowTest)
#include "RadioWindowTest.moc"
