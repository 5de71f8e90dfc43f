#include "ContestLog.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UpDown.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace zelvik;

// What a keyboard user expects of the three windows: Enter presses the focused button, every control that
// takes the focus shows it, and no caption is cut off.
class KeyboardUserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        setUpApplication();
        helpViewer = [](const QString&, QObject&, const std::function<void()>&) {};
        // With the score turned on, its controls in the main and the header window are checked as well.
        ProgramSettings().change([](ProgramOptions& options) { options.scoreShown = true; });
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
