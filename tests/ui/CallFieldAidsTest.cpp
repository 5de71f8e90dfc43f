#include "CheckPartialLine.h"
#include "ContestLog.h"
#include "CountryFileSource.h"
#include "FormattedText.h"
#include "MessageText.h"
#include "Messages.h"
#include "ProgramSettings.h"
#include "ScorePanel.h"
#include "Settings.h"
#include "ShippedFile.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "Windows1250.h"
#include "ZoneFill.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zelvik;

namespace {
QString catalogueText(const char8_t* catalogued) {
    return QString::fromUtf8(catalogued);
}

// The row under the call field and the list, as the window has them with check partial off.
struct AidsLayout {
    QRect list;
    int markTop;
    int captionTop;
    int headerHeight;

    bool operator==(const AidsLayout&) const = default;
};
} // namespace

// The entry aids of the call field with the real windows, Debian's master call list and country file.
class CallFieldAidsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
    // Debian's list, or none at all.
    bool withList = true;

    QString ownFolder() const { return folder.filePath(QStringLiteral("own")); }
    CheckPartialLine& partial() const {
        return *program->Form1->findChild<CheckPartialLine*>(QStringLiteral("CheckPartialLine"));
    }
    AidsLayout layout() const {
        TForm1& f = *program->Form1;
        return {f.ListBox1->geometry(), f.Aids.workedMark->y(),
                f.findChild<QLabel*>(QStringLiteral("Label11"))->y(), program->Form2->height()};
    }
    void writeOptions(const QByteArray& entry) const {
        QVERIFY(QDir().mkpath(QFileInfo(ProgramSettings().fileName()).path()));
        test::writeFile(ProgramSettings().fileName(), "[entry]\n" + entry);
    }
    void restart() {
        test::stopProgram(dialogs, program);
        QVERIFY(test::startProgram(dialogs, program));
    }
    void logQso(const char* call, const char* exchange) {
        TForm1& f = *program->Form1;
        f.Edit4->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f.Edit4, call);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClicks(f.Edit6, exchange);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
    }
    void typeCall(const char* call) { test::typeCall(*program->Form1, call); }
    QString line() const { return partial().LabelPartial ? partial().LabelPartial->text() : QString(); }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        setUpApplication();
        CheckPartialLine::masterLists = [this] {
            return MasterCallSource(ownFolder(), {withList ? hamradioFilePath(QStringLiteral("MASTER.SCP"))
                                                           : folder.filePath(QStringLiteral("missing.scp"))});
        };
        ScorePanel::countryFiles = [this] {
            return CountryFileSource(ownFolder(), {hamradioFilePath(QStringLiteral("cty.dat"))});
        };
    }
    void init() {
        withList = true;
        QFile::remove(ProgramSettings().fileName());
        QDir(ownFolder()).removeRecursively();
        QVERIFY(test::startProgram(dialogs, program));
    }
    void cleanup() { test::stopProgram(dialogs, program); }

    // Off, nothing shows or moves, and Insert and Space in the call field are what they were.
    void offByDefault() {
        TForm1& f = *program->Form1;
        QCOMPARE(layout(), (AidsLayout{QRect(16, 176, 609, 193), 155, 160, 246}));
        QVERIFY(!partial().LabelPartial);
        QVERIFY(!partial().ButtonMasterList);
        QVERIFY(!program->Form1->findChild<QLabel*>(QStringLiteral("LabelPartial")));
        test::acceptHeader(*program, "SP9XYZ");
        logQso("SP9ABC", "28");
        typeCall("SP9AB");
        QTest::keyClick(f.Edit4, Qt::Key_Insert);
        QCOMPARE(f.Edit4->text(), QStringLiteral("SP9AB"));
        QCOMPARE(line(), QString());
        QTest::keyClick(f.Edit4, Qt::Key_Tab);
        QCOMPARE(f.Edit6->text(), QString());
        QCOMPARE(program->log.Entry.ExchangeReceived, std::string());
    }

    // Read from the settings file at start-up: the line shows and the row under the call moves down by it;
    // turned off again, every control is back where it was.
    void theOptionFromTheSettingsFile() {
        const AidsLayout off = layout();
        writeOptions("checkPartial=true\n");
        restart();
        QVERIFY(program->settings.options().checkPartial);
        QVERIFY(partial().LabelPartial->isVisible());
        QVERIFY(partial().ButtonMasterList->isVisibleTo(program->Form2));
        QCOMPARE(layout(), (AidsLayout{QRect(16, 194, 609, 175), 173, 178, 278}));
        // The line does not cover the call field, the mark or the list.
        const QRect lineArea = partial().LabelPartial->geometry();
        for (QWidget* other :
             {static_cast<QWidget*>(program->Form1->Edit4), static_cast<QWidget*>(program->Form1->ListBox1),
              static_cast<QWidget*>(program->Form1->Aids.workedMark)})
            QVERIFY2(!lineArea.intersects(other->geometry()), qPrintable(other->objectName()));
        program->settings.change([](ProgramOptions& o) { o.checkPartial = false; });
        QCOMPARE(layout(), off);
        QVERIFY(!partial().LabelPartial->isVisible());
        program->settings.change([](ProgramOptions& o) { o.checkPartial = true; });
        QCOMPARE(layout(), (AidsLayout{QRect(16, 194, 609, 175), 173, 178, 278}));
    }

    // From the second character, the log's calls first and marked, then the list's; Insert takes the first,
    // as typing it would (the entry and the dupe mark follow).
    void typingAndTakingTheFirst() {
        program->settings.change([](ProgramOptions& o) { o.checkPartial = true; });
        TForm1& f = *program->Form1;
        test::acceptHeader(*program, "SP9XYZ");
        logQso("SP9ABC", "28");
        typeCall("S");
        QCOMPARE(line(), QString());
        // The tool tip names the list and its number of calls.
        const QString debian = hamradioFilePath(QStringLiteral("MASTER.SCP"));
        const int calls = int(MasterCallSource(ownFolder(), {debian}).load().list->calls.size());
        QVERIFY(calls > 80000);
        QCOMPARE(partial().LabelPartial->toolTip(),
                 fromWindows1250(formatted(msg::kMasterListInUse, shownPath(debian).c_str(), calls)));
        typeCall("sp9a");
        QVERIFY2(line().startsWith(QStringLiteral("*SP9ABC  SP9A  ")), qPrintable(line()));
        // As many as fit, none cut.
        QVERIFY(partial().LabelPartial->fontMetrics().horizontalAdvance(line()) <=
                partial().LabelPartial->width());
        QVERIFY(line().count(QStringLiteral("  ")) >= 4);
        QTest::keyClick(f.Edit4, Qt::Key_Insert);
        QCOMPARE(f.Edit4->text(), QStringLiteral("SP9ABC"));
        QCOMPARE(program->log.Entry.WorkedCall, std::string("SP9ABC"));
        QVERIFY2(f.Aids.workedMark->text().startsWith(catalogueText(msg::readable::kDupe)),
                 qPrintable(f.Aids.workedMark->text()));
        // Held down, it takes the same call again.
        QTest::keyClick(f.Edit4, Qt::Key_Insert);
        QCOMPARE(f.Edit4->text(), QStringLiteral("SP9ABC"));
        // A list's call.
        typeCall("9A1C");
        const QString first = line().section(QLatin1Char(' '), 0, 0);
        QVERIFY(!first.isEmpty() && !first.startsWith(QLatin1Char('*')));
        QVERIFY2(first.contains(QStringLiteral("9A1C")), qPrintable(line()));
        QTest::keyClick(f.Edit4, Qt::Key_Insert, Qt::KeypadModifier);
        QCOMPARE(f.Edit4->text(), first);
        // Nothing holds the text: the calls one character away, the log's first.
        typeCall("SP9ABX");
        QVERIFY2(line().startsWith(catalogueText(msg::readable::kNearCalls) + QStringLiteral("*SP9ABC")),
                 qPrintable(line()));
        // Nothing near either: Insert leaves the call as typed.
        typeCall("QQQQQQQQ");
        QCOMPARE(line(), QString());
        QTest::keyClick(f.Edit4, Qt::Key_Insert);
        QCOMPARE(f.Edit4->text(), QStringLiteral("QQQQQQQQ"));
        // Other keys with Insert keep their roles: Shift+Insert pastes, Ctrl+Insert copies.
        typeCall("SP9A");
        QTest::keyClick(f.Edit4, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.Edit4->text(), QStringLiteral("SP9A"));
        // A QSO logged, the line follows the cleared call field.
        logQso("", "");
        typeCall("");
        QCOMPARE(line(), QString());
    }

    // Without a master list the log's calls alone are proposed, and the line says why while it is empty.
    void withoutAMasterList() {
        withList = false;
        writeOptions("checkPartial=true\n");
        restart();
        QCOMPARE(line(), catalogueText(msg::readable::kMasterListMissing));
        QCOMPARE(partial().LabelPartial->toolTip(), catalogueText(msg::readable::kMasterListMissing));
        test::acceptHeader(*program, "SP9XYZ");
        logQso("SP9ABC", "28");
        typeCall("SP9");
        QCOMPARE(line(), QStringLiteral("*SP9ABC"));
        QTest::keyClick(program->Form1->Edit4, Qt::Key_Insert);
        QCOMPARE(program->Form1->Edit4->text(), QStringLiteral("SP9ABC"));
    }

    // A newer list chosen in the header window is kept in the data folder and proposed at once; one with no
    // call is refused with the reason and changes nothing.
    void aNewerListIsTaken() {
        program->settings.change([](ProgramOptions& o) { o.checkPartial = true; });
        const QString newer = folder.filePath(QStringLiteral("newer.scp"));
        test::writeFile(newer, "# newer\nK1ZZZA\nK1ZZZB\n");
        const QString empty = folder.filePath(QStringLiteral("empty.scp"));
        test::writeFile(empty, "# nothing\n");
        dialogs->openPaths.push_back(empty);
        QTest::mouseClick(partial().ButtonMasterList, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(dialogs->shown.back().box.text),
                 QString::fromStdString(msg::kMasterListNoCalls + shownPath(empty) + "."));
        dialogs->openPaths.push_back(newer);
        QTest::mouseClick(partial().ButtonMasterList, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t{2});
        QCOMPARE(dialogs->shown.back().box.text, formatted(msg::kMasterListTaken, 2));
        QCOMPARE(test::fileBytes(QDir(ownFolder()).filePath(QStringLiteral("MASTER.SCP"))),
                 QByteArray("# newer\nK1ZZZA\nK1ZZZB\n"));
        typeCall("K1ZZZ");
        QCOMPARE(line(), QStringLiteral("K1ZZZA  K1ZZZB"));
        // The next start reads the kept copy.
        restart();
        program->settings.change([](ProgramOptions& o) { o.checkPartial = true; });
        typeCall("K1Z");
        QCOMPARE(line(), QStringLiteral("K1ZZZA  K1ZZZB"));
    }

    // Leaving the call field for an empty received exchange fills in the zone, selected; each way out.
    void theZoneFilledIn_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "SP9XYZ"
                             << ""
                             << "28";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "W1AW"
                               << ""
                               << "8";
        QTest::newRow("Space") << int(Qt::Key_Space) << "JA1XYZ"
                               << ""
                               << "45";
        QTest::newRow("already filled") << int(Qt::Key_Tab) << "SP9XYZ"
                                        << "15"
                                        << "15";
        QTest::newRow("already letters") << int(Qt::Key_Return) << "DL0ABC"
                                         << "DARC"
                                         << "DARC";
        QTest::newRow("unknown call") << int(Qt::Key_Tab) << "QQ1ABC"
                                      << ""
                                      << "";
        QTest::newRow("no call") << int(Qt::Key_Tab) << ""
                                 << ""
                                 << "";
        QTest::newRow("maritime mobile") << int(Qt::Key_Space) << "SP9XYZ/MM"
                                         << ""
                                         << "";
        QTest::newRow("portable prefix") << int(Qt::Key_Tab) << "DL/W1ABC"
                                         << ""
                                         << "28";
        QTest::newRow("portable mark") << int(Qt::Key_Space) << "W1ABC/P"
                                       << ""
                                       << "8";
        QTest::newRow("call area digit") << int(Qt::Key_Return) << "UA9ABC/3"
                                         << ""
                                         << "29";
        QTest::newRow("logged as headquarters") << int(Qt::Key_Tab) << "DL0HQ"
                                                << ""
                                                << "";
    }
    void theZoneFilledIn() {
        QFETCH(int, key);
        QFETCH(QString, call);
        QFETCH(QString, before);
        QFETCH(QString, after);
        writeOptions("zoneFill=true\n");
        restart();
        TForm1& f = *program->Form1;
        test::acceptHeader(*program, "SP9XYZ");
        logQso("DL0HQ", "DARC");
        f.Edit6->setText(before);
        program->log.Entry.ExchangeReceived = before.toStdString();
        typeCall(call.toLatin1().constData());
        QTest::keyClick(f.Edit4, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), f.Edit6);
        QCOMPARE(f.Edit4->text(), call);
        QCOMPARE(f.Edit6->text(), after);
        QCOMPARE(program->log.Entry.ExchangeReceived, after.toStdString());
        if (after.isEmpty() || after == before)
            return;
        // Selected: typing replaces it.
        QCOMPARE(f.Edit6->selectedText(), after);
        QTest::keyClicks(f.Edit6, "27");
        QCOMPARE(f.Edit6->text(), QStringLiteral("27"));
        QCOMPARE(program->log.Entry.ExchangeReceived, std::string("27"));
    }

    // Space held down: its repeats do not replace the zone filled in; a Space pressed again does.
    void spaceHeldDownKeepsTheZone() {
        writeOptions("zoneFill=true\n");
        restart();
        TForm1& f = *program->Form1;
        f.Edit6->setText(QString());
        program->log.Entry.ExchangeReceived.clear();
        typeCall("SP9XYZ");
        QTest::keyClick(f.Edit4, Qt::Key_Space);
        QCOMPARE(f.Edit6->text(), QStringLiteral("28"));
        for (int i = 0; i < 5; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(f.Edit6, &repeat);
        }
        QCOMPARE(f.Edit6->text(), QStringLiteral("28"));
        QCOMPARE(f.Edit6->selectedText(), QStringLiteral("28"));
        QTest::keyClick(f.Edit6, Qt::Key_Space);
        QCOMPARE(f.Edit6->text(), QStringLiteral(" "));
    }

    // Off, Space is typed into the call as before and Enter leaves the exchange empty.
    void withTheZoneOffSpaceIsTyped() {
        TForm1& f = *program->Form1;
        const QString exchange = f.Edit6->text();
        typeCall("SP9XYZ");
        QTest::keyClick(f.Edit4, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit6);
        QCOMPARE(f.Edit6->text(), exchange);
    }
};

ZELVIK_WINDOW_TEST(CallFieldAidsTest)
#include "CallFieldAidsTest.moc"
