/*
 * Works the program's windows with synthetic keys and clicks and checks what the fields show, what
 * the log holds and what the dialogs were asked. A test queues answers and paths in the scripted
 * dialogs before the action that asks for them, and reads the recorded messages and requests
 * afterwards. The date, the clock and the help viewer are global hooks, replaced before the first
 * test. Texts exist in two forms, QString in the widgets and Windows-1250 bytes in the log, so
 * expectations with Polish letters are written in both.
 */
#include "BandModeTables.h"
#include "ContestLog.h"
#include "FormattedText.h"
#include "MessageText.h"
#include "Messages.h"
#include "Program.h"
#include "QsoEditDialog.h"
#include "RadioPanel.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "WindowTestMain.h"
#include "WindowHost.h"
#include "WindowTestSupport.h"

#include "LogListModel.h"
#include "LogListView.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>

using namespace zelvik;
using test::retype;
using test::typeText;
using test::utf8;

// A function whose name ends in _data feeds the test of the same name row by row. QtTest runs init
// and cleanup around each row, so rows start from a program of their own and share only the
// members that init resets.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the programs started later find the fixed date and
    // clock in place.
    void initTestCase() {
        setUpApplication();
        WindowHost::localDate = [] { return test::kToday; };
        WindowHost::utcClock = [] { return test::kUtcNow; };
        // The real viewer is kept before it is replaced; two tests further down run it.
        systemViewer = helpViewer;
        // Records the path and, when viewerShows is false, reports the failure before it returns,
        // so tests using it need not wait.
        helpViewer = [this](const QString& path, QObject&, const std::function<void()>& notShown) {
            helpPaths << path;
            if (!viewerShows)
                notShown();
        };
    }
    void init() {
        QVERIFY(test::startProgram(dialogs, program));
        // These two members live as long as the test object, and tests change them, so they are
        // set back for each test.
        helpPaths.clear();
        viewerShows = true;
    }
    void cleanup() { test::stopProgram(dialogs, program); }
    // The hooks are static members of WindowHost and would otherwise outlive the tests that set
    // them.
    void cleanupTestCase() {
        WindowHost::localDate = nullptr;
        WindowHost::utcClock = nullptr;
    }

    // Other tests lean on these values: the PZK and the 28 turn up in QSO lines whose exchange
    // fields were not touched, and the 59 belongs to the mode at index 0.
    void startsWithTheDefaults() {
        const TForm1& f = *program->Form1;
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));
        QCOMPARE(f.Edit6->text(), QStringLiteral("PZK"));
        QCOMPARE(f.Edit8->text(), QStringLiteral("28"));
        QVERIFY(!f.Edit1->isReadOnly());
        QCOMPARE(program->Form2->Edit8->text(), QStringLiteral("CHECKLOG"));
    }

    // The lists of the main window and of a line's correction show the bands and modes as they always have.
    void bandAndModeListsShowTheirNames() {
        // QComboBox gives its texts one by one only, so they are gathered into a list that can be
        // compared in one go.
        const auto items = [](const QComboBox* box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            return texts;
        };
        // The order counts as much as the names, since BandIndex and ModeIndex are positions in
        // these lists: band 1 is 80M and mode 1 is CW.
        const QStringList bands{"160M", "80M", "40M", "20M", "15M", "10M", "2M"};
        const QStringList modes{"SSB", "CW", "FM"};
        QCOMPARE(items(program->Form1->ComboBox1), bands);
        QCOMPARE(items(program->Form1->ComboBox2), modes);
        // Built on blank fields and never shown; its constructor alone has to fill the lists.
        const QsoEditDialog correction(QsoFields{}, program->Form1);
        QCOMPARE(items(correction.ComboBand), bands);
        QCOMPARE(items(correction.ComboMode), modes);
    }

    void addWithoutHeaderShowsTheHeaderMessage() {
        QTest::mouseClick(program->Form1->Button4, Qt::LeftButton);
        // The count comes first here and in the tests below: a failed QCOMPARE returns from the
        // test, so shown[0] is not read from an empty list.
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        QCOMPARE(dialogs->shown[0].box, errorBox(msg::kHeaderFirst));
    }

    // A whole contest from the keyboard: own call, header, two QSOs, the Cabrillo file, a new log, the
    // file loaded back and saved again unchanged, and the ADIF export.
    void aWholeContestTypedFromTheKeyboard() {
        // One long chain: each stage uses the fields, the log and the files that the stage before
        // left behind.
        TForm1& f = *program->Form1;
        TForm2& h = *program->Form2;
        TForm3& a = *program->Form3;
        ContestLog& log = program->log;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());

        // The cursor is in the own-call field from the start, so the contest can begin without a
        // click.
        QVERIFY(f.Edit1->hasFocus());
        QTest::keyClicks(f.Edit1, "sp9xyz");
        QCOMPARE(f.Edit1->text(), QStringLiteral("SP9XYZ"));
        // Leaving the field opens the header window and copies the call into two of its fields,
        // the call itself and the operators.
        QTest::keyClick(f.Edit1, Qt::Key_Tab);
        QVERIFY(h.isVisible());
        QCOMPARE(h.Edit1->text(), QStringLiteral("SP9XYZ"));
        QCOMPARE(h.Edit9->text(), QStringLiteral("SP9XYZ"));

        // The window system activates a new window in its own time. Focus follows activation, so
        // the test waits before it works in the header.
        QVERIFY(QTest::qWaitForWindowActive(&h));
        retype(h.Edit2, utf8("Jan Wąs"));
        retype(h.Edit3, "jan@example.com");
        retype(h.Edit4, "ul. Polna 1");
        QTest::mouseClick(h.Memo1, Qt::LeftButton);
        QTest::keyClicks(h.Memo1, "Tnx");
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        // An empty message list means the header passed its checks. From then on the call is
        // locked in both windows.
        QVERIFY(dialogs->shown.empty());
        QVERIFY(log.HeaderComplete);
        QVERIFY(!h.isVisible());
        QVERIFY(f.Edit1->isReadOnly());
        QVERIFY(h.Edit1->isReadOnly());
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.Edit4->hasFocus());

        retype(f.Edit2, "2024-07-13");
        QTest::keyClick(f.Edit2, Qt::Key_Tab);
        QVERIFY(f.Edit3->hasFocus());
        // Selects the old 12:00 first, so that the typed time replaces it and is not inserted
        // beside it.
        QTest::keyClick(f.Edit3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Edit3, "12:05");
        QTest::keyClick(f.Edit3, Qt::Key_Tab);
        QVERIFY(f.Edit4->hasFocus());
        QVERIFY(dialogs->shown.empty());
        // Leaving the time field sets the spin counter from the minutes: 12:05 gives 5.
        QCOMPARE(f.UpDown1->position(), 5);

        QTest::keyClicks(f.Edit4, "dl1abc");
        // Both shortcuts work from the call field and step the lists by one: 160M to 80M and SSB
        // to CW. The change to CW also turns both reports from 59 into 599.
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(f.Edit4, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("80M"));
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("CW"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));
        QCOMPARE(f.Edit7->text(), QStringLiteral("599"));
        // Page Up steps the time by a minute, 12:05 to 12:06, without leaving the call field or
        // changing its text.
        QTest::keyClick(f.Edit4, Qt::Key_PageUp);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:06"));
        QCOMPARE(f.Edit4->text(), QStringLiteral("DL1ABC"));
        // The first Return only moves on to the received exchange. The line is added by the Return
        // pressed there.
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QVERIFY(f.Edit6->hasFocus());
        QCOMPARE(f.Edit4->text(), QStringLiteral("DL1ABC"));
        // The field is entered with its text selected, so typing replaces the PZK.
        QTest::keyClicks(f.Edit6, "15");
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(f.ListBox1->model()->rowCount(), 1);
        QCOMPARE(f.ListBox1->currentIndex().row(), 0);
        QCOMPARE(f.Edit4->text(), QString());
        // The received 15 is cleared once the QSO is added, while the PZK of the next QSO stays in
        // the field.
        QCOMPARE(f.Edit6->text(), QString());
        QVERIFY(f.Edit4->hasFocus());

        QTest::keyClicks(f.Edit4, "ok1xyz");
        // Two minutes up and one down from 12:06 give 12:07.
        QTest::keyClick(f.Edit4, Qt::Key_PageUp);
        QTest::keyClick(f.Edit4, Qt::Key_PageUp);
        QTest::keyClick(f.Edit4, Qt::Key_PageDown);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:07"));
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClicks(f.Edit6, "pzk");
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(f.ListBox1->model()->rowCount(), 2);
        QCOMPARE(f.ListBox1->currentIndex().row(), 1);
        QCOMPARE(f.Edit6->text(), QStringLiteral("PZK"));

        const QString cabrillo = folder.filePath("contest.cbr");
        dialogs->savePaths.push_back(cabrillo);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QCOMPARE(dialogs->saveRequests.size(), std::size_t(1));
        // The proposed file name is the own call in small letters, though the field shows it in
        // capitals.
        QCOMPARE(dialogs->saveRequests[0].dialog, (FileDialog{"sp9xyz.cbr", msg::kSaveCabrilloFilter, 1}));
        QCOMPARE(dialogs->saveRequests[0].parent, &f);
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kCabrilloSaved});
        // The expected file byte for byte. The ą of the name is the single byte B9. The e-mail
        // goes out as the first address line, and address lines left blank are still written. The
        // QSO lines carry the untouched 28 as the exchange sent.
        const QByteArray expected = test::crlfLines({
            "START-OF-LOG: 2.0",
            "CONTEST: IARU-HF",
            "ARRL_SECTION: DX",
            "CALLSIGN: SP9XYZ",
            "CATEGORY: CHECKLOG",
            "CLAIMED-SCORE: 0",
            "NAME: Jan W\xb9s",
            "ADDRESS: E-MAIL: jan@example.com",
            "ADDRESS: ul. Polna 1",
            "ADDRESS: ",
            "ADDRESS: ",
            "OPERATORS: SP9XYZ",
            "SOAPBOX: Tnx",
            "SOAPBOX: ",
            "QSO:  3500 CW 2024-07-13 1206 SP9XYZ        599 28     DL1ABC        599 15     ",
            "QSO:  3500 CW 2024-07-13 1207 SP9XYZ        599 28     OK1XYZ        599 PZK    ",
            "END-OF-LOG:",
        });
        QCOMPARE(test::fileBytes(cabrillo), expected);
        // Saving clears the mark, so the question about unsaved work further down can come only
        // from the QSO added next.
        QVERIFY(!log.LogModified);

        // One more QSO, then a new log: the unsaved work is asked about and discarded on No.
        QTest::keyClicks(f.Edit4, "sp2aaa");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        // The exchange still holds the PZK of the last QSO, so Return adds the line without more
        // typing.
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(f.ListBox1->model()->rowCount(), 3);
        // The notice of the saved file is still in the list and would be counted with the
        // question.
        dialogs->shown.clear();
        dialogs->answers.push_back(Answer::No);
        QTest::mouseClick(f.Button8, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        QCOMPARE(dialogs->shown[0].box, questionBox(msg::kUnsavedQuit));
        QCOMPARE(f.ListBox1->model()->rowCount(), 0);
        QCOMPARE(f.Edit1->text(), QString());
        QVERIFY(!f.Edit1->isReadOnly());
        QVERIFY(f.Edit1->hasFocus());
        // The new log keeps the date of the entry but empties the header's name and puts the
        // category back to its default.
        QCOMPARE(f.Edit2->text(), QStringLiteral("2024-07-13"));
        QCOMPARE(h.Edit2->text(), QString());
        QCOMPARE(h.Edit8->text(), QStringLiteral("CHECKLOG"));

        dialogs->shown.clear();
        dialogs->openPaths.push_back(cabrillo);
        QTest::mouseClick(f.Button6, Qt::LeftButton);
        // No question comes before the load, because the new log has nothing unsaved.
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(dialogs->openRequests.size(), std::size_t(1));
        QCOMPARE(dialogs->openRequests[0].dialog.filter, std::string(msg::kOpenCabrilloFilter));
        QCOMPARE(f.ListBox1->model()->rowCount(), 2);
        // The last loaded line is selected, and its band, mode, time and reports fill the entry
        // fields, as if it had just been typed.
        QCOMPARE(f.ListBox1->currentIndex().row(), 1);
        QCOMPARE(f.Edit1->text(), QStringLiteral("SP9XYZ"));
        QVERIFY(f.Edit1->isReadOnly());
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("80M"));
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("CW"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:07"));
        QCOMPARE(f.UpDown1->position(), 7);
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));
        QVERIFY(f.Edit4->hasFocus());
        QCOMPARE(h.Edit2->text(), utf8("Jan Wąs"));
        QCOMPARE(h.Memo1->toPlainText(), QStringLiteral("Tnx"));
        // Loading over a log without unsaved work leaves the mark off; aLoadedLogIsShownAsItStands
        // covers the other case.
        QVERIFY(!log.LogModified);

        const QString again = folder.filePath("again.cbr");
        dialogs->savePaths.push_back(again);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        // Loading and saving must give back the same bytes, blank address lines and the padding of
        // the QSO lines included.
        QCOMPARE(test::fileBytes(again), expected);

        dialogs->shown.clear();
        QTest::mouseClick(f.Button7, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(a.isVisible());
        // The year in the contest's title is not that of the QSOs, which are dated 2024.
        const QString year = QStringLiteral("2031");
        QCOMPARE(a.Edit1->text(), "IARU-HF " + year);
        QCOMPARE(a.Edit2->text(), QStringLiteral("SP9XYZ"));
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QTest::mouseClick(a.CheckBox1, Qt::LeftButton);
        // Given without an extension: the export has to add .adi itself, and the file is read back
        // under that name below.
        dialogs->savePaths.push_back(folder.filePath("contest"));
        QTest::mouseClick(a.Button1, Qt::LeftButton);
        QCOMPARE(dialogs->saveRequests.back().dialog, (FileDialog{"sp9xyz.adi", msg::kSaveAdifFilter, 1}));
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kAdifSaved});
        // The number in each tag is the length of its value: "IARU-HF 2031" has 7 + 1 + 4 = 12
        // characters.
        const QByteArray tail =
            "<CONTEST_ID:7>IARU-HF <COMMENT:12>IARU-HF " + year.toLatin1() + " <OPERATOR:6>SP9XYZ <EOR>";
        QByteArray adif = "ADIF 2.0\r\nGenerated by \"Zelvik\" - \r\n<EOH>\r\n";
        // The date loses its dashes, the time gains two zeros for the seconds (1206 becomes
        // 120600), and 3500 is written as 3.500. A received exchange of digits, the 15, goes into
        // SRX.
        adif += "<QSO_DATE:8>20240713 <TIME_ON:6>120600 <BAND:3>80M <FREQ:5>3.500 <MODE:2>CW <CALL:6>DL1ABC "
                "<RST_RCVD:3>599 <SRX:2>15 <RST_SENT:3>599 <STX:2>28 " +
                tail + "\r\n";
        // PZK is no number, so it is written to SRX_STRING in place of SRX.
        adif += "<QSO_DATE:8>20240713 <TIME_ON:6>120700 <BAND:3>80M <FREQ:5>3.500 <MODE:2>CW <CALL:6>OK1XYZ "
                "<RST_RCVD:3>599 <SRX_STRING:3>PZK <RST_SENT:3>599 <STX:2>28 " +
                tail + "\r\n";
        QCOMPARE(test::fileBytes(folder.filePath("contest.adi")), adif);
        // The export window stays open after a successful export.
        QVERIFY(a.isVisible());
    }

    // Leaving the date or time field checks its form; a failed check puts the focus back into the field.
    void dateAndTimeAreCheckedWhenLeft_data() {
        // The date column picks the field. An empty message means that the check passes, and
        // minutes is where the spin counter must stand afterwards.
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("minutes");
        // A null string counts as empty, which is what the test looks at to expect no message.
        const QString none;
        // The month has one digit, so the text is a character short of the form. The refused text
        // stays in the field for the user to mend.
        QTest::newRow("date too short")
            << true << "2024-7-14" << fromWindows1250(msg::kDateFormat) << "2024-7-14" << 0;
        QTest::newRow("date letter") << true << "2024-07-1a" << fromWindows1250(msg::kDateDigits)
                                     << "2024-07-1a" << 0;
        QTest::newRow("date blanks removed") << true << " 2024-07-14 " << none << "2024-07-14" << 0;
        // What separates the parts of a date is not checked: slashes pass and are kept as typed.
        QTest::newRow("date other separators") << true << "2024/07/14" << none << "2024/07/14" << 0;
        // There must be one more character between the hours and the minutes. Which one does not
        // matter, as 12x30 below passes.
        QTest::newRow("time without colon")
            << false << "1230" << fromWindows1250(msg::kTimeFormat) << "1230" << 0;
        // A refused time does not move the counter, which stays at the 0 of the starting 12:00.
        QTest::newRow("time empty") << false << "" << fromWindows1250(msg::kTimeFormat) << "" << 0;
        QTest::newRow("time letter") << false << "12:3a" << fromWindows1250(msg::kTimeDigits) << "12:3a" << 0;
        QTest::newRow("time blanks removed") << false << " 12:30 " << none << "12:30" << 30;
        QTest::newRow("time any separator") << false << "12x30" << none << "12x30" << 30;
        // Minutes above 59 pass the check, and the text is kept. The counter stops at its upper
        // end, 60, and does not reach 75.
        QTest::newRow("time minutes above 59") << false << "12:75" << none << "12:75" << 60;
    }
    void dateAndTimeAreCheckedWhenLeft() {
        QFETCH(bool, date);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(int, minutes);
        TForm1& f = *program->Form1;
        QLineEdit* field = date ? f.Edit2 : f.Edit3;
        retype(field, typed);
        // The click moves the focus to the call field, and that is what sets off the check of the
        // field being left.
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QCOMPARE(field->text(), shown);
        // Compared in the date rows too: checking a date must leave the minutes at 0.
        QCOMPARE(f.UpDown1->position(), minutes);
        if (message.isEmpty()) {
            QVERIFY(dialogs->shown.empty());
            QVERIFY(f.Edit4->hasFocus());
        } else {
            QCOMPARE(dialogs->shown.size(), std::size_t(1));
            // The table holds the message as a QString, while the recorded box holds Windows-1250
            // bytes, so it is converted back before comparing.
            QCOMPARE(dialogs->shown[0].box, errorBox(*toWindows1250(message)));
            QVERIFY(field->hasFocus());
        }
    }

    // A failed check takes the focus back from the control the user went to; that control never had the
    // focus, so its own check does not run, even when it would fail too.
    void aFailedCheckIsNotAnsweredByTheNextField() {
        TForm1& f = *program->Form1;
        f.Edit3->selectAll();
        // A time that its own check refuses is put in first, so a check run by mistake would show
        // up as a second message.
        QTest::keyClicks(f.Edit3, "1230");
        retype(f.Edit2, "2024-7-1");
        QTest::keyClick(f.Edit2, Qt::Key_Tab);
        // Exactly one message, that of the date: the Tab reached for the time field, but the focus
        // went back before that field had it.
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kDateFormat});
        QVERIFY(f.Edit2->hasFocus());

        dialogs->shown.clear();
        retype(f.Edit2, "2024-07-01");
        QTest::keyClick(f.Edit2, Qt::Key_Tab);
        QVERIFY(dialogs->shown.empty());
        // With the date mended the Tab goes through. The time field now really has the focus, so
        // leaving it runs its check.
        QVERIFY(f.Edit3->hasFocus());
        QTest::keyClick(f.Edit3, Qt::Key_Tab);
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kTimeFormat});
        QVERIFY(f.Edit3->hasFocus());
    }

    // Leaving the own-call field before the header is accepted hands the call over to the header window,
    // each time again; an empty field or an accepted header hands over nothing.
    void leavingTheOwnCallHandsItOver() {
        TForm1& f = *program->Form1;
        TForm2& h = *program->Form2;
        // The field is still empty, so leaving it opens nothing.
        QTest::keyClick(f.Edit1, Qt::Key_Tab);
        QVERIFY(!h.isVisible());

        f.Edit1->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f.Edit1, "sp9xyz");
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QVERIFY(h.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // The header's copies are changed by hand, to show below that the next hand-over writes
        // over them.
        retype(h.Edit1, "SP9ABC");
        retype(h.Edit9, "SP9ABC SP9DEF");
        // An edit in the header window reaches the log at once, before the header is accepted.
        QCOMPARE(program->log.Header.Operators, std::string("SP9ABC SP9DEF"));

        // Back to the main window while the header window is still open and not accepted.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        // Leaving the field again puts its unchanged call over both edited fields, so the second
        // operator is gone too.
        QCOMPARE(h.Edit1->text(), QStringLiteral("SP9XYZ"));
        QCOMPARE(h.Edit9->text(), QStringLiteral("SP9XYZ"));

        QVERIFY(QTest::qWaitForWindowActive(&h));
        // A name and one address line are enough here; the e-mail is left out and the header is
        // still accepted.
        retype(h.Edit2, "Jan Nowak");
        retype(h.Edit4, "Warszawa");
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        QVERIFY(!h.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The same two clicks as before: with the header accepted they no longer open the window.
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QVERIFY(!h.isVisible());
        QVERIFY(dialogs->shown.empty());
    }

    // The spin buttons step the time when the time field does not have the focus; while it has, only the
    // counter moves, and leaving the field sets it back from the typed minutes.
    void spinButtonsStepTheTime() {
        TForm1& f = *program->Form1;
        // Takes the focus off the time field, the condition under which the spin buttons change
        // its text.
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QTest::mouseClick(f.UpDown1->upButton(), Qt::LeftButton);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:01"));
        QCOMPARE(f.UpDown1->position(), 1);
        QTest::mouseClick(f.UpDown1->downButton(), Qt::LeftButton);
        // Two steps down from 12:01 cross the hour: 12:00, then 11:59. The counter ends at 59,
        // taken from the new time, and not at the -1 that stepping down from 0 would give.
        QTest::mouseClick(f.UpDown1->downButton(), Qt::LeftButton);
        QCOMPARE(f.Edit3->text(), QStringLiteral("11:59"));
        QCOMPARE(f.UpDown1->position(), 59);
        QCOMPARE(program->log.Entry.MinuteSpin.value(), 59);
        // The spin buttons do not take the focus, so typing the call can go on after the clicks.
        QVERIFY(f.Edit4->hasFocus());

        QTest::mouseClick(f.Edit3, Qt::LeftButton);
        // Three clicks from 59 reach only 60, the end of the range, and the time's text does not
        // follow because the field has the focus.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(f.UpDown1->upButton(), Qt::LeftButton);
        QVERIFY(f.Edit3->hasFocus());
        QCOMPARE(f.Edit3->text(), QStringLiteral("11:59"));
        QCOMPARE(f.UpDown1->position(), 60);
        QCOMPARE(program->log.Entry.MinuteSpin.value(), 60);
        // Leaving the field reads the minutes of the unchanged 11:59 again, so the counter returns
        // from 60 to 59.
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QCOMPARE(f.UpDown1->position(), 59);
        QCOMPARE(f.Edit3->text(), QStringLiteral("11:59"));
        QVERIFY(dialogs->shown.empty());
    }

    // At the ends of its range the spin control does not move and nothing runs.
    void spinButtonsStopAtTheEnds() {
        TForm1& f = *program->Form1;
        retype(f.Edit3, "12:75");
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        // The typed 75 lies beyond the range, so the counter stands at its upper end.
        QCOMPARE(f.UpDown1->position(), 60);
        QTest::mouseClick(f.UpDown1->upButton(), Qt::LeftButton);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:75"));
        QCOMPARE(f.UpDown1->position(), 60);
        // The new minutes come from the counter and not from the text: one below 60 gives 12:59,
        // where counting down from the text would give 12:74.
        QTest::mouseClick(f.UpDown1->downButton(), Qt::LeftButton);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:59"));

        retype(f.Edit3, "12:00");
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        // With the focus in the time field the counter moves alone, so it can be brought to its
        // lower end without changing the time.
        QTest::mouseClick(f.Edit3, Qt::LeftButton);
        QTest::mouseClick(f.UpDown1->downButton(), Qt::LeftButton);
        QTest::mouseClick(f.UpDown1->downButton(), Qt::LeftButton);
        // The first click goes from 0 to -1, the lower end, and the second changes nothing.
        QCOMPARE(f.UpDown1->position(), -1);
        QCOMPARE(program->log.Entry.MinuteSpin.value(), -1);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QCOMPARE(f.UpDown1->position(), 0);
    }

    // The user's choice in the mode list sets the report defaults; the program showing another mode does not.
    void modeListActivationSetsTheReportDefaults() {
        TForm1& f = *program->Form1;
        // A report that is no mode's default, so any overwriting by the change of mode would show.
        retype(f.Edit5, "57");
        program->log.Entry.ModeIndex = 1;
        // Changes the mode from the log's side: showLog brings the list up to date without the
        // effects of a user's choice.
        program->host.showLog();
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("CW"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("57"));

        program->log.Entry.ModeIndex = 0;
        program->host.showLog();
        f.ComboBox2->setFocus(Qt::TabFocusReason);
        // An arrow key in the closed list counts as the user's choice, so it sets both reports to
        // those of the new mode.
        QTest::keyClick(f.ComboBox2, Qt::Key_Down);
        QCOMPARE(program->log.Entry.ModeIndex, 1);
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));
        QCOMPARE(f.Edit7->text(), QStringLiteral("599"));
        QTest::keyClick(f.ComboBox2, Qt::Key_Down);
        QCOMPARE(program->log.Entry.ModeIndex, 2);
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));

        f.ComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.ComboBox1, Qt::Key_Down);
        // The band list writes its own index and leaves the report alone.
        QCOMPARE(program->log.Entry.BandIndex, 1);
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));
    }

    // The lists offer their items only: the keyboard picks an item, and whatever the user types there, the
    // QSO line carries a band and a mode of the tables.
    void bandAndModeListsAreChoiceOnly() {
        TForm1& f = *program->Form1;
        // A reference, not a copy: the checks below see each change the lists make to the entry.
        const QsoEntry& e = program->log.Entry;
        QVERIFY(!f.ComboBox1->isEditable());
        QVERIFY(!f.ComboBox2->isEditable());
        acceptHeader("SP9XYZ");

        f.ComboBox1->setFocus(Qt::TabFocusReason);
        // Typing in a list that cannot be edited searches its items by their beginning: the 4
        // finds 40M, at index 2.
        QTest::keyClicks(f.ComboBox1, "4");
        QCOMPARE(e.BandIndex, 2);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("40M"));
        f.ComboBox2->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.ComboBox2, "c");
        QCOMPARE(e.ModeIndex, 1);
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));

        // Neither text is in the lists, and which items the single keys hit is left open. The
        // checks therefore ask for an index within the tables and for the name that belongs to it.
        QTest::keyClicks(f.ComboBox1, "17M");
        QTest::keyClicks(f.ComboBox2, "RTTY");
        QVERIFY(e.BandIndex >= 0 && e.BandIndex < int(kBands.size()));
        QVERIFY(e.ModeIndex >= 0 && e.ModeIndex < int(kModes.size()));
        QCOMPARE(f.ComboBox1->currentText(), QString::fromUtf8(kBands[std::size_t(e.BandIndex)].name));
        QCOMPARE(f.ComboBox2->currentText(), QString::fromUtf8(kModes[std::size_t(e.ModeIndex)].name));
        retype(f.Edit4, "dl1abc");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        const std::string line(program->log.LogLines[0]);
        // Columns of a QSO line: after the four characters of "QSO:" come six for the frequency
        // and four for the mode, "  3500" and " CW " for example.
        QCOMPARE(line.substr(4, 6), std::string(kBands[std::size_t(e.BandIndex)].frequency));
        QCOMPARE(line.substr(10, 4), std::string(kModes[std::size_t(e.ModeIndex)].lineText));

        // Alt+B and Alt+M still step them from the call field.
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(f.Edit4, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(f.ComboBox1->currentText(), QString::fromUtf8(kBands[std::size_t(e.BandIndex)].name));
        QCOMPARE(f.ComboBox2->currentText(), QString::fromUtf8(kModes[std::size_t(e.ModeIndex)].name));
    }

    // Capitals touch a to z only: a letter with a diacritic stays as typed, in the field and in the log,
    // also when the received exchange is upper-cased on leaving it.
    void upperCaseFieldsTouchOnlyAToZ() {
        TForm1& f = *program->Form1;
        const QsoEntry& e = program->log.Entry;
        // Three letters with diacritics, one of them also as a capital: neither the small ą nor
        // the capital Ą may change its case.
        const QString typed = utf8("sp9ąźéĄ");
        const QString shown = utf8("SP9ąźéĄ");
        // The same text as the log holds it, one byte a letter: the small ą is B9 and the capital
        // one A5, so a wrong change of case would show here as well.
        const std::string held = "SP9\xb9\x9f\xe9\xa5";
        QVERIFY(f.Edit1->hasFocus());
        // QTest::keyClicks narrows characters to Latin-1, which has no ą or ź, so the helper types
        // this text.
        typeText(f.Edit1, typed);
        QCOMPARE(f.Edit1->text(), shown);
        QCOMPARE(e.EntryOwnCall, held);
        acceptHeader(""); // hands the call over as typed
        QCOMPARE(program->Form2->Edit1->text(), shown);
        QCOMPARE(e.EntryOwnCall, held);

        // Pairs each field with the log's text behind it, so that the widget and the log are
        // checked after the same typing.
        const std::pair<QLineEdit*, const std::string*> fields[] = {{f.Edit4, &e.WorkedCall},
                                                                    {f.Edit6, &e.ExchangeReceived}};
        for (const auto& [field, logText] : fields) {
            retype(field, typed);
            QCOMPARE(field->text(), shown);
            QCOMPARE(*logText, held);
        }
        // Leaving the received exchange upper-cases it once more; this must not touch the letters
        // that typing left alone.
        QTest::mouseClick(f.Edit8, Qt::LeftButton);
        QCOMPARE(f.Edit6->text(), shown);
        QCOMPARE(e.ExchangeReceived, held);
        // The letters were taken as they are: a refused key would have beeped.
        QCOMPARE(dialogs->beeps, 0);
    }

    // Letters are refused in the report fields with a beep; everything else passes, up to the typing limit
    // of the mode, which binds the typing only.
    void reportFieldsRefuseLetters() {
        TForm1& f = *program->Form1;
        retype(f.Edit5, "");
        // Only the a is refused, with one beep. The digits on both sides of it join up to 59.
        QTest::keyClicks(f.Edit5, "5a9");
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));
        QCOMPARE(dialogs->beeps, 1);
        QCOMPARE(program->log.Entry.RstSent, std::string("59"));
        // The field already holds the two characters the mode allows, so the third is dropped.
        QTest::keyClicks(f.Edit5, "7");
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));

        // Counted afresh, so the checks below do not depend on what the dropped 7 did.
        const int beepsBefore = dialogs->beeps;
        retype(f.Edit7, "");
        // A sign passes, and so does a letter with a diacritic: the refusal covers the plain
        // letters, not whatever counts as a letter in Polish.
        typeText(f.Edit7, utf8("+ą"));
        QCOMPARE(dialogs->beeps, beepsBefore);
        QCOMPARE(f.Edit7->text(), utf8("+ą"));
        QCOMPARE(program->log.Entry.RstReceived, std::string("+\xb9"));
        // Makes room below the limit, so that the Z that follows is refused for being a letter and
        // not for its length.
        QTest::keyClick(f.Edit7, Qt::Key_Backspace);
        QCOMPARE(f.Edit7->text(), QStringLiteral("+"));
        const int beeps = dialogs->beeps;
        QTest::keyClicks(f.Edit7, "Z");
        QCOMPARE(f.Edit7->text(), QStringLiteral("+"));
        QCOMPARE(dialogs->beeps, beeps + 1);

        // In CW the reports take three characters.
        QTest::keyClick(f.Edit4, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(f.Edit5->text(), QStringLiteral("599"));
        f.Edit5->setFocus(Qt::OtherFocusReason);
        // Puts the cursor behind the text with nothing selected, so Backspace removes one 9 only.
        // The 7 then fills the third place, and the 9 after it finds no room: 597.
        f.Edit5->end(false);
        QTest::keyClick(f.Edit5, Qt::Key_Backspace);
        QTest::keyClicks(f.Edit5, "79");
        QCOMPARE(f.Edit5->text(), QStringLiteral("597"));
        QCOMPARE(program->log.Entry.RstSent, std::string("597"));
    }

    // With auto-increment ticked, a sent exchange that stops being a number is warned about as typed.
    void sentExchangeWarnsWhileAutoIncrementIsOn() {
        TForm1& f = *program->Form1;
        // Ticking raises no warning here, because the sent exchange is the default 28, a number.
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        QVERIFY(f.CheckBox1->isChecked());
        QVERIFY(program->log.Entry.AutoIncrement);
        QVERIFY(dialogs->shown.empty());

        QTest::mouseClick(f.Edit8, Qt::LeftButton);
        // The cursor goes to the end, so the typed letter makes "28a" wherever the click had put
        // it.
        f.Edit8->end(false);
        QTest::keyClicks(f.Edit8, "a");
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        QCOMPARE(dialogs->shown[0].box, errorBox(msg::kAutoIncrementChange));
        QVERIFY(f.Edit8->hasFocus());
        QCOMPARE(f.Edit8->text(), QStringLiteral("28a"));
        // Back to 28, a number again, so the count of messages stays at one.
        QTest::keyClick(f.Edit8, Qt::Key_Backspace);
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        // A trailing blank is enough: "28 " does not count as a number either, and the second
        // warning comes.
        QTest::keyClicks(f.Edit8, " ");
        QCOMPARE(dialogs->shown.size(), std::size_t(2));
        QTest::keyClick(f.Edit8, Qt::Key_Backspace);

        // Unticking asks nothing; typing then raises no message.
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        QTest::keyClicks(f.Edit8, "x");
        QCOMPARE(dialogs->shown.size(), std::size_t(2));
        QCOMPARE(program->log.Entry.ExchangeSent, std::string("28x"));
    }

    // The QSOs step the sent exchange while auto-increment is ticked.
    void addedQsosStepTheSentExchange() {
        acceptHeader("SP9XYZ");
        TForm1& f = *program->Form1;
        // Leading zeros show both sides of the step: the line keeps 007 as typed, while the field
        // goes on with a plain 8.
        retype(f.Edit8, "007");
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        retype(f.Edit4, "dl1abc");
        QTest::mouseClick(f.Button4, Qt::LeftButton);
        QCOMPARE(f.Edit8->text(), QStringLiteral("8"));
        retype(f.Edit4, "dl2abc");
        // The second QSO is added from the keyboard, so both ways of adding are seen to step the
        // number.
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(f.Edit8->text(), QStringLiteral("9"));
        QCOMPARE(program->log.LogLines.size(), std::size_t(2));
        // The sent exchange starts at column 48 and is padded to seven characters, so 007 is
        // followed by four blanks.
        QCOMPARE(program->log.LogLines[0].substr(48, 7), std::string("007    "));
        QCOMPARE(program->log.LogLines[1].substr(48, 7), std::string("8      "));
        QVERIFY(dialogs->shown.empty());
    }

    // Ticking auto-increment over a text that is no number warns, and the box stays ticked. A QSO added
    // then fails in the core: the platform's error box is shown and the window goes on working.
    void aFailureOfTheCoreIsShownAndTheWindowGoesOn() {
        acceptHeader("SP9XYZ");
        TForm1& f = *program->Form1;
        retype(f.Edit8, "KR");
        // The warning does not undo the tick, which is what lets the failure below happen.
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        QCOMPARE(dialogs->shown[0].box, errorBox(msg::kAutoIncrementTicking));
        QVERIFY(f.Edit8->hasFocus());
        QVERIFY(f.CheckBox1->isChecked());

        dialogs->shown.clear();
        retype(f.Edit4, "dl1abc");
        QTest::mouseClick(f.Button4, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        const Message shown = dialogs->shown[0].box;
        QCOMPARE(shown.caption, std::string(msg::kCaptionProgram));
        QCOMPARE(shown.icon, Icon::Error);
        QCOMPARE(shown.buttons, Buttons::Ok);
        // The text of the failed conversion from 'KR' to a number, shown in the platform's words
        // and not as one of the program's own messages.
        QCOMPARE(shown.text, std::string("'KR' is not a valid integer value."));
        // The line was stored before the step of the exchange failed. What comes after the step
        // did not run, so the call is still in its field and the KR is unchanged.
        QCOMPARE(f.ListBox1->model()->rowCount(), 1);
        QCOMPARE(f.Edit4->text(), QStringLiteral("DL1ABC"));
        QCOMPARE(f.Edit8->text(), QStringLiteral("KR"));

        dialogs->shown.clear();
        // With the tick gone the exchange is no longer stepped. The call left in the field is
        // added a second time, and the field is then cleared as usual.
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        QTest::mouseClick(f.Button4, Qt::LeftButton);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(f.ListBox1->model()->rowCount(), 2);
        QCOMPARE(f.ListBox1->currentIndex().row(), 1);
        QCOMPARE(f.Edit4->text(), QString());
        QVERIFY(f.Edit4->hasFocus());
    }

    // "Koniec": the unsaved-work question, and the end of the run unless a save was wanted and did not
    // happen.
    void quitAsksAboutUnsavedWork_data() {
        // The saved column tells whether the save dialog yields a path, and ends whether the
        // program is expected to quit.
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("ends");
        QTest::newRow("nothing to save") << false << QList<Answer>{} << false << true;
        QTest::newRow("no") << true << QList<Answer>{Answer::No} << false << true;
        QTest::newRow("yes and saved") << true << QList<Answer>{Answer::Yes} << true << true;
        // The only row in which the run goes on: the user wanted to save and then cancelled the
        // save dialog.
        QTest::newRow("yes and cancelled") << true << QList<Answer>{Answer::Yes} << false << false;
    }
    void quitAsksAboutUnsavedWork() {
        QFETCH(bool, modified);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, saved);
        QFETCH(bool, ends);
        // The scripting and the checks are in endOfRun, shared with the test of closing the
        // window; the two differ in the action and in the question's text.
        endOfRun(
            answers, saved, modified, [this] { QTest::mouseClick(program->Form1->Button5, Qt::LeftButton); },
            msg::kUnsavedQuit, ends);
    }

    // Closing the main window: the same, with its own question.
    void closingTheMainWindowAsksAboutUnsavedWork_data() { quitAsksAboutUnsavedWork_data(); }
    void closingTheMainWindowAsksAboutUnsavedWork() {
        QFETCH(bool, modified);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, saved);
        QFETCH(bool, ends);
        // Takes the result of close(), which is false when the window refuses to close. It must
        // agree with whether the run ends.
        bool closed = false;
        endOfRun(
            answers, saved, modified, [&] { closed = program->Form1->close(); }, msg::kUnsavedClose, ends);
        QCOMPARE(closed, ends);
        QCOMPARE(program->Form1->isVisible(), !ends);
    }

    // The application's own ending closes the windows once more; nothing is asked a second time.
    void theEndOfTheRunAsksNothingMore() {
        // Accepting the header marks the log as modified, so there is unsaved work to ask about.
        acceptHeader("SP9XYZ");
        program->Form2->show();
        // Connected before the click, as a spy counts only the signals sent after it was made.
        QSignalSpy quit(&program->host, &WindowHost::quitRequested);
        // One answer for one question: none is queued for the closings below.
        dialogs->answers.push_back(Answer::No);
        QTest::mouseClick(program->Form1->Button5, Qt::LeftButton);
        QCOMPARE(quit.count(), 1);
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kUnsavedQuit});
        // The log still holds the discarded work, yet both windows close at once and the messages
        // stay as they were.
        QVERIFY(program->Form1->close());
        QVERIFY(program->Form2->close());
        QVERIFY(!program->Form1->isVisible());
        QVERIFY(!program->Form2->isVisible());
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kUnsavedQuit});
        QCOMPARE(quit.count(), 1);
    }

    void infoOpensTheHelpTextBesideTheProgram() {
        QTest::mouseClick(program->Form1->Button3, Qt::LeftButton);
        QCOMPARE(helpPaths.size(), 1);
        // The text lies in the folder of the running program, and the path is given with the
        // platform's own separators.
        const QString expected =
            QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath("info_pl.txt"));
        QCOMPARE(helpPaths[0], expected);
        QVERIFY(dialogs->shown.empty());
        QVERIFY(program->Form1->isVisible());
    }

    // Where no viewer could show the help text, the operator is told so, with its path, and nothing else
    // changes.
    void infoSaysSoWhenNoViewerShowsTheHelpText() {
        viewerShows = false;
        QTest::mouseClick(program->Form1->Button3, Qt::LeftButton);
        // The viewer was asked once, with the same path that the message then names.
        QCOMPARE(helpPaths, QStringList{helpTextPath()});
        QCOMPARE(dialogs->texts(), std::vector<std::string>{noViewerText(helpTextPath())});
        QCOMPARE(dialogs->shown[0].box.icon, Icon::Error);
        QVERIFY(program->Form1->isVisible());
    }

    // The same through the system's viewer, where xdg-open cannot be started: no folder to search for
    // programs.
    void infoSaysSoWhenTheSystemHasNoViewer() {
        const QTemporaryDir noPrograms;
        // Kept so that the search path can be put back after the test; the change holds for the
        // whole process.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", noPrograms.path().toLocal8Bit());
        // Puts the real viewer in and hands the recording one back in the same step. It is needed
        // only for the click, so the recording one returns right after it.
        const auto scripted = std::exchange(helpViewer, systemViewer);
        QTest::mouseClick(program->Form1->Button3, Qt::LeftButton);
        helpViewer = scripted;
        // Tries again while events are handled, since word of the failed start may arrive after
        // the click has returned.
        QTRY_COMPARE(dialogs->texts(), std::vector<std::string>{noViewerText(helpTextPath())});
        qputenv("PATH", path);
        QCOMPARE(dialogs->shown[0].box.icon, Icon::Error);
    }

    // The system's viewer where xdg-open starts and then shows nothing: here it ends with a failure on a
    // file that is not there, at once and whatever viewers the system has. The launcher's end is waited
    // for; a launcher whose owner has gone first tells nothing.
    void theSystemViewerTellsWhenXdgOpenShowsNothing() {
        const QTemporaryDir folder;
        // The folder exists but the file is never made, so the launcher has nothing it could open.
        const QString missing = folder.filePath(QStringLiteral("info_pl.txt"));
        int notShown = 0;
        // The main window is the owner here and outlives the wait, so the report of the failure
        // must come, once.
        systemViewer(missing, *program->Form1, [&notShown] { ++notShown; });
        QTRY_COMPARE(notShown, 1);
        auto owner = std::make_unique<QObject>();
        systemViewer(missing, *owner, [&notShown] { ++notShown; });
        // The owner goes right after the start, before events are handled, so the launcher's end
        // has no one left to tell.
        owner.reset();
        // A report that must not come gives nothing to wait for, so the test gives it a fixed
        // time. The count then still has to be the 1 from the first launch.
        QTest::qWait(500);
        QCOMPARE(notShown, 1);
    }

    // The form's own order, then the aids (live time, radio) before it starts again.
    void tabOrder() {
        TForm1& f = *program->Form1;
        // Starts and ends with Edit1, so the list also proves that the order closes into a ring.
        const QList<QWidget*> expected{f.Edit1,
                                       f.Button1,
                                       f.ListBox1,
                                       f.ComboBox1,
                                       f.Edit2,
                                       f.Edit3,
                                       f.Edit4,
                                       f.Edit6,
                                       f.Button4,
                                       f.ComboBox2,
                                       f.UpDown1,
                                       f.Edit7,
                                       f.Edit5,
                                       f.Button2,
                                       f.Button3,
                                       f.Button5,
                                       f.Button6,
                                       f.Button7,
                                       f.Edit8,
                                       f.CheckBox1,
                                       f.Button8,
                                       f.findChild<QWidget*>("CheckBox2"),
                                       program->radio->ButtonRadio,
                                       f.Edit1};
        QVERIFY(f.Edit1->hasFocus());
        QList<QWidget*> visited{QApplication::focusWidget()};
        // The first entry is the widget that has the focus already, so there is one Tab fewer than
        // there are entries.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            // Each Tab goes to whatever has the focus now. A wrong turn is therefore recorded too,
            // and the comparison of the two lists shows where it happened.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, expected);
        // The tour passes the date and time fields with their starting values, so their checks
        // must stay silent.
        QVERIFY(dialogs->shown.empty());
    }

    // The QSO lines stand column under column.
    void theListHasAFixedPitchFont() {
        const LogListView* list = program->Form1->ListBox1;
        // QFontInfo describes the font really in use, which may differ from the one asked for when
        // that is not installed.
        QVERIFY(QFontInfo(list->font()).fixedPitch());
        QCOMPARE(QFontInfo(list->font()).pixelSize(), 11);
        const QFontMetrics metrics(list->font());
        // The narrowest and the widest letters must take the same room, or the columns would drift
        // apart from line to line.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
                 metrics.horizontalAdvance(QStringLiteral("WWWW")));
    }

    // A log from a file is shown as the file gives it, and the open dialog proposes that file next time.
    // Over unsaved work the question comes first; a wanted save that does not happen keeps the log.
    void aLoadedLogIsShownAsItStands() {
        TForm1& f = *program->Form1;
        QTemporaryDir folder;
        const QString path = folder.filePath("other.cbr");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The calls are in small letters on purpose: typed into the fields they would be turned
        // into capitals, so a change made by loading would be seen.
        file.write("CALLSIGN: sp9xyz\r\n"
                   "QSO: 14000 PH 2024-07-13 1205 sp9xyz        59  28     dl1abc        59  PZK    \r\n");
        file.close();

        acceptHeader("SP1AAA");
        // One QSO under another call makes unsaved work, and a row whose survival can be checked.
        retype(f.Edit4, "ok1abc");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        dialogs->answers.push_back(Answer::Yes);
        // No path stands for a cancelled save dialog: the user said Yes and then did not save.
        dialogs->savePaths.push_back(std::nullopt);
        QTest::mouseClick(f.Button6, Qt::LeftButton);
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kUnsavedQuit});
        // The load ends before its file dialog comes up, and the one line of the old log is still
        // there.
        QVERIFY(dialogs->openRequests.empty());
        QCOMPARE(f.ListBox1->model()->rowCount(), 1);

        dialogs->shown.clear();
        dialogs->answers.push_back(Answer::No);
        dialogs->openPaths.push_back(path);
        QTest::mouseClick(f.Button6, Qt::LeftButton);
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kUnsavedQuit});
        // No file has been loaded yet, so nothing is proposed. The path given here becomes the
        // proposal of the next request, checked below.
        QCOMPARE(dialogs->openRequests[0].proposal, QString());
        QCOMPARE(f.ListBox1->model()->rowCount(), 1);
        QCOMPARE(f.ListBox1->model()->index(0, 0).data().toString(),
                 QStringLiteral(
                     "QSO: 14000 PH 2024-07-13 1205 sp9xyz        59  28     dl1abc        59  PZK    "));
        QCOMPARE(f.Edit1->text(), QString::fromStdString(program->log.Entry.EntryOwnCall));
        // The own call stays in small letters, in the log and in the field, though typing would
        // have changed it.
        QCOMPARE(f.Edit1->text(), QStringLiteral("sp9xyz"));
        // The entry fields follow the loaded line: 14000 gives 20M, and 1205 gives 12:05.
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("20M"));
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:05"));

        // Loading keeps the unsaved mark: the question comes again.
        dialogs->answers.push_back(Answer::No);
        // Cancelled this time; the request is recorded all the same, and its proposal is what
        // matters here.
        dialogs->openPaths.push_back(std::nullopt);
        QTest::mouseClick(f.Button6, Qt::LeftButton);
        QCOMPARE(dialogs->openRequests.size(), std::size_t(2));
        QCOMPARE(dialogs->openRequests[1].proposal, path);
        QCOMPARE(dialogs->openRequests[1].parent, &f);
    }

