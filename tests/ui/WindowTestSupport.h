#pragma once

#include "ContestLog.h"
#include "Program.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WallClock.h"
#include "Windows1250.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

namespace zelvik::test {

// Today for the windows of a test that fixes it (WindowHost::localDate): New Year's Eve, and a year no
// QSO of the tests has, so that a year read from the computer's clock shows.
constexpr CalendarDate kToday{2031, 12, 31};
// Now in UTC for the same tests: noon of that day.
constexpr UtcMinute kUtcNow{kToday, 12, 0};

// Types a text the way the keyboard does: ASCII through QTest, any other character (Polish letters) as a
// key event that carries it, since QTest::keyClicks knows ASCII only.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks into a field, selects what it holds and types over it, as a user correcting a field does.
inline void retype(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot open " + path.toUtf8() + ")";
    return file.readAll();
}

// The lines as a file holds them, each ending in CR LF.
inline QByteArray crlfLines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

// The header as the user completes it before the first QSO: the own call typed in the main window and
// handed over to the header window, the required fields typed there, and OK.
inline void acceptHeader(Program& program, const char* call) {
    TForm1& f = *program.Form1;
    TForm2& h = *program.Form2;
    f.Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.Edit1, call);
    QTest::keyClick(f.Edit1, Qt::Key_Tab);
    QVERIFY(QTest::qWaitForWindowActive(&h));
    retype(h.Edit2, "Jan Nowak");
    retype(h.Edit4, "Warszawa");
    QTest::mouseClick(h.Button3, Qt::LeftButton);
    QVERIFY(program.log.HeaderComplete);
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// The call field emptied and a call typed into it with the focus there.
inline void typeCall(TForm1& f, const char* call) {
    f.Edit4->setFocus(Qt::OtherFocusReason);
    f.Edit4->selectAll();
    QTest::keyClick(f.Edit4, Qt::Key_Delete);
    QTest::keyClicks(f.Edit4, call);
}

// Starts a run of the program with scripted dialogs; true once its main window is shown and active.
inline bool startProgram(std::unique_ptr<ScriptedDialogs>& dialogs, std::unique_ptr<Program>& program) {
    dialogs = std::make_unique<ScriptedDialogs>();
    program = std::make_unique<Program>(*dialogs);
    program->Form1->show();
    return QTest::qWaitForWindowActive(program->Form1);
}

// Ends the run: the windows before the dialogs they use.
inline void stopProgram(std::unique_ptr<ScriptedDialogs>& dialogs, std::unique_ptr<Program>& program) {
    program.reset();
    dialogs.reset();
}

} // namespace zelvik::test
