#include "ContestLog.h"
#include "Messages.h"
#include "Program.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "Windows1250.h"

#include "LogListModel.h"
#include "LogListView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace zelvik;
using test::retype;
using test::typeText;
using test::utf8;

namespace {
// Texts no field may take: Windows-1250 cannot hold them, alone or after letters it can.
const char* const kForeign[] = {"Ж", "😀", "中文", "SP9Ж", "Zażółć 😀"};
// Control characters: a tab shifts the columns of the QSO line, CR, LF and Ctrl-Z would end a line of the
// log file inside a value, and with it the rest of the file; the others have no place in a log either.
const char* const kLineEnds[] = {"Jan\x1aNowak",
                                 "DL\0322", // Ctrl-Z, then the digit
                                 "a\rb",
                                 "a\nb",
                                 "a\r\nb",
                                 "OK1\tAA",
                                 "\t",
                                 "a\x01",
                                 "\x1f",
                                 "DEL\x7f"};

// 10,000 characters, all of them Windows-1250 capitals, so the upper-case fields keep them as they are.
QString longText() {
    const QString piece = utf8("ZAŻÓŁĆGĘŚLĄJAŹŃ0123456789");
    QString text;
    while (text.size() < 10000)
        text += piece;
    text.truncate(10000);
    return text;
}

void paste(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void sendKey(QWidget* field, Qt::Key key, bool autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(field, &release);
}
} // namespace

class BadTypingTest : public QObject {
    Q_OBJECT

    // A field the user can paste into and the text of the log it feeds.
    struct Field {
        const char* name;
        QLineEdit* edit;
        std::function<std::string()> logText;
    };

    std::vector<Field> fields() {
        TForm1& f = *program->Form1;
        TForm2& h = *program->Form2;
        TForm3& a = *program->Form3;
        QsoEntry& e = program->log.Entry;
        CabrilloHeader& c = program->log.Header;
        AdifOptions& o = program->adif;
        return {
            {"Form1.Edit1", f.Edit1, [&e] { return e.EntryOwnCall; }},
            {"Form1.Edit2", f.Edit2, [&e] { return e.QsoDate; }},
            {"Form1.Edit3", f.Edit3, [&e] { return e.QsoTime; }},
            {"Form1.Edit4", f.Edit4, [&e] { return e.WorkedCall; }},
            {"Form1.Edit5", f.Edit5, [&e] { return e.RstSent; }},
            {"Form1.Edit6", f.Edit6, [&e] { return e.ExchangeReceived; }},
            {"Form1.Edit7", f.Edit7, [&e] { return e.RstReceived; }},
            {"Form1.Edit8", f.Edit8, [&e] { return e.ExchangeSent; }},
            {"Form2.Edit1", h.Edit1, [&c] { return c.OwnCall; }},
            {"Form2.Edit2", h.Edit2, [&c] { return c.OperatorName; }},
            {"Form2.Edit3", h.Edit3, [&c] { return c.Email; }},
            {"Form2.Edit4", h.Edit4, [&c] { return c.AddressLine1; }},
            {"Form2.Edit5", h.Edit5, [&c] { return c.AddressLine2; }},
            {"Form2.Edit6", h.Edit6, [&c] { return c.AddressLine3; }},
            {"Form2.Edit7", h.Edit7, [&c] { return c.ClaimedScore; }},
            {"Form2.Edit8", h.Edit8, [&c] { return c.Category; }},
            {"Form2.Edit9", h.Edit9, [&c] { return c.Operators; }},
            {"Form2.Edit11", h.Edit11, [&c] { return c.ContestName; }},
            {"Form3.Edit1", a.Edit1, [&o] { return o.Comment; }},
            {"Form3.Edit2", a.Edit2, [&o] { return o.Operator; }},
        };
    }