private:
    // Besides accepting the header it checks that no message came up, so callers begin with an
    // empty list of messages.
    void acceptHeader(const char* call) {
        test::acceptHeader(*program, call);
        QVERIFY(dialogs->shown.empty());
    }

    // Queues the answers and the save path, runs the action and then checks the messages, the quit
    // signal, the unsaved mark and the window. With modified false no question may come; with ends
    // false the main window must still be open.
    template <typename Action>
    void endOfRun(const QList<Answer>& answers, bool saved, bool modified, Action action,
                  const char* question, bool ends) {
        QTemporaryDir folder;
        // An accepted header alone counts as unsaved work, so no QSO is needed.
        if (modified)
            acceptHeader("SP9XYZ");
        for (Answer answer : answers)
            dialogs->answers.push_back(answer);
        // A save dialog comes up only after a Yes, so a path is queued only then; an empty one
        // stands for cancelling.
        if (!answers.isEmpty() && answers.front() == Answer::Yes)
            dialogs->savePaths.push_back(saved ? std::optional<QString>(folder.filePath("log.cbr"))
                                               : std::nullopt);
        // Must exist before the action, or the signal sent during it would be missed.
        QSignalSpy quit(&program->host, &WindowHost::quitRequested);
        action();
        // The messages in the order they must come: the question first, then the notice of the
        // saved file.
        std::vector<std::string> expected;
        if (modified)
            expected.push_back(question);
        if (saved)
            expected.push_back(msg::kCabrilloSaved);
        QCOMPARE(dialogs->texts(), expected);
        QCOMPARE(quit.count(), ends ? 1 : 0);
        // Only a save clears the mark. After a No the program ends with the log still marked as
        // modified.
        QCOMPARE(program->log.LogModified, modified && !saved);
        if (!ends)
            QVERIFY(program->Form1->isVisible());
    }

    // Declared before program and so destroyed after it, should both still be held when the test
    // object goes.
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
    // The paths the recording viewer was asked to show, in order; emptied before each test.
    QStringList helpPaths;
    // When false, the recording viewer reports that it showed nothing.
    bool viewerShows = true;
    // The viewer the program came with, taken over in initTestCase before the hook is replaced.
    decltype(helpViewer) systemViewer;

    static std::string noViewerText(const QString& path) {
        // The text made by shownPath is a temporary that lives to the end of this statement, so
        // the pointer stays valid while the message is put together.
        return formatted(msg::kHelpTextNotOpened, shownPath(path).c_str());
    }
};

ZELVIK_WINDOW_TEST(MainWindowTest)
#include "MainWindowTest.moc"
