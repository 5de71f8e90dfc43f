#include "ContestLog.h"
#include "Messages.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "RadioPanel.h"
#include "RigSettingsDialog.h"
#include "RigTestSupport.h"
#include "RigTexts.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "WindowTexts.h"

#include "HamlibRadio.h"
#include "RadioTuning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zelvik;

namespace {
constexpr int kDummy = 1;
constexpr int kIc7300 = 3073;
constexpr int kFastPolls = 20;

// The frequency and mode columns of the log's last line.
QString lastLineStart(const ContestLog& log) {
    return log.LogLines.empty() ? QString() : QString::fromLatin1(log.LogLines.back().substr(0, 14));
}

// The status line of a radio on this frequency (kHz, with its tenth) and mode.
QString shownRadio(const char* kilohertz, const char* mode) {
    return QString::fromUtf8(msg::readable::kRadioStatus) + QLatin1String(kilohertz) +
           QString::fromUtf8(msg::readable::kRadioKilohertz) + QLatin1String(mode);
}

QStringList visibleModels(const QListWidget* list) {
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden())
            shown << list->item(row)->text();
    return shown;
}
// A radio that refuses to be set and reports the frequency the test puts in, in CW.
class SteerableRadio : public test::HangingRadio {
public:
    SteerableRadio(std::shared_ptr<Gate> gate, std::shared_ptr<std::atomic<std::int64_t>> hz)
        : HangingRadio(std::move(gate)), m_hz(std::move(hz)) {}
    std::optional<RadioReading> read(QString& error) override {
        HangingRadio::read(error);
        return RadioReading{m_hz->load(), "CW"};
    }

private:
    std::shared_ptr<std::atomic<std::int64_t>> m_hz;
};
} // namespace

Q_DECLARE_METATYPE(zelvik::RigSettings)

class RadioWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        setUpApplication();
    }
    void init() { QFile::remove(ProgramSettings().fileName()); }
    void cleanup() {
        m_readings.reset();
        test::stopProgram(dialogs, program);
    }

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
        QVERIFY(startBesideDaemon(daemon));
        TForm1& f = *program->Form1;
        dialogs->rigAnswers.push_back(daemon.settings());
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QCOMPARE(dialogs->rigRequests.size(), std::size_t(1));
        QVERIFY(!dialogs->rigRequests[0].enabled);
        QCOMPARE(ProgramSettings().load().rig, daemon.settings());

        QTRY_VERIFY(daemon.rigctl({"F", "14025000", "M", "CW", "0"}));
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("20M"));
        QTRY_COMPARE(f.ComboBox2->currentText(), QStringLiteral("CW"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));
        QCOMPARE(f.Edit7->text(), QStringLiteral("599"));
        QCOMPARE(status(), shownRadio("14025,0", "CW"));
        logQso("DL1ABC");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO: 14025 CW "));

        QVERIFY(daemon.rigctl({"F", "7150000", "M", "LSB", "0"}));
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        QTRY_COMPARE(f.ComboBox2->currentText(), QStringLiteral("SSB"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));

        QVERIFY(daemon.rigctl({"F", "18100000"}));
        QTRY_COMPARE(status(), shownRadio("18100,0", "LSB") + fromWindows1250(msg::kRadioOutsideBands));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        logQso("OK2XYZ");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO:  7000 PH "));

        daemon.stop();
        QTRY_COMPARE(status(), fromWindows1250(msg::kRadioNotAnswering));
        QVERIFY(!program->radio->LabelRadio->toolTip().isEmpty()); // Hamlib's reason
        QVERIFY(dialogs->shown.empty());
        logQso("G4AAA");
        QCOMPARE(program->log.LogLines.size(), std::size_t(3));
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO:  7000 PH "));

        QVERIFY(daemon.start());
        QTRY_VERIFY(daemon.rigctl({"F", "21050000", "M", "CW", "0"}));
        QTRY_COMPARE(status(), shownRadio("21050,0", "CW"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("15M"));
        logQso("HA3KKK");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO: 21050 CW "));
        QVERIFY(dialogs->shown.empty());
    }

    // Alt+B and Alt+M tune the radio, and Enter right after them logs what the radio has afterwards, never
    // a band or mode that the next reading would take back; a report typed after the radio took the mode
    // stays through the readings that only confirm it.
    void bandAndModeKeysTuneTheRadio() {
        test::Rigctld daemon;
        QVERIFY(startBesideDaemon(daemon));
        TForm1& f = *program->Form1;
        QTRY_VERIFY(daemon.rigctl({"F", "14025000", "M", "CW", "0"}));
        dialogs->rigAnswers.push_back(daemon.settings());
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QTRY_COMPARE(status(), shownRadio("14025,0", "CW"));

        const Qt::Key keys[] = {Qt::Key_B, Qt::Key_M, Qt::Key_B, Qt::Key_B, Qt::Key_M};
        for (int round = 0; round < 50; ++round) {
            const QString call = QStringLiteral("SP%1ABC").arg(round);
            f.Edit4->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(f.Edit4, call);
            QTest::keyClick(f.Edit4, keys[round % std::size(keys)], Qt::AltModifier);
            if (round % 3 == 0)
                QTest::keyClick(f.Edit4, Qt::Key_M, Qt::AltModifier);
            // Every other round lets readings in between, among them readings taken before the radio
            // was asked, which must not put the old band or mode back.
            if (round % 2 == 1) {
                const int reads = readingsSeen();
                QTRY_VERIFY(readingsSeen() >= reads + 3);
            }
            QTest::keyClick(f.Edit4, Qt::Key_Return);
            QTest::keyClick(f.Edit6, Qt::Key_Return);
            QCOMPARE(program->log.LogLines.size(), std::size_t(round + 1));
            const QString logged = QString::fromLatin1(program->log.LogLines.back().substr(0, 14));
            // The radio as rigctl reads it back once it has carried out the request, in the line's terms.
            QString radio;
            QTRY_COMPARE_WITH_TIMEOUT(radio = lineStartOf(daemon), logged, 5000);
            // The entry follows the radio, and shows the band logged.
            const auto band = bandIndexOfCode(program->log.LogLines.back().substr(5, 2));
            QVERIFY(band.has_value());
            QTRY_COMPARE(f.ComboBox1->currentText(), QString::fromLatin1(kBands[std::size_t(*band)].name));
        }

        // A typed report is not reset by readings that confirm the mode.
        QTest::keyClick(f.Edit4, Qt::Key_M, Qt::AltModifier);
        const QString mode = f.ComboBox2->currentText();
        QTRY_VERIFY(status().endsWith(mode == QStringLiteral("SSB") ? QStringLiteral("SB") : mode));
        test::retype(f.Edit5, QStringLiteral("57"));
        const int reads = readingsSeen();
        QTRY_VERIFY(readingsSeen() > reads + 5);
        QCOMPARE(f.Edit5->text(), QStringLiteral("57"));
        QCOMPARE(QString::fromStdString(program->log.Entry.RstSent), QStringLiteral("57"));
    }

    // The band list asks the radio as Alt+B does; a radio that refuses leaves the operator's band, says
    // so, and is followed again once it moves by itself.
    void aRefusingRadioLeavesTheChoice() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        gate->release();
        auto reading = std::make_shared<std::atomic<std::int64_t>>(14'025'000);
        QVERIFY(startWithRadio(
            [gate, reading](const RigSettings&) { return std::make_unique<SteerableRadio>(gate, reading); }));
        TForm1& f = *program->Form1;
        QTRY_COMPARE(status(), shownRadio("14025,0", "CW"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("20M"));

        f.ComboBox1->setFocus();
        QTest::keyClick(f.ComboBox1, Qt::Key_Down);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("15M"));
        QTRY_COMPARE(status(), shownRadio("14025,0", "CW") + fromWindows1250(msg::kRadioRefused));
        QCOMPARE(program->radio->LabelRadio->toolTip(), rigtext::kCannotBeSet);
        const int reads = gate->reads;
        QTRY_VERIFY(gate->reads > reads + 5);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("15M"));
        logQso("DL1ABC");
        QCOMPARE(lastLineStart(program->log), QStringLiteral("QSO: 21000 CW "));

        // The band shown picked again from the list asks the radio again.
        program->radio->LabelRadio->setToolTip(QString());
        emit f.ComboBox1->activated(f.ComboBox1->currentIndex()); // as a click on it in the open list
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("15M"));
        QTRY_COMPARE(program->radio->LabelRadio->toolTip(), rigtext::kCannotBeSet);

        reading->store(7'025'000);
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        QCOMPARE(status(), shownRadio("7025,0", "CW"));
        QVERIFY(program->radio->LabelRadio->toolTip().isEmpty());
    }

    // Outside the bands or in a mode the list lacks, the warning beside the lists says so until the radio
    // is back; data modes count as SSB and narrow FM as FM.
    void warningsBesideTheLists() {
        test::Rigctld daemon;
        QVERIFY(startBesideDaemon(daemon));
        TForm1& f = *program->Form1;
        QLabel* warning = program->radio->LabelRadioWarning;
        QTRY_VERIFY(daemon.rigctl({"F", "14025000", "M", "FM", "0"}));
        dialogs->rigAnswers.push_back(daemon.settings());
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QTRY_COMPARE(f.ComboBox2->currentText(), QStringLiteral("FM"));
        QVERIFY(warning->text().isEmpty());

        const struct {
            const char* hz;
            const char* mode;
            const char* band;
            const char* shownMode;
            const char* warning;
            const char* line;
        } steps[] = {
            {"14080000", "RTTY", "20M", "FM", msg::kRadioOtherModeWarning, "QSO: 14080 FM "},
            {"1799500", "LSB", "20M", "SSB", msg::kRadioOutsideWarning, "QSO: 14000 PH "},
            {"1800000", "PKTLSB", "160M", "SSB", "", "QSO:  1800 PH "},
            {"145500000", "FMN", "2M", "FM", "", "QSO:144000 FM "},
            {"18100000", "AM", "2M", "FM", msg::kRadioOutsideAndOtherWarning, "QSO:144000 FM "},
        };
        for (const auto& step : steps) {
            QVERIFY(daemon.rigctl({"F", step.hz, "M", step.mode, "0"}));
            // rigctl sets the frequency and then the mode: wait for a reading of both.
            const RadioReading radio{QByteArray(step.hz).toLongLong(), step.mode};
            QTRY_COMPARE(wholeStatus(), QString::fromLatin1(radioStatusText(radio).c_str()));
            QCOMPARE(warning->text(), fromWindows1250(step.warning));
            QCOMPARE(f.ComboBox1->currentText(), QString::fromLatin1(step.band));
            QCOMPARE(f.ComboBox2->currentText(), QString::fromLatin1(step.shownMode));
            logQso("DL1ABC");
            QCOMPARE(lastLineStart(program->log), QString::fromLatin1(step.line));
        }
        dialogs->rigAnswers.push_back(RigSettings{});
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QVERIFY(warning->text().isEmpty());
    }

    // The operator types on while the radio's line hangs in its opening.
    void typingGoesOnWhileTheRadioHangs() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        QVERIFY(startWithRadio(
            [gate](const RigSettings&) { return std::make_unique<test::HangingRadio>(gate); }));
        TForm1& f = *program->Form1;
        QTRY_VERIFY(gate->entered);

        QTest::keyClicks(f.Edit4, "sp1abc");
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(f.Edit4->text(), QStringLiteral("SP1ABC"));
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("80M"));
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        QCOMPARE(status(), fromWindows1250(msg::kRadioNotAnswering));
        QCOMPARE(gate->reads.load(), 0);

        // The program ends at once all the same.
        QElapsedTimer clock;
        clock.start();
        test::stopProgram(dialogs, program);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(gate->reads.load(), 0);
        gate->release();
        QTRY_VERIFY(gate->closes > 0);
    }

    // Released, the radio is read and followed.
    void aRadioThatHangedIsFollowedWhenItAnswers() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        QVERIFY(startWithRadio(
            [gate](const RigSettings&) { return std::make_unique<test::HangingRadio>(gate); }));
        QTRY_VERIFY(gate->entered);
        gate->release();
        QTRY_COMPARE(status(), shownRadio("14025,0", "CW"));
        QCOMPARE(program->Form1->ComboBox1->currentText(), QStringLiteral("20M"));
    }

    // Turned on once, the radio is followed from the next start on; turned off, it is let go.
    void settingsLastToTheNextRun() {
        ProgramSettings().change([](ProgramOptions& options) {
            options.rig = RigSettings{true, kDummy, {}, 0};
        });
        QVERIFY(test::startProgram(dialogs, program));
        TForm1& f = *program->Form1;
        QTRY_COMPARE(status(), shownRadio("145000,0", "FM"));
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

        // Blanks, hyphens and case do not matter.
        for (const char* search : {"ic7300", "IC-7300", "ic 7300", "Ic-73 00", "7300"}) {
            QTest::keyClick(dialog.EditSearch, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog.EditSearch, search);
            QVERIFY2(visibleModels(dialog.ListModels).contains(QStringLiteral("Icom IC-7300 (3073)")),
                     search);
            QVERIFY2(!visibleModels(dialog.ListModels).contains(QStringLiteral("Icom IC-7610 (3078)")),
                     search);
        }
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

    // Test and OK with every kind of setting: a model that is not in the list never gets past the dialog,
    // whatever the settings held; a known model is tried and, working or not, can be kept.
    void dialogTestAndOkWithEverySetting_data() {
        QTest::addColumn<RigSettings>("given");
        QTest::addColumn<QString>("tested");
        QTest::addColumn<bool>("kept");
        const QString chooseModel = uitext::kRigChooseModel;
        const QString refused = uitext::kRigNoAnswer + rigtext::kConnectionRefused;
        const QString noAnswer = uitext::kRigNoAnswer;
        const QString daemon = test::Rigctld().address();
        QTest::newRow("model 0") << RigSettings{true, 0, daemon, 0} << chooseModel << false;
        QTest::newRow("negative") << RigSettings{true, -5, daemon, 0} << chooseModel << false;
        QTest::newRow("unknown in the back ends' range")
            << RigSettings{true, 3090, daemon, 0} << chooseModel << false;
        QTest::newRow("unknown far out") << RigSettings{true, 999'999, daemon, 0} << chooseModel << false;
        QTest::newRow("bad host:port")
            << RigSettings{true, 2, QStringLiteral("localhost:abc"), 0} << noAnswer << true;
        QTest::newRow("no daemon") << RigSettings{true, 2, daemon, 0} << refused << true;
        QTest::newRow("no such serial port")
            << RigSettings{true, kIc7300, QStringLiteral("/dev/ttyNONE"), 19200}
            << uitext::kRigNoAnswer + rigtext::kNoSuchPort << true;
        QTest::newRow("empty port, speed 0") << RigSettings{true, kIc7300, QString(), 0} << noAnswer << true;
        QTest::newRow("dummy") << RigSettings{true, kDummy, QString(), 0}
                               << uitext::kRigAnswers + shownRadio("145000,0", "FM") << true;
    }
    void dialogTestAndOkWithEverySetting() {
        QFETCH(RigSettings, given);
        QFETCH(QString, tested);
        QFETCH(bool, kept);
        RigSettingsDialog dialog(given, makeHamlibRadio);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.ButtonTest, Qt::LeftButton);
        // Hamlib tries a serial port a few times before it gives up.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.ButtonTest->isEnabled(), 30000);
        const QString shown = dialog.LabelTest->text();
        if (tested.endsWith(QLatin1Char(' ')))
            QVERIFY2(shown.startsWith(tested) && shown.size() > tested.size(), qPrintable(shown));
        else
            QCOMPARE(shown, tested);

        dialog.LabelTest->clear();
        QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
        QCOMPARE(dialog.isVisible(), !kept);
        QCOMPARE(dialog.result() == QDialog::Accepted, kept);
        if (!kept) {
            QCOMPARE(dialog.LabelTest->text(), tested);
            // Off, the same settings are kept: nothing of them reaches Hamlib.
            QTest::mouseClick(dialog.CheckBoxRig, Qt::LeftButton);
            QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.settings().enabled);
        } else {
            QCOMPARE(dialog.settings(), given);
        }
    }

    // Opening the dialog again loads no back end again (the sanitizer build sees each reload as leaked
    // objects), and its list is the same each time.
    void dialogOpensManyTimes() {
        int count = -1;
        for (int i = 0; i < 4; ++i) {
            RigSettingsDialog dialog(RigSettings{}, makeHamlibRadio);
            QVERIFY(dialog.ListModels->count() > 100);
            QVERIFY(count < 0 || dialog.ListModels->count() == count);
            count = dialog.ListModels->count();
        }
    }

    // The dialog's test against a radio that hangs: OK closes the dialog at once, and typing goes on.
    void okWhileTheTestHangs() {
        auto gate = std::make_shared<test::HangingRadio::Gate>();
        auto dialog =
            std::make_unique<RigSettingsDialog>(RigSettings{true, kDummy, {}, 0}, [gate](const RigSettings&) {
                return std::make_unique<test::HangingRadio>(gate);
            });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::mouseClick(dialog->ButtonTest, Qt::LeftButton);
        QTRY_VERIFY(gate->entered);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        dialog.reset();
        QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(gate->reads.load(), 0);
        gate->release();
        QTRY_VERIFY(gate->closes > 0);
    }