    std::string soapbox() const {
        std::string text;
        for (const std::string& line : program->log.Header.Soapbox)
            text += line;
        return text;
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { QVERIFY(test::startProgram(dialogs, program)); }
    void cleanup() { test::stopProgram(dialogs, program); }

    // Every field refuses a paste of characters the log's files cannot hold, or that would end a line of
    // the file: the field and the log keep what they had, and the refusal is heard.
    void foreignCharactersArePastedNowhere() {
        program->Form2->show();
        program->Form3->show();
        std::vector<const char*> refused(std::begin(kForeign), std::end(kForeign));
        refused.insert(refused.end(), std::begin(kLineEnds), std::end(kLineEnds));
        for (const Field& field : fields()) {
            QVERIFY2(!field.edit->isReadOnly(), field.name);
            for (const char* foreign : refused) {
                const QString before = field.edit->text();
                const std::string logBefore = field.logText();
                const int beeps = dialogs->beeps;
                paste(field.edit, utf8(foreign));
                QVERIFY2(field.edit->text() == before, field.name);
                QVERIFY2(field.logText() == logBefore, field.name);
                QVERIFY2(dialogs->beeps == beeps + 1, field.name);
            }
        }
        QVERIFY(dialogs->shown.empty());
    }

    // The soapbox field refuses them too, pasted or typed, so the log never holds a "?" the user did not
    // write.
    void foreignCharactersStayOutOfTheSoapbox() {
        TForm2& h = *program->Form2;
        h.show();
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QTest::mouseClick(h.Memo1, Qt::LeftButton);
        typeText(h.Memo1, utf8("Tnx ł"));
        QCOMPARE(program->log.Header.Soapbox, std::vector<std::string>{*toWindows1250(utf8("Tnx ł"))});
        for (const char* foreign : kForeign) {
            const int beeps = dialogs->beeps;
            paste(h.Memo1, utf8(foreign));
            QCOMPARE(h.Memo1->toPlainText(), utf8("Tnx ł"));
            QCOMPARE(dialogs->beeps, beeps + 1);
            h.Memo1->paste();
            QCOMPARE(dialogs->beeps, beeps + 2);
            // Typed as one key event, as an input method delivers a composed text.
            QTest::sendKeyEvent(QTest::Click, h.Memo1, Qt::Key_unknown, utf8(foreign), Qt::NoModifier);
            QCOMPARE(h.Memo1->toPlainText(), utf8("Tnx ł"));
            QCOMPARE(dialogs->beeps, beeps + 3);
            QCOMPARE(program->log.Header.Soapbox, std::vector<std::string>{*toWindows1250(utf8("Tnx ł"))});
        }
        for (const char* lineEnd : {"a\rb", "Tnx\x1a", "a\tb", "\x7f", "\x01"}) {
            const int beeps = dialogs->beeps;
            paste(h.Memo1, utf8(lineEnd));
            QCOMPARE(h.Memo1->toPlainText(), utf8("Tnx ł"));
            QCOMPARE(dialogs->beeps, beeps + 1);
        }
        // A Polish paste still goes in, and a pasted line feed breaks the line as Enter does.
        paste(h.Memo1, utf8(" Ążź\n73"));
        QCOMPARE(program->log.Header.Soapbox,
                 (std::vector<std::string>{*toWindows1250(utf8("Tnx ł Ążź")), "73"}));
    }

    // A paste into a report meets the report's key rule: a letter in it refuses the whole paste with the
    // beep, as typing it would swallow it; digits and signs go in.
    void aPasteIntoAReportMeetsItsKeyRule() {
        TForm1& f = *program->Form1;
        for (QLineEdit* report : {f.Edit5, f.Edit7}) {
            for (const char* text : {"5A9", "a", "59 nice"}) {
                report->clear();
                const int beeps = dialogs->beeps;
                paste(report, QString::fromLatin1(text));
                QCOMPARE(report->text(), QString());
                QCOMPARE(dialogs->beeps, beeps + 1);
            }
            paste(report, QStringLiteral("5+"));
            QCOMPARE(report->text(), QStringLiteral("5+"));
        }
        QCOMPARE(program->log.Entry.RstSent, std::string("5+"));
        QCOMPARE(program->log.Entry.RstReceived, std::string("5+"));
    }

    // No field has a length limit but the two reports: a very long paste is taken whole, into the field and
    // the log. The claimed score, which takes digits only, gets a long number.
    void veryLongTextsAreTakenWhole() {
        TForm1& f = *program->Form1;
        program->Form2->show();
        program->Form3->show();
        for (const Field& field : fields()) {
            const QString text = field.edit == program->Form2->Edit7 ? QString(10000, u'7') : longText();
            const std::string bytes = *toWindows1250(text);
            const QString before = field.edit->text();
            const int beeps = dialogs->beeps;
            field.edit->selectAll();
            paste(field.edit, text);
            if (field.edit == f.Edit5 || field.edit == f.Edit7) {
                QVERIFY2(field.edit->text() == before, field.name);
                QVERIFY2(dialogs->beeps == beeps + 1, field.name);
            } else {
                QVERIFY2(field.edit->text() == text, field.name);
                QVERIFY2(field.logText() == bytes, field.name);
                QVERIFY2(dialogs->beeps == beeps, field.name);
            }
        }
        QTest::mouseClick(program->Form2->Memo1, Qt::LeftButton);
        paste(program->Form2->Memo1, longText());
        QCOMPARE(soapbox(), *toWindows1250(longText()));
        QVERIFY(dialogs->shown.empty());
    }

    // However long the fields, the QSO line keeps its 80 columns.
    void aQsoOfVeryLongFieldsStillMakesAnEightyColumnLine() {
        TForm1& f = *program->Form1;
        test::acceptHeader(*program, "SP9XYZ");
        const QString text = longText();
        for (QLineEdit* field : {f.Edit2, f.Edit3, f.Edit4, f.Edit6, f.Edit8}) {
            field->selectAll();
            paste(field, text);
            QCOMPARE(field->text(), text);
        }
        QCOMPARE(program->log.Entry.WorkedCall, *toWindows1250(text));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        QCOMPARE(program->log.LogLines.back().size(), std::size_t(80));
        QCOMPARE(f.ListBox1->model()->rowCount(), 1);
        QCOMPARE(f.ListBox1->model()->data(f.ListBox1->model()->index(0)).toString().size(), 80);
        QCOMPARE(f.ListBox1->currentRow(), 0);
    }

    // Page Up held down in the call field repeats; the minutes carry over midnight into the next calendar
    // day, and Page Down held carries them back.
    void heldPageKeysCrossMidnight() {
        TForm1& f = *program->Form1;
        retype(f.Edit2, "2024-12-31");
        retype(f.Edit3, "23:58");
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(f.UpDown1->position(), 58);
        for (int i = 0; i < 5; ++i)
            sendKey(f.Edit4, Qt::Key_PageUp, true);
        QCOMPARE(f.Edit3->text(), QStringLiteral("00:03"));
        QCOMPARE(f.Edit2->text(), QStringLiteral("2025-01-01"));
        QCOMPARE(program->log.Entry.QsoDate, std::string("2025-01-01"));
        QCOMPARE(program->log.Entry.QsoTime, std::string("00:03"));
        for (int i = 0; i < 5; ++i)
            sendKey(f.Edit4, Qt::Key_PageDown, true);
        QCOMPARE(f.Edit3->text(), QStringLiteral("23:58"));
        QCOMPARE(f.Edit2->text(), QStringLiteral("2024-12-31"));
        QCOMPARE(program->log.Entry.QsoDate, std::string("2024-12-31"));
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(f.Edit4->text(), QString());
    }

    // Enter held in the received-exchange field after a QSO adds it once; the empty call then stops every
    // further Enter with its message.
    void repeatedEnterAddsOneQso() {
        TForm1& f = *program->Form1;
        test::acceptHeader(*program, "SP9XYZ");
        QTest::keyClicks(f.Edit4, "dl1abc");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QVERIFY(f.Edit6->hasFocus());
        QTest::keyClicks(f.Edit6, "15");
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(f.Edit6, Qt::Key_Return);
        QCOMPARE(dialogs->texts(), std::vector<std::string>(19, msg::kNoWorkedCall));
        for (const auto& shown : dialogs->shown)
            QCOMPARE(shown.box, errorBox(msg::kNoWorkedCall));
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        QCOMPARE(f.ListBox1->model()->rowCount(), 1);
        QVERIFY(program->log.LogModified);
        QVERIFY(program->log.LogLines[0].find("DL1ABC") != std::string::npos);
    }

private:
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
};

ZELVIK_WINDOW_TEST(BadTypingTest)
#include "BadTypingTest.moc"
