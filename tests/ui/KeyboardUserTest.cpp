#include "CheckPartialLine.h"
#include "ContestLog.h"
#include "FormBuilder.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

using namespace zelvik;

// What a keyboard user expects of the three windows: Enter presses the focused button, every control that
// takes the focus shows it, and no caption is cut off.
class KeyboardUserTest : public QObject {
    Q_OBJECT

    // A master list of a few calls: these tests look at the controls, and each starts the program anew.
    QTemporaryDir lists;

private slots:
    void initTestCase() {
        setUpApplication();
        helpViewer = [](const QString&, QObject&, const std::function<void()>&) {};
        QVERIFY(lists.isValid());
        test::writeFile(lists.filePath(QStringLiteral("MASTER.SCP")),
                        "# a few calls\nDL1ABC\nOK2XYZ\nSP9ZZZ\n");
        CheckPartialLine::masterLists = [this] {
            return MasterCallSource(lists.filePath(QStringLiteral("own")),
                                    {lists.filePath(QStringLiteral("MASTER.SCP"))});
        };
        // With the score, check partial and the message keys turned on, their controls in the main and the
        // header window are checked as well.
        ProgramSettings().change([](ProgramOptions& options) {
            options.scoreShown = true;
            options.checkPartial = true;
            options.keyer.enabled = true;
        });
    }
    void init() { QVERIFY(test::startProgram(dialogs, program)); }
    void cleanup() { test::stopProgram(dialogs, program); }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const auto& [window, buttons] : windowButtons())
            for (const char* button : buttons)
                for (const auto& [keyName, key] :
                     {std::pair{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}})
                    QTest::addRow("%s.%s %s", window, button, keyName) << window << button << int(key);
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        QWidget* form = shownWindow(window);
        auto* target = form->findChild<QPushButton*>(button);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        QSignalSpy clicks(target, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
    }

    // Enter in a field still presses no button: only a button that has the focus takes it.
    void enterInAFieldPressesNoButton() {
        TForm2& h = *program->Form2;
        shownWindow(QStringLiteral("Form2"));
        QSignalSpy ok(h.Button3, &QPushButton::clicked);
        QSignalSpy back(h.Button1, &QPushButton::clicked);
        h.Button3->setFocus(Qt::TabFocusReason);
        h.Edit2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h.Edit2, Qt::Key_Return);
        QCOMPARE(ok.count() + back.count(), 0);
        QVERIFY(h.isVisible());
    }

    // Each control that can take the focus looks different while it has it, however the focus came: by
    // the mouse, by the program or with the window's first showing, not only by the Tab key.
    void everyFocusableControlShowsTheFocus_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        addControlRows(takesTheFocus);
    }

    void everyFocusableControlShowsTheFocus() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QWidget* form = shownWindow(window);
        auto* target = form->findChild<QWidget*>(control);
        QVERIFY(target);
        QWidget* other = nullptr;
        for (QWidget* w : form->findChildren<QWidget*>())
            if (takesTheFocus(w) && w->window() == form && w != target && !target->isAncestorOf(w))
                other = w;
        QVERIFY(other);
        other->setFocus(Qt::OtherFocusReason);
        QVERIFY(!target->hasFocus());
        const QImage without = target->grab().toImage();
        // A mouse click or the program moves the focus: no keyboard change is on record.
        form->setAttribute(Qt::WA_KeyboardFocusChange, false);
        target->setFocus(Qt::OtherFocusReason);
        QVERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
        const QImage with = target->grab().toImage();
        QVERIFY2(with != without, "the control does not show that it has the focus");
    }

    // The ADIF window opens with the focus on its check box, which shows it before any key is pressed.
    void theAdifWindowShowsItsFocusedCheckBoxWhenOpened() {
        test::acceptHeader(*program, "SP9XYZ");
        TForm3& a = *program->Form3;
        QTest::mouseClick(program->Form1->Button7, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QVERIFY(a.CheckBox1->hasFocus());
        const QImage focused = a.CheckBox1->grab().toImage();
        a.Edit1->setFocus(Qt::OtherFocusReason);
        QVERIFY(a.CheckBox1->grab().toImage() != focused);
    }

    // Every caption fits its control with the fonts of this system: a button's and a check box's text
    // fits the room that the style leaves it, a label stays within its panel or window.
    void everyCaptionFits_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        addControlRows([](const QWidget* control) { return !caption(control).isEmpty(); });
    }

    void everyCaptionFits() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QWidget* form = shownWindow(window);
        auto* target = form->findChild<QWidget*>(control);
        QVERIFY(target);
        const int needed = target->fontMetrics().horizontalAdvance(caption(target));
        const QRect room = captionRoom(*target);
        QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                                        .arg(caption(target))
                                                        .arg(needed)
                                                        .arg(room.width())));
        // No caption runs into its parent's edge: a panel's frame or the window's border, with two pixels
        // to spare.
        const QRect inside = target->parentWidget()->contentsRect().adjusted(0, 0, -2, 0);
        QVERIFY2(inside.contains(target->geometry()),
                 qPrintable(QStringLiteral("\"%1\" runs out of its parent").arg(caption(target))));
    }

    // The spin buttons step the log's counter, not a copy of it: a counter the program set at the end of
    // its range stays there.
    void spinButtonsStepTheLogsCounter() {
        TForm1& f = *program->Form1;
        ContestLog& log = program->log;
        QTest::mouseClick(f.Edit4, Qt::LeftButton);
        log.Entry.MinuteSpin.set(60);
        QTest::mouseClick(f.UpDown1->upButton(), Qt::LeftButton);
        QCOMPARE(log.Entry.MinuteSpin.value(), 60);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
        QCOMPARE(f.UpDown1->position(), 60);
        QTest::mouseClick(f.UpDown1->downButton(), Qt::LeftButton);
        QCOMPARE(log.Entry.MinuteSpin.value(), 59);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:59"));
        QCOMPARE(f.UpDown1->position(), 59);

        // The keyboard steps it the same way.
        log.Entry.MinuteSpin.set(-1);
        f.UpDown1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.UpDown1, Qt::Key_Down);
        QCOMPARE(log.Entry.MinuteSpin.value(), -1);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:59"));
        QTest::keyClick(f.UpDown1, Qt::Key_Up);
        QCOMPARE(log.Entry.MinuteSpin.value(), 0);
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
    }

    // A screen reader names each entry field by the label above it, the label's buddy; the address's
    // further lines by their place under it.
    void everyEntryFieldIsNamedForAScreenReader_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        const struct {
            const char* window;
            const char* field;
            const char* label;
            const char* name;
        } rows[] = {
            {"Form1", "Edit1", "Label1", "Używany znak"},
            {"Form1", "Edit2", "Label4", "Data (rrrr-mm-dd)"},
            {"Form1", "ComboBox1", "Label2", "Pasmo"},
            {"Form1", "ComboBox2", "Label3", "Emisja"},
            {"Form1", "Edit3", "Label5", "Czas UTC (gg:mm)"},
            {"Form1", "Edit4", "Label6", "Znak"},
            {"Form1", "Edit6", "Label8", "Numer odebrany"},
            {"Form1", "Edit5", "Label7", "Rprt nadany"},
            {"Form1", "Edit7", "Label9", "Rprt odebrany"},
            {"Form1", "Edit8", "Label10", "Nadawana grupa kontrolna"},
            {"Form2", "Edit1", "Label4", "Używany znak"},
            {"Form2", "Edit8", "Label3", "Kategoria"},
            {"Form2", "Edit11", "Label9", "Nazwa zawodów"},
            {"Form2", "Edit2", "Label5", "Imię i nazwisko"},
            {"Form2", "Edit9", "Label1", "Operators"},
            {"Form2", "Edit3", "Label6", "E-mail"},
            {"Form2", "Edit7", "Label8", "Liczba punktów"},
            {"Form2", "Memo1", "Label10", "Dodatkowe uwagi"},
            {"Form2", "Edit4", "Label7", "Adres"},
            {"Form2", "Edit5", "", "Adres, wiersz 2"},
            {"Form2", "Edit6", "", "Adres, wiersz 3"},
        };
        for (const auto& row : rows)
            QTest::addRow("%s.%s", row.window, row.field)
                << QString::fromUtf8(row.window) << QString::fromUtf8(row.field)
                << QString::fromUtf8(row.label) << QString::fromUtf8(row.name);
    }

    void everyEntryFieldIsNamedForAScreenReader() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QWidget* form = shownWindow(window);
        auto* target = form->findChild<QWidget*>(field);
        QVERIFY(target);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
        QVERIFY(accessible);
        QCOMPARE(target->accessibleName(), name);
        // Qt on Linux names a list by its choice and leaves the list's name to the label relation.
        if (accessible->role() != QAccessible::ComboBox)
            QCOMPARE(accessible->text(QAccessible::Name), name);
        if (!label.isEmpty()) {
            auto* caption = form->findChild<QLabel*>(label);
            QVERIFY(caption);
            QCOMPARE(caption->text(), name);
            QCOMPARE(caption->buddy(), target);
            QAccessibleInterface* labelling = QAccessible::queryAccessibleInterface(caption);
            const auto labels = accessible->relations(QAccessible::Label);
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                                [labelling](const auto& relation) { return relation.first == labelling; }));
        }
    }

    // No field of the two windows is left out of the table above.
    void noEntryFieldIsNameless() {
        for (QWidget* form : {static_cast<QWidget*>(program->Form1), static_cast<QWidget*>(program->Form2)})
            for (QWidget* control : form->findChildren<QWidget*>())
                if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                    qobject_cast<QPlainTextEdit*>(control))
                    if (control->window() == form && !control->objectName().startsWith(QLatin1String("qt_")))
                        QVERIFY2(!control->accessibleName().isEmpty(),
                                 qPrintable(form->objectName() + QLatin1Char('.') + control->objectName()));
    }

    // The name a caption gives reads as the caption shows it: without the mark of its Alt key.
    void aCaptionReadsWithoutItsAltKeyMark_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reads");
        QTest::newRow("no mark") << QStringLiteral("Znak") << QStringLiteral("Znak");
        QTest::newRow("mark first") << QStringLiteral("&Czas bieżący (UTC)")
                                    << QStringLiteral("Czas bieżący (UTC)");
        QTest::newRow("mark inside") << QStringLiteral("Ra&dio") << QStringLiteral("Radio");
        QTest::newRow("an ampersand") << QStringLiteral("A && B") << QStringLiteral("A & B");
        QTest::newRow("mark at the end") << QStringLiteral("Znak&") << QStringLiteral("Znak");
        QTest::newRow("empty") << QString() << QString();
    }

    void aCaptionReadsWithoutItsAltKeyMark() {
        QFETCH(QString, caption);
        QFETCH(QString, reads);
        QCOMPARE(withoutMnemonic(caption), reads);
    }

