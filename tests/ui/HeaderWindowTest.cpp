#include "Cabrillo3Dialog.h"
#include "LogLineStore.h"
#include "Cabrillo3Writer.h"
#include "ContestLog.h"
#include "FocusFrameStyle.h"
#include "HintStyle.h"
#include "Messages.h"
#include "Program.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <memory>

using namespace zelvik;
using test::retype;
using test::typeText;
using test::utf8;

class HeaderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void init() {
        QVERIFY(test::startProgram(dialogs, program));
        // The main window's header button.
        QTest::mouseClick(program->Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(program->Form2));
    }
    void cleanup() { test::stopProgram(dialogs, program); }

    // OK requires the own call, the name and the first address line, in this order, one message at a time;
    // a blank counts as filled.
    void okRequiresTheBlueFields_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("entryOwnCall");
        const QString empty;
        QTest::newRow("all empty") << empty << empty << empty << fromWindows1250(msg::kNeedOwnCall) << empty;
        QTest::newRow("name missing") << QStringLiteral("SP9XYZ") << empty << QStringLiteral("Warszawa")
                                      << fromWindows1250(msg::kNeedName) << empty;
        QTest::newRow("address missing") << QStringLiteral("SP9XYZ") << QStringLiteral("Jan") << empty
                                         << fromWindows1250(msg::kNeedAddress) << empty;
        QTest::newRow("complete") << QStringLiteral("SP9XYZ") << QStringLiteral("Jan")
                                  << QStringLiteral("Warszawa") << empty << QStringLiteral("SP9XYZ");
        QTest::newRow("single blanks")
            << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << empty << empty;
        QTest::newRow("call between blanks")
            << QStringLiteral("  SP9XYZ ") << QStringLiteral("Jan") << QStringLiteral("Warszawa") << empty
            << QStringLiteral("SP9XYZ");
    }
    void okRequiresTheBlueFields() {
        QFETCH(QString, call);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(QString, entryOwnCall);
        TForm2& h = *program->Form2;
        retype(h.Edit1, call);
        retype(h.Edit2, name);
        retype(h.Edit4, address);
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        const bool accepted = message.isEmpty();
        QCOMPARE(program->log.HeaderComplete, accepted);
        QCOMPARE(program->log.LogModified, accepted);
        QCOMPARE(h.isVisible(), !accepted);
        QCOMPARE(h.Edit1->isReadOnly(), accepted);
        QCOMPARE(program->Form1->Edit1->isReadOnly(), accepted);
        QCOMPARE(program->Form1->Edit1->text(), entryOwnCall);
        QCOMPARE(h.Edit1->text(), call);
        if (accepted) {
            QVERIFY(dialogs->shown.empty());
        } else {
            QCOMPARE(dialogs->shown.size(), std::size_t(1));
            QCOMPARE(dialogs->shown[0].box, errorBox(*toWindows1250(message)));
            QCOMPARE(dialogs->shown[0].parent, &h);
        }
    }

    // Once accepted, the own call can no longer be typed over, in either window.
    void theOwnCallIsLockedAfterAcceptance() {
        TForm2& h = *program->Form2;
        fillRequired();
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        QVERIFY(program->log.HeaderComplete);
        QTest::mouseClick(program->Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&h));
        QTest::mouseClick(h.Edit1, Qt::LeftButton);
        QTest::keyClicks(h.Edit1, "X");
        QTest::keyClick(h.Edit1, Qt::Key_Backspace);
        QCOMPARE(h.Edit1->text(), QStringLiteral("SP9XYZ"));
        QCOMPARE(program->log.Header.OwnCall, std::string("SP9XYZ"));
        QTest::keyClicks(program->Form1->Edit1, "X");
        QCOMPARE(program->Form1->Edit1->text(), QStringLiteral("SP9XYZ"));
    }

    // Closing the window by its title bar shows the main window and accepts nothing.
    void closingShowsTheMainWindowWithoutAccepting() {
        TForm2& h = *program->Form2;
        fillRequired();
        QVERIFY(h.close());
        QVERIFY(!h.isVisible());
        QVERIFY(!program->log.HeaderComplete);
        QVERIFY(!h.Edit1->isReadOnly());
        QVERIFY(program->Form1->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(program->Form1));
        QVERIFY(dialogs->shown.empty());

        // The fields keep what was typed for the next showing.
        QTest::mouseClick(program->Form1->Button1, Qt::LeftButton);
        QVERIFY(h.isVisible());
        QCOMPARE(h.Edit2->text(), QStringLiteral("Jan Nowak"));
    }

    // A header window left open brings back the main window that the ADIF export window had replaced.
    void closingShowsAMainWindowThatWasHidden() {
        TForm2& h = *program->Form2;
        fillRequired();
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        QTest::mouseClick(program->Form1->Button1, Qt::LeftButton);
        QTest::mouseClick(program->Form1->Button7, Qt::LeftButton);
        QVERIFY(!program->Form1->isVisible());
        QVERIFY(h.isVisible());

        // "Powrót" only hides it.
        QTest::mouseClick(h.Button1, Qt::LeftButton);
        QVERIFY(!h.isVisible());
        QVERIFY(!program->Form1->isVisible());

        QTest::mouseClick(program->Form1->Button1, Qt::LeftButton);
        QVERIFY(h.isVisible());
        QVERIFY(h.close());
        QVERIFY(program->Form1->isVisible());
        QVERIFY(dialogs->shown.empty());
    }

    // "Powrót" hides the window and does nothing else: the main window stays where it was.
    void returnButtonOnlyHides() {
        TForm2& h = *program->Form2;
        TForm1& f = *program->Form1;
        fillRequired();
        const QRect mainPlace = f.geometry();
        QTest::mouseClick(h.Button1, Qt::LeftButton);
        QVERIFY(!h.isVisible());
        QVERIFY(f.isVisible());
        QCOMPARE(f.geometry(), mainPlace);
        QVERIFY(!program->log.HeaderComplete);
        QCOMPARE(program->log.Header.OperatorName, std::string("Jan Nowak"));
        QVERIFY(dialogs->shown.empty());
    }

    // The window has no default and no cancel button.
    void enterAndEscapePressNoButton() {
        TForm2& h = *program->Form2;
        fillRequired();
        for (QWidget* field : std::initializer_list<QWidget*>{h.Edit1, h.Edit2, h.Edit4, h.Edit11}) {
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            QTest::keyClick(field, Qt::Key_Escape);
        }
        QVERIFY(h.isVisible());
        QVERIFY(!program->log.HeaderComplete);
        QVERIFY(dialogs->shown.empty());
    }

    // The claimed score takes digits and Backspace only, silently.
    void claimedScoreTakesDigitsOnly() {
        TForm2& h = *program->Form2;
        retype(h.Edit7, "");
        QTest::keyClicks(h.Edit7, "12a3");
        QCOMPARE(h.Edit7->text(), QStringLiteral("123"));
        QTest::keyClicks(h.Edit7, "-+ ");
        QTest::keyClick(h.Edit7, Qt::Key_Return);
        typeText(h.Edit7, utf8("ą"));
        QCOMPARE(h.Edit7->text(), QStringLiteral("123"));
        QTest::keyClick(h.Edit7, Qt::Key_Backspace);
        QCOMPARE(h.Edit7->text(), QStringLiteral("12"));
        QCOMPARE(program->log.Header.ClaimedScore, std::string("12"));
        QCOMPARE(dialogs->beeps, 0);
        QVERIFY(dialogs->shown.empty());
    }

    // A paste into the claimed score meets the rule of its typed keys: a text holding a character that rule
    // swallows is refused whole, with a beep, from the keyboard's paste and from the context menu alike.
    void claimedScorePasteMeetsTheKeyRule() {
        TForm2& h = *program->Form2;
        const std::function<void()> pastes[] = {
            [&h] { QTest::keyClick(h.Edit7, Qt::Key_V, Qt::ControlModifier); },
            [&h] { pasteFromContextMenu(h.Edit7); },
        };
        retype(h.Edit7, "12");
        int beeps = dialogs->beeps;
        for (const auto& paste : pastes) {
            for (const char* refused : {"3a4", "-5", "5 ", "\xc5\x82"}) { // the last is a Polish letter
                QGuiApplication::clipboard()->setText(QString::fromUtf8(refused));
                paste();
                QCOMPARE(h.Edit7->text(), QStringLiteral("12"));
                QCOMPARE(program->log.Header.ClaimedScore, std::string("12"));
                QCOMPARE(dialogs->beeps, ++beeps);
            }
        }
        for (const auto& paste : pastes) {
            QGuiApplication::clipboard()->setText(QStringLiteral("34"));
            paste();
        }
        QCOMPARE(h.Edit7->text(), QStringLiteral("123434"));
        QCOMPARE(program->log.Header.ClaimedScore, std::string("123434"));

        // A text the program set is not the user's typing: only what the paste adds meets the rule.
        program->log.Header.ClaimedScore = "1,234";
        program->host.showLog();
        h.Edit7->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        pastes[0]();
        QCOMPARE(h.Edit7->text(), QStringLiteral("1,2345"));
        QCOMPARE(program->log.Header.ClaimedScore, std::string("1,2345"));
        QCOMPARE(dialogs->beeps, beeps);
        QVERIFY(dialogs->shown.empty());
    }

    // The fields named in "niebieskie pola" stand out in light blue, apart from the own call's colour and
    // from the white of the other fields, whatever the style.
    void requiredFieldsAreLightBlueOnEveryStyle() {
        TForm2& h = *program->Form2;
        const QStringList styles = QStyleFactory::keys();
        QVERIFY(!styles.isEmpty());
        for (const QString& style : styles) {
            QApplication::setStyle(style);
            const QColor ownCall = background(h.Edit1);
            const QColor name = background(h.Edit2);
            const QColor plain = background(h.Edit3);
            const QString at = style + ": " + name.name() + " " + ownCall.name() + " " + plain.name();
            QVERIFY2(isLightBlue(name), qPrintable(at));
            QVERIFY2(name != QColor(Qt::white) && name != ownCall && name != plain, qPrintable(at));
            QVERIFY2(ownCall == QColor(0, 255, 255), qPrintable(at));
            for (QLineEdit* address : {h.Edit4, h.Edit5, h.Edit6})
                QVERIFY2(background(address) == name, qPrintable(at));
        }
        // The program's own style, which the next runs of the program take over.
        QApplication::setStyle(new HintStyle(new FocusFrameStyle));
    }

    // Upper-case fields turn a to z into capitals and nothing else: a letter with a diacritic stays as
    // typed; a character Windows-1250 lacks is refused with a beep.
    void fieldsHoldWhatTheFileCanHold() {
        TForm2& h = *program->Form2;
        retype(h.Edit8, "");
        typeText(h.Edit8, utf8("sp9ąµßĄ"));
        QCOMPARE(h.Edit8->text(), utf8("SP9ąµßĄ"));
        QCOMPARE(program->log.Header.Category, std::string("SP9\xb9\xb5\xdf\xa5"));
        QCOMPARE(dialogs->beeps, 0);
        retype(h.Edit2, "");
        typeText(h.Edit2, utf8("Wąsж"));
        QCOMPARE(h.Edit2->text(), utf8("Wąs"));
        QCOMPARE(program->log.Header.OperatorName, std::string("W\xb9s"));
        QCOMPARE(dialogs->beeps, 1);
    }

    // A line wider than the soapbox field counts as the several lines the field shows; a final line break
    // adds none.
    void aLongSoapboxLineWraps() {
        TForm2& h = *program->Form2;
        const QString remark = "Thanks for all the contacts in this year's contest, the conditions on the "
                               "higher bands were poor "
                               "but the low bands made up for it";
        QTest::mouseClick(h.Memo1, Qt::LeftButton);
        QTest::keyClicks(h.Memo1, remark);
        const std::vector<std::string> lines = program->log.Header.Soapbox;
        QVERIFY2(lines.size() > 2, std::to_string(lines.size()).c_str());
        std::string joined;
        for (const std::string& line : lines) {
            QVERIFY(!line.empty());
            joined += line;
        }
        QCOMPARE(QString::fromStdString(joined), remark);
        // The pieces are the lines the field itself shows.
        const QTextBlock block = h.Memo1->document()->firstBlock();
        QCOMPARE(block.layout()->lineCount(), int(lines.size()));
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            QCOMPARE(block.text().mid(line.textStart(), line.textLength()), QString::fromStdString(lines[i]));
        }

        QTest::keyClick(h.Memo1, Qt::Key_Return);
        QCOMPARE(program->log.Header.Soapbox, lines);
        QTest::keyClicks(h.Memo1, "73");
        QCOMPARE(program->log.Header.Soapbox.size(), lines.size() + 1);
        QCOMPARE(program->log.Header.Soapbox.back(), std::string("73"));
    }

    // What the header window holds comes back whole from the file: blanks at the ends of values, keys
    // inside them, and the soapbox's wrapped pieces that end in the blank at which they were wrapped.
    void aSavedHeaderComesBackWhole() {
        TForm2& h = *program->Form2;
        TForm1& f = *program->Form1;
        fillRequired();
        retype(h.Edit2, "Jan Nowak ");
        retype(h.Edit3, " me@x");
        retype(h.Edit5, "NAME OF CLUB SP9KAT");
        QTest::mouseClick(h.Memo1, Qt::LeftButton);
        QTest::keyClicks(h.Memo1,
                         "CALLSIGN: SP9XYZ/P USED in the contest, thanks for all the contacts and see "
                         "you next year on every band");
        QVERIFY(program->log.Header.Soapbox.size() > 1);
        QVERIFY(program->log.Header.Soapbox.front().ends_with(' '));
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        QVERIFY(program->log.HeaderComplete);
        const CabrilloHeader typed = program->log.Header;

        QTemporaryDir folder;
        const QString first = folder.filePath("first.cbr");
        const QString second = folder.filePath("second.cbr");
        dialogs->savePaths = {first, second};
        dialogs->openPaths = {first};
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QTest::mouseClick(f.Button8, Qt::LeftButton);
        QCOMPARE(program->log.Header.OperatorName, std::string());
        QTest::mouseClick(f.Button6, Qt::LeftButton);
        QCOMPARE(program->log.Header, typed);
        QCOMPARE(h.Edit2->text(), QStringLiteral("Jan Nowak "));
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        QCOMPARE(test::fileBytes(second), test::fileBytes(first));
    }

    void tabOrderEndsInTheContestName() {
        TForm2& h = *program->Form2;
        const QList<QWidget*> expected{h.Edit1, h.Edit8, h.Edit2, h.Edit3,   h.Edit7,   h.Edit4,  h.Edit5,
                                       h.Edit6, h.Edit9, h.Memo1, h.Button3, h.Button1, h.Edit11, h.Edit1};
        h.Edit1->setFocus(Qt::OtherFocusReason);
        QList<QWidget*> visited{QApplication::focusWidget()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, expected);
        QVERIFY(h.Memo1->toPlainText().isEmpty());
    }

    // The Cabrillo 3.0 export: the categories proposed from the header's words and the log, changed in the
    // real dialog, and the file written with them; Cancel in the dialog writes nothing.
    void cabrillo3ExportTakesTheCategoriesOfTheDialog_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void cabrillo3ExportTakesTheCategoriesOfTheDialog() {
        QFETCH(bool, confirmed);
        TForm2& h = *program->Form2;
        fillRequired();
        retype(h.Edit8, "SINGLE-OP LOW");
        // Accepted as after OK, with the window left open.
        program->log.HeaderComplete = true;
        program->log.Entry.EntryOwnCall = "SP9XYZ";
        LogLineStore(program->log)
            .append("QSO: 14025 CW 2024-07-13 1207 SP9XYZ        599 28     DL1ABC        599 15     ");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.log"));
        // Station, time and overlay start without a value, offered first in their lists.
        QStringList optionalLists;
        dialogs->categoryAnswers.push_back([confirmed, &optionalLists](const Cabrillo3Categories& proposed) {
            Cabrillo3Dialog dialog(proposed);
            for (std::size_t list = 6; list < 9; ++list)
                optionalLists << dialog.Lists[list]->currentText() + "|" + dialog.Lists[list]->itemText(0) + "|" +
                                     QString::number(dialog.Lists[list]->count());
            dialog.Lists[3]->setCurrentText(QStringLiteral("QRP"));      // power
            dialog.Lists[4]->setCurrentText(QStringLiteral("ASSISTED")); // assisted
            dialog.Lists[6]->setCurrentText(QStringLiteral("HQ"));       // station
            QTest::mouseClick(confirmed ? dialog.ButtonOk : dialog.ButtonCancel, Qt::LeftButton);
            return dialog.result() == QDialog::Accepted ? std::optional(dialog.categories()) : std::nullopt;
        });
        if (confirmed)
            dialogs->savePaths.push_back(path);
        QTest::mouseClick(h.ButtonCabrillo3, Qt::LeftButton);

        QCOMPARE(dialogs->categoriesProposed, (std::vector<Cabrillo3Categories>{
                                                  {"SINGLE-OP", "20M", "CW", "LOW", "NON-ASSISTED", "ONE"}}));
        QVERIFY(dialogs->categoryAnswers.empty());
        QCOMPARE(optionalLists, (QStringList{"||12", "||5", "||7"}));
        if (!confirmed) {
            QVERIFY(dialogs->saveRequests.empty());
            QVERIFY(dialogs->shown.empty());
            return;
        }
        QCOMPARE(dialogs->saveRequests.size(), std::size_t(1));
        QCOMPARE(dialogs->saveRequests[0].parent, static_cast<QWidget*>(&h));
        QCOMPARE(dialogs->saveRequests[0].dialog.fileName, std::string("sp9xyz.log"));
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        writeCabrillo3(program->log, {"SINGLE-OP", "20M", "CW", "QRP", "ASSISTED", "ONE", "HQ"}, expected);
        QCOMPARE(test::fileBytes(path), expected.data());
        QVERIFY(expected.data().contains("CATEGORY-POWER: QRP\r\nCATEGORY-ASSISTED: ASSISTED\r\n"
                                         "CATEGORY-TRANSMITTER: ONE\r\nCATEGORY-STATION: HQ\r\nCLAIMED-SCORE"));
        QCOMPARE(dialogs->texts(), std::vector<std::string>{msg::kCabrillo3Saved});
    }

    // Alt+3 from a field of the window does what the button does.
    void altThreeSavesCabrillo3FromAnyField() {
        TForm2& h = *program->Form2;
        program->log.HeaderComplete = true;
        dialogs->categoryAnswers.push_back([](const Cabrillo3Categories&) { return std::nullopt; });
        h.Edit2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h.Edit2, Qt::Key_3, Qt::AltModifier);
        QCOMPARE(dialogs->categoriesProposed.size(), std::size_t(1));
        QVERIFY(dialogs->categoryAnswers.empty());
        QCOMPARE(h.Edit2->text(), QString());
    }

    // The button stands in the corner above the contest's name, over no other control.
    void cabrillo3ButtonCoversNoControl() {
        TForm2& h = *program->Form2;
        for (QWidget* other : h.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != h.ButtonCabrillo3 && other->isVisible())
                QVERIFY2(!other->geometry().intersects(h.ButtonCabrillo3->geometry()),
                         qPrintable(other->objectName()));
        QVERIFY(h.rect().contains(h.ButtonCabrillo3->geometry()));
    }

private:
    // The context menu's Paste, as the menu offers it for what the clipboard holds now.
    static void pasteFromContextMenu(QLineEdit* field) {
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            // Found by its shortcut: the captions are translated.
            if (action->text().endsWith(u'\t' + QKeySequence(QKeySequence::Paste).toString())) {
                QVERIFY(action->isEnabled());
                action->trigger();
                return;
            }
        }
        QFAIL("the context menu has no Paste");
    }

    // The colour a field is drawn in, taken inside its frame beyond any text.
    static QColor background(QLineEdit* field) {
        return field->grab().toImage().pixelColor(field->width() - 5, field->height() / 2);
    }
    static bool isLightBlue(const QColor& colour) {
        return colour.blue() > colour.red() + 30 && colour.blue() >= colour.green() &&
               colour.lightness() > 160;
    }

    void fillRequired() {
        TForm2& h = *program->Form2;
        retype(h.Edit1, "SP9XYZ");
        retype(h.Edit2, "Jan Nowak");
        retype(h.Edit4, "Warszawa");
    }

    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
};

ZELVIK_WINDOW_TEST(HeaderWindowTest)
#include "HeaderWindowTest.moc"