private:
    QString status() const { return program->radio->LabelRadio->text(); }
    // The status as the program wrote it: a text cut short with an ellipsis is whole in the tool tip.
    QString wholeStatus() const {
        const QLabel* label = program->radio->LabelRadio;
        return label->text().endsWith(QChar(0x2026)) ? label->toolTip().section(QLatin1Char('\n'), 0, 0)
                                                     : label->text();
    }

    // A rigctld of the test's own and the program with its header accepted, reading the radio fast once
    // rig control is turned on.
    bool startBesideDaemon(test::Rigctld& daemon) {
        if (!daemon.start() || !test::startProgram(dialogs, program))
            return false;
        test::acceptHeader(*program, "SP9XYZ");
        program->radio->control().setPollInterval(kFastPolls);
        return true;
    }

    // The program with the given radio in place of Hamlib's and the header accepted; rig control is
    // turned on in its dialog.
    bool startWithRadio(RadioFactory radios) {
        dialogs = std::make_unique<test::ScriptedDialogs>();
        program = std::make_unique<Program>(*dialogs, std::move(radios));
        program->Form1->show();
        if (!QTest::qWaitForWindowActive(program->Form1))
            return false;
        test::acceptHeader(*program, "SP9XYZ");
        program->radio->control().setPollInterval(kFastPolls);
        dialogs->rigAnswers.push_back(RigSettings{true, kDummy, {}, 0});
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        return true;
    }

    // Readings that reached the window so far (equal ones too), from the control's own signal.
    int readingsSeen() {
        if (!m_readings) {
            m_readings =
                std::make_unique<QSignalSpy>(&program->radio->control(), &RigControl::readingArrived);
        }
        return int(m_readings->count());
    }

    // Columns 1-14 of a QSO line logged with the radio as rigctl reads it back now.
    static QString lineStartOf(const test::Rigctld& daemon) {
        const QStringList answer = daemon.query({"f", "m"}).value_or(QStringList());
        if (answer.size() < 2)
            return {};
        const RadioReading reading{answer[0].toLongLong(), answer[1].toStdString()};
        const auto band = bandIndexOfFrequency(reading.frequencyHz);
        const auto mode = modeIndexOfRadioMode(reading.mode);
        if (!band || !mode)
            return {};
        return QStringLiteral("QSO:") + QString::fromStdString(frequencyColumns(*band, reading.frequencyHz)) +
               QString::fromLatin1(kModes[std::size_t(*mode)].lineText);
    }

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
    std::unique_ptr<QSignalSpy> m_readings;
};

ZELVIK_WINDOW_TEST(RadioWindowTest)
#include "RadioWindowTest.moc"