private:
    static std::vector<std::pair<const char*, std::vector<const char*>>> windowButtons() {
        return {
            {"Form1",
             {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8"}},
            {"Form2", {"Button3", "Button1"}},
            {"Form3", {"Button1", "Button2"}},
        };
    }

    // One row for each control of the three windows that the test is for.
    static void addControlRows(const std::function<bool(const QWidget*)>& wanted) {
        const std::unique_ptr<test::ScriptedDialogs> d = std::make_unique<test::ScriptedDialogs>();
        const Program p(*d);
        for (QWidget* form :
             {static_cast<QWidget*>(p.Form1), static_cast<QWidget*>(p.Form2), static_cast<QWidget*>(p.Form3)})
            for (QWidget* control : form->findChildren<QWidget*>())
                if (control->window() == form && wanted(control))
                    QTest::addRow("%s.%s", qPrintable(form->objectName()), qPrintable(control->objectName()))
                        << form->objectName() << control->objectName();
    }

    static bool takesTheFocus(const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->objectName().size() > 0 &&
               !w->objectName().startsWith(QLatin1String("qt_"));
    }

    static QString caption(const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        return {};
    }

    // Where the style draws a control's caption.
    static QRect captionRoom(const QWidget& w) {
        if (const auto* check = qobject_cast<const QCheckBox*>(&w)) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        }
        if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            if (button->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // The text keeps clear of the button's frame.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
            return contents.adjusted(margin, 0, -margin, 0);
        }
        return w.contentsRect();
    }

    // Shows one of the three windows, active, as the user would have it.
    QWidget* shownWindow(const QString& name) {
        QWidget* form = name == QLatin1String("Form1")   ? static_cast<QWidget*>(program->Form1)
                        : name == QLatin1String("Form2") ? static_cast<QWidget*>(program->Form2)
                                                         : static_cast<QWidget*>(program->Form3);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window %s not active", qPrintable(name));
        return form;
    }

    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
};

ZELVIK_WINDOW_TEST(KeyboardUserTest)
#include "KeyboardUserTest.moc"
