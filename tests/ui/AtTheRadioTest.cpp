#include "ContestLog.h"
#include "AllLines.h"
#include "LiveTimeBox.h"
#include "LogLineStore.h"
#include "LogListModel.h"
#include "LogListView.h"
#include "Messages.h"
#include "ProgramSettings.h"
#include "QsoEditDialog.h"
#include "QsoLineComposer.h"
#include "QtDialogs.h"
#include "RadioPanel.h"
#include "UpDown.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace zelvik;
using test::utf8;

namespace {
const QString kDupe = fromWindows1250(msg::kDupe);
const QString kWorked = fromWindows1250(msg::kWorkedBefore);
const QString kLastHour = fromWindows1250(msg::kSummaryLastHour);

// The summary line's opening: the QSOs in all, then those of the last hour.
QString summaryOpening(int all, int lastHour) {
    return fromWindows1250(msg::kSummaryQsos) + QString::number(all) + "   " + kLastHour +
           QString::number(lastHour);
}

UtcMinute at(int day, int hour, int minute) {
    return {{2024, 7, day}, hour, minute};
}
} // namespace

// The aids at the radio: live UTC time, the dupe mark, the summary line and the corrections in the list.
class AtTheRadioTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
    UtcMinute now = at(13, 12, 0);
    // The options of this test's runs, never the user's.
    QTemporaryDir configFolder;

    TForm1& form() { return *program->Form1; }
    QCheckBox* liveBox() { return form().findChild<QCheckBox*>(QStringLiteral("CheckBox2")); }
    QLabel* mark() { return form().findChild<QLabel*>(QStringLiteral("Label12")); }
    QLabel* summary() { return form().findChild<QLabel*>(QStringLiteral("Label13")); }
    void tick() { form().findChild<LiveTimeBox*>(QStringLiteral("LiveTime"))->tick(); }

    void start() { QVERIFY(test::startProgram(dialogs, program)); }

    // A QSO typed as the operator does: the call, Enter, the received exchange kept, Enter.
    void logCall(const char* call) {
        TForm1& f = form();
        QTest::keyClicks(f.Edit4, call);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
    }

    void clickRow(int row, bool twice = false) {
        LogListView* list = form().ListBox1;
        const QPoint point(10, row * list->rowHeight() + list->rowHeight() / 2);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    std::vector<std::string> lines() const { return allLines(program->log.LogLines); }

private slots:
    void initTestCase() {
        QVERIFY(configFolder.isValid());
        qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
        QVERIFY(ProgramSettings().fileName().startsWith(configFolder.path()));
        setUpApplication();
        WindowHost::utcClock = [this] { return now; };
    }
    void cleanupTestCase() { WindowHost::utcClock = nullptr; }
    void init() {
        QFile::remove(ProgramSettings().fileName());
        now = at(13, 12, 0);
        start();
    }
    void cleanup() { test::stopProgram(dialogs, program); }

    void offAtTheFirstStartWithNothingShown() {
        TForm1& f = form();
        QVERIFY(liveBox());
        QVERIFY(!liveBox()->isChecked());
        QCOMPARE(liveBox()->text(), uitext::kLiveTime);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
        QVERIFY(!f.Edit2->isReadOnly());
        QVERIFY(!f.Edit3->isReadOnly());
        QVERIFY(f.UpDown1->isEnabled());
        QCOMPARE(mark()->text(), QString());
        QCOMPARE(summary()->text(), summaryOpening(0, 0));
        // Ticks while off change nothing.
        now = at(14, 3, 7);
        tick();
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
    }

    // A contest typed with live time on: the dupe mark comes and goes with the call and the band, lines
    // are deleted and corrected and taken back, and the file holds exactly what the list shows.
    void aContestWithLiveTimeDupesAndCorrections() {
        TForm1& f = form();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        test::acceptHeader(*program, "SP9XYZ");
        // The header alone, to build the expected file from.
        const QString headerOnly = folder.filePath("header.cbr");
        dialogs->savePaths.push_back(headerOnly);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QByteArray expected = test::fileBytes(headerOnly);
        QVERIFY(expected.endsWith("END-OF-LOG:\r\n"));
        expected.chop(int(qstrlen("END-OF-LOG:\r\n")));
        dialogs->shown.clear();

        f.Edit4->setFocus();
        now = at(13, 23, 58);
        QTest::mouseClick(liveBox(), Qt::LeftButton);
        QVERIFY(liveBox()->isChecked());
        QVERIFY(f.Edit4->hasFocus());
        QCOMPARE(f.Edit2->text(), QStringLiteral("2024-07-13"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("23:58"));
        QVERIFY(f.Edit2->isReadOnly());
        QVERIFY(f.Edit3->isReadOnly());
        QVERIFY(!f.UpDown1->isEnabled());

        // Alt+B from 160 m to 80 m, then 40 m.
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        logCall("dl1abc");
        now = at(13, 23, 59);
        tick();
        QCOMPARE(f.Edit3->text(), QStringLiteral("23:59"));
        // The minute turns past midnight while the call is typed: the QSO takes the minute of the add.
        QTest::keyClicks(f.Edit4, "ok2xyz");
        now = at(14, 0, 1);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(f.Edit2->text(), QStringLiteral("2024-07-14"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("00:01"));

        // The mark follows every keystroke.
        QTest::keyClicks(f.Edit4, "dl1ab");
        QCOMPARE(mark()->text(), QString());
        QTest::keyClicks(f.Edit4, "c");
        QCOMPARE(mark()->text(), kDupe + "40M SSB");
        QCOMPARE(mark()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(mark()->text(), kWorked + "40M SSB");
        QVERIFY(mark()->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
        QTest::keyClick(f.Edit4, Qt::Key_Backspace);
        QCOMPARE(mark()->text(), QString());
        QTest::keyClicks(f.Edit4, "c");
        // Back on 40 m through the list, as the mouse does it.
        f.ComboBox1->setFocus();
        QTest::keyClick(f.ComboBox1, Qt::Key_Up);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        QCOMPARE(mark()->text(), kDupe + "40M SSB");
        // A dupe is logged all the same: no box, no beep.
        f.Edit4->setFocus();
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(form().logModel()->rowCount(), 3);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(dialogs->beeps, 0);
        QCOMPARE(mark()->text(), QString());
        now = at(14, 0, 5);
        logCall("sp2aaa");
        QCOMPARE(summary()->text(), summaryOpening(4, 4) + "   40M: 4");
        // The line keeps the room it was given, wider than the text it started with.
        QVERIFY(summary()->fontMetrics().horizontalAdvance(summary()->text()) <=
                summary()->contentsRect().width());

        const std::string dl1abc =
            "QSO:  7000 PH 2024-07-13 2358 SP9XYZ        59  28     DL1ABC        59  PZK    ";
        const std::string ok2xyz =
            "QSO:  7000 PH 2024-07-14 0001 SP9XYZ        59  28     OK2XYZ        59  PZK    ";
        const std::string dupe =
            "QSO:  7000 PH 2024-07-14 0001 SP9XYZ        59  28     DL1ABC        59  PZK    ";
        const std::string sp2aaa =
            "QSO:  7000 PH 2024-07-14 0005 SP9XYZ        59  28     SP2AAA        59  PZK    ";
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, ok2xyz, dupe, sp2aaa}));

        // Delete asks; No keeps the line, Yes removes it and the selection stays in its place.
        clickRow(2);
        QVERIFY(f.ListBox1->hasFocus());
        dialogs->answers = {Answer::No, Answer::Yes};
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        QCOMPARE(lines().size(), std::size_t(4));
        QCOMPARE(dialogs->shown.back().box.buttons, Buttons::YesNoDefaultNo);
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, ok2xyz, sp2aaa}));
        QCOMPARE(form().logModel()->rowCount(), 3);
        QCOMPARE(f.ListBox1->currentRow(), 2);
        QCOMPARE(summary()->text(), summaryOpening(3, 3) + "   40M: 3");
        // One of the two DL1ABC QSOs is left, so the call is still a dupe.
        f.Edit4->setFocus();
        QTest::keyClicks(f.Edit4, "dl1abc");
        QCOMPARE(mark()->text(), kDupe + "40M SSB");
        test::retype(f.Edit4, "ok2xyz");
        QCOMPARE(mark()->text(), kDupe + "40M SSB");

        // Enter on a line opens it with its fields; the correction takes the line's place.
        clickRow(1);
        dialogs->edits.push_back([](const QsoFields& fields) {
            QsoFields corrected = fields;
            corrected.WorkedCall = "OK2XYW";
            corrected.BandIndex = 3;
            corrected.ExchangeReceived = "15";
            return std::optional(corrected);
        });
        QTest::keyClick(f.ListBox1, Qt::Key_Return);
        QCOMPARE(dialogs->editsShown.size(), std::size_t(1));
        QCOMPARE(dialogs->editsShown[0],
                 (QsoFields{"2024-07-14", "00:01", 2, 0, "OK2XYZ", "59", "59", "28", "PZK"}));
        const std::string corrected =
            "QSO: 14000 PH 2024-07-14 0001 SP9XYZ        59  28     OK2XYW        59  15     ";
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, corrected, sp2aaa}));
        QCOMPARE(f.ListBox1->currentRow(), 1);
        QCOMPARE(f.ListBox1->model()->data(f.ListBox1->model()->index(1)).toString(),
                 QString::fromLatin1(corrected.c_str()));
        // The typed call is no longer in the log.
        QCOMPARE(mark()->text(), QString());
        QCOMPARE(summary()->text(), summaryOpening(3, 3) + "   40M: 2   20M: 1");

        // A double click opens a line too; Cancel changes nothing.
        dialogs->edits.push_back([](const QsoFields&) { return std::optional<QsoFields>(); });
        clickRow(0, true);
        QCOMPARE(dialogs->editsShown.size(), std::size_t(2));
        QCOMPARE(dialogs->editsShown[1].WorkedCall, "DL1ABC");
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, corrected, sp2aaa}));

        // Ctrl+Z takes back the correction, once.
        QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, ok2xyz, sp2aaa}));
        QCOMPARE(mark()->text(), kDupe + "40M SSB");
        QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, ok2xyz, sp2aaa}));

        // A delete taken back returns the line to its place.
        clickRow(0);
        dialogs->answers = {Answer::Yes};
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        QCOMPARE(lines(), (std::vector<std::string>{ok2xyz, sp2aaa}));
        QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines(), (std::vector<std::string>{dl1abc, ok2xyz, sp2aaa}));
        QCOMPARE(form().logModel()->rowCount(), 3);
        QCOMPARE(f.ListBox1->currentRow(), 0);
        QVERIFY(program->log.LogModified);

        const QString cabrillo = folder.filePath("contest.cbr");
        dialogs->savePaths.push_back(cabrillo);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        for (const std::string& line : {dl1abc, ok2xyz, sp2aaa})
            expected.append(line.c_str()).append("\r\n");
        expected.append("END-OF-LOG:\r\n");
        QCOMPARE(test::fileBytes(cabrillo), expected);
        QVERIFY(!program->log.LogModified);
    }

    // The state of the box is kept between runs; turned off, the fields keep what they show and take
    // typing again.
    // With every band in the log the line fills the list's width while rig control is off. Beside the
    // radio's status it is longer than its place: it ends in an ellipsis after the count and the last
    // hour, and the whole line is in the tool tip.
    void aLongSummaryKeepsTheLastHourAndShowsTheRestInTheToolTip() {
        std::vector<std::string> logged;
        for (int band = 0; band < 7; ++band)
            for (int qso = 0; qso < 1000; ++qso)
                logged.push_back(composeQsoLine(
                    QsoFields{"2024-07-13", "12:05", band, 0, "SP1ABC", "59", "59", "28", "PZK"}, "SP9XYZ"));
        LogLineStore(program->log, &program->host, nullptr).replaceAll(logged);
        const QString whole =
            summaryOpening(7000, 7000) +
            "   160M: 1000   80M: 1000   40M: 1000   20M: 1000   15M: 1000   10M: 1000   2M: 1000";
        const QString fromLog = kLastHour + fromWindows1250(msg::kLastHourFromLog);
        QLabel* radioStatus = program->radio->LabelRadio;
        QVERIFY(radioStatus->isHidden());
        QCOMPARE(summary()->text(), whole);
        QCOMPARE(summary()->toolTip(), fromLog);
        QCOMPARE(summary()->geometry().right(), form().ListBox1->geometry().right());

        dialogs->rigAnswers.push_back(RigSettings{true, 1, {}, 0});
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QVERIFY(radioStatus->isVisible());
        QVERIFY(summary()->geometry().right() < radioStatus->geometry().left());
        QCOMPARE(summary()->toolTip(), whole + QLatin1Char('\n') + fromLog);
        const QString shown = summary()->text();
        QVERIFY2(shown.startsWith(summaryOpening(7000, 7000) + "   160M: 1000"), qPrintable(shown));
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(summary()->fontMetrics().horizontalAdvance(shown) <= summary()->width());
        dialogs->rigAnswers.push_back(RigSettings{});
        QTest::mouseClick(program->radio->ButtonRadio, Qt::LeftButton);
        QVERIFY(radioStatus->isHidden());
        QCOMPARE(summary()->text(), whole);
        // A short line again is shown whole, the tool tip saying only what the hour counts back from:
        // the clock while the time is live, and the line follows the clock's ticks.
        LogLineStore(program->log, &program->host, nullptr).replaceAll({});
        QCOMPARE(summary()->text(), summaryOpening(0, 0));
        QCOMPARE(summary()->toolTip(), fromLog);
        LogLineStore(program->log, &program->host, nullptr).replaceAll(logged);
        now = at(13, 12, 30);
        QTest::mouseClick(liveBox(), Qt::LeftButton);
        QVERIFY(summary()->text().startsWith(summaryOpening(7000, 7000)));
        QCOMPARE(summary()->toolTip().section(QLatin1Char('\n'), -1),
                 kLastHour + fromWindows1250(msg::kLastHourFromClock));
        now = at(13, 13, 6);
        program->host.showLog(); // as the clock's tick does
        QVERIFY2(summary()->text().startsWith(summaryOpening(7000, 0)), qPrintable(summary()->text()));
    }

    // A call worked on every band in every mode: the mark ends in an ellipsis within its place, the whole
    // list in the tool tip; a short mark has no tool tip.
    void aLongWorkedMarkIsShortenedWithTheWholeListInTheToolTip() {
        std::vector<std::string> logged;
        for (int band = 0; band < 7; ++band)
            for (int mode = 0; mode < 3; ++mode)
                logged.push_back(composeQsoLine(
                    QsoFields{"2024-07-13", "12:05", band, mode, "SP1ABC", "59", "59", "28", "PZK"},
                    "SP9XYZ"));
        LogLineStore(program->log, &program->host, nullptr).replaceAll(logged);
        TForm1& f = form();
        f.Edit4->setFocus();
        QTest::keyClicks(f.Edit4, "sp1abc");
        const QString tip = mark()->toolTip();
        QVERIFY2(tip.startsWith(kDupe + "160M SSB, 160M CW, 160M FM, 80M SSB") && tip.endsWith("2M FM"),
                 qPrintable(tip));
        QVERIFY(mark()->text().endsWith(QChar(0x2026)));
        QVERIFY(tip.startsWith(mark()->text().chopped(1)));
        QVERIFY(mark()->fontMetrics().horizontalAdvance(mark()->text()) <= mark()->width());
        LogLineStore(program->log, &program->host, nullptr).replaceAll({logged[0]});
        QTest::keyClick(f.Edit4, Qt::Key_Backspace);
        QTest::keyClick(f.Edit4, Qt::Key_C);
        QCOMPARE(mark()->text(), kDupe + "160M SSB");
        QCOMPARE(mark()->toolTip(), QString());
    }

    // Alt+C ticks the live time and Alt+R opens the radio's settings, from the call field; Tab reaches both
    // after the form's own controls, in their order as it was.
    void theAidsAreReachedFromTheKeyboard() {
        TForm1& f = form();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit4->setFocus();
        QTest::keyClick(f.Edit4, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(liveBox()->isChecked());
        QVERIFY(f.Edit3->isReadOnly());
        QCOMPARE(f.Edit4->text(), QString());

        f.Edit4->setFocus();
        dialogs->rigAnswers.push_back(std::nullopt);
        QTest::keyClick(f.Edit4, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(dialogs->rigRequests.size(), std::size_t(1));

        // The next control Tab stops at, as Qt walks the chain.
        const auto nextTabStop = [](QWidget* from) {
            QWidget* w = from->nextInFocusChain();
            while (w != from && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()))
                w = w->nextInFocusChain();
            return w;
        };
        QWidget* chain[] = {f.CheckBox1, f.Button8, liveBox(), program->radio->ButtonRadio, f.Edit1};
        for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
            QCOMPARE(nextTabStop(chain[i]), chain[i + 1]);
        QTest::mouseClick(liveBox(), Qt::LeftButton);
        QVERIFY(!liveBox()->isChecked());
    }

    void liveTimeIsKeptBetweenRuns() {
        QTest::mouseClick(liveBox(), Qt::LeftButton);
        test::stopProgram(dialogs, program);

        now = at(20, 9, 30);
        start();
        TForm1& f = form();
        QVERIFY(liveBox()->isChecked());
        QCOMPARE(f.Edit2->text(), QStringLiteral("2024-07-20"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("09:30"));
        QCOMPARE(f.UpDown1->position(), 30);

        QTest::mouseClick(liveBox(), Qt::LeftButton);
        now = at(20, 9, 45);
        tick();
        QCOMPARE(f.Edit3->text(), QStringLiteral("09:30"));
        QVERIFY(!f.Edit3->isReadOnly());
        QVERIFY(f.UpDown1->isEnabled());
        test::retype(f.Edit3, "10:15");
        QTest::keyClick(f.Edit3, Qt::Key_Tab);
        QCOMPARE(program->log.Entry.QsoTime, "10:15");
        test::stopProgram(dialogs, program);

        start();
        QVERIFY(!liveBox()->isChecked());
        QCOMPARE(form().Edit3->text(), QStringLiteral("12:00"));
    }

    // The dialog itself: filled from the fields, typed into like the main window's fields, OK and Cancel.
    void theCorrectionDialogShowsAndReturnsTheFields() {
        const QsoFields fields{"2024-07-13", "12:05", 3, 1, "DL1ABC", "599", "579", "28", "PZK"};
        for (const bool ok : {true, false}) {
            QsoEditDialog dialog(fields, &form());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.EditDate->text(), QStringLiteral("2024-07-13"));
            QCOMPARE(dialog.EditTime->text(), QStringLiteral("12:05"));
            QCOMPARE(dialog.ComboBand->currentText(), QStringLiteral("20M"));
            QCOMPARE(dialog.ComboMode->currentText(), QStringLiteral("CW"));
            QCOMPARE(dialog.EditRstReceived->text(), QStringLiteral("579"));
            test::retype(dialog.EditCall, utf8("dl1abd"));
            QCOMPARE(dialog.EditCall->text(), QStringLiteral("DL1ABD"));
            QTest::mouseClick(ok ? dialog.ButtonOk : dialog.ButtonCancel, Qt::LeftButton);
            QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QsoFields expected = fields;
            expected.WorkedCall = "DL1ABD";
            QCOMPARE(dialog.fields(), expected);
        }
    }

    // A line with the radio's kHz, corrected through the real dialog (its fields() hands the result back)
    // and left with OK and nothing changed, stays as it was: no modified mark, nothing to undo. A time
    // that fails its check brings the dialog back with the focus in the time.
    void theRealCorrectionDialogKeepsWhatItDoesNotShow() {
        const std::string line =
            "QSO: 14025 CW 2024-07-13 1205 SP9XYZ        599 28     DL1ABC        599 15     ";
        LogLineStore(program->log, &program->host, nullptr).replaceAll({line});
        program->log.LogModified = false;
        std::vector<QWidget*> focused;
        const auto throughTheDialog = [&focused](std::function<void(QsoEditDialog&)> typing) {
            return [&focused, typing](const QsoFields& shown) -> std::optional<QsoFields> {
                // The dialog as the program first opens it.
                QsoEditDialog dialog(shown, nullptr, QsoField::Date);
                typing(dialog);
                focused.push_back(dialog.focusWidget());
                return dialog.fields();
            };
        };
        dialogs->edits.push_back(throughTheDialog([](QsoEditDialog&) {}));
        clickRow(0, true);
        QCOMPARE(program->log.LogLines[0], line);
        QVERIFY(!program->log.LogModified);
        QCOMPARE(program->log.LastCorrection.kind, LogUndo::Kind::None);
        QCOMPARE(dialogs->editsShown.back().RadioFrequency, 14'025'000);

        // A real change keeps the kHz the dialog does not show.
        dialogs->edits.push_back(
            throughTheDialog([](QsoEditDialog& d) { test::retype(d.EditCall, "dl1abd"); }));
        clickRow(0, true);
        QCOMPARE(QString::fromStdString(std::string(program->log.LogLines[0].substr(0, 14))),
                 QStringLiteral("QSO: 14025 CW "));
        QVERIFY(program->log.LogLines[0].find("DL1ABD") != std::string::npos);

        // The focus goes where the seam says: the time after a time that failed.
        for (const QsoField field : {QsoField::Time, QsoField::WorkedCall}) {
            QsoEditDialog dialog(qsoFieldsOfLine(line), &form(), field);
            QCOMPARE(dialog.focusWidget(), dialog.control(field));
        }
        dialogs->edits.push_back([](const QsoFields& f) {
            QsoFields bad = f;
            bad.QsoTime = "1210";
            return std::optional(bad);
        });
        dialogs->edits.push_back([](const QsoFields&) { return std::optional<QsoFields>(); });
        clickRow(0, true);
        QCOMPARE(dialogs->editFocus.back(), QsoField::Time);
    }

    // The delete question of the real boxes has No as its default button: Enter answers No.
    void theDeleteQuestionDefaultsToNo() {
        QtDialogs real;
        QString defaultButton;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const Answer answer = real.message(&form(), deleteQuestionBox("?"));
        QCOMPARE(answer, Answer::No);
        QVERIFY(!defaultButton.isEmpty());
    }
};

ZELVIK_WINDOW_TEST(AtTheRadioTest)
#include "AtTheRadioTest.moc"
