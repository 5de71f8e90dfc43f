// The program as it starts for the operator, with its recovery copy in the user's data folder, driven
// through its windows by commands read line by line from the standard input, so that a test can kill it
// at any point and start it again. Each command is answered with "ok" and its name once it has run.
//
//   RecoveryDriver yes|no|none     the answer to a question asked at start-up ("none": none is expected)
//
//   header CALL NAME ADDRESS       own call in the main window, name and address in the header window, OK
//   qso CALL EXCHANGE              a QSO typed into the call and received-exchange fields, Enter in both
//   reference PATH                 writes what a save would write now, without touching the run
//   save PATH                      the save button, the save dialog answered with PATH
//   hangsave                       the save button, whose save dialog never returns
//   edit NAME                      opens the header window, types a new name and leaves it with Powrot
//   state                          prints the flags, the number of QSO lines, the notice and every box shown
//   radio                          prints "radio VISIBLE TEXT": the radio's status under the list, 0 or 1
//   polls                          prints "polls N": the radio's answers so far, readings and failures
//   quit NO|YES|-                  Koniec, the unsaved-work question answered (or none expected)

#include "CabrilloWriter.h"
#include "Program.h"
#include "RadioPanel.h"
#include "RecoveryFile.h"
#include "SafeFileWriter.h"
#include "ScriptedDialogs.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

using namespace zelvik;
using namespace zelvik::test;

namespace {

// A save dialog that never returns: the process is killed in the middle of the save.
class HangingDialogs : public ScriptedDialogs {
public:
    bool hangOnSave = false;
    std::optional<QString> saveFile(QWidget* parent, const FileDialog& dialog) override {
        if (hangOnSave) {
            std::printf("ok hangsave\n");
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
        return ScriptedDialogs::saveFile(parent, dialog);
    }
};

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A window that does not come to the front is reported: the test expects nothing but "ok".
void waitActive(QWidget* window) {
    if (!QTest::qWaitForWindowActive(window))
        say("not active " + window->objectName().toStdString());
}

QString hexOf(const std::string& bytes) {
    return QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
}

class Driver {
public:
    Driver(Program& program, HangingDialogs& dialogs) : m_program(program), m_dialogs(dialogs) {
        RigControl& control = m_program.radio->control();
        QObject::connect(&control, &RigControl::readingArrived, [this] { ++m_polls; });
        QObject::connect(&control, &RigControl::radioLost, [this] { ++m_polls; });
    }

    void run(const QStringList& words) {
        const auto command = m_commands.find(words.value(0));
        if (command == m_commands.end()) {
            say("unknown " + words.value(0).toStdString());
            return;
        }
        command->second(words);
        say("ok " + words.value(0).toStdString());
    }

private:
    void header(const QStringList& w) {
        TForm1& f = *m_program.Form1;
        TForm2& h = *m_program.Form2;
        f.Edit1->setFocus(Qt::OtherFocusReason);
        typeText(f.Edit1, w.value(1));
        QTest::keyClick(f.Edit1, Qt::Key_Tab);
        waitActive(&h);
        retype(h.Edit2, w.value(2));
        retype(h.Edit4, w.value(3));
        QTest::mouseClick(h.Button3, Qt::LeftButton);
        waitActive(&f);
    }

    void qso(const QStringList& w) {
        TForm1& f = *m_program.Form1;
        typeText(f.Edit4, w.value(1));
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        typeText(f.Edit6, w.value(2));
        QTest::keyClick(f.Edit6, Qt::Key_Return);
    }

    void reference(const QStringList& w) {
        writeFileSafely(w.value(1), [this](QIODevice& device) { writeCabrillo(m_program.log, device); });
    }

    void save(const QStringList& w) {
        m_dialogs.savePaths.push_back(w.value(1));
        QTest::mouseClick(m_program.Form1->Button2, Qt::LeftButton);
    }

    void hangSave(const QStringList&) {
        m_dialogs.hangOnSave = true;
        QTest::mouseClick(m_program.Form1->Button2, Qt::LeftButton);
    }

    void edit(const QStringList& w) {
        TForm1& f = *m_program.Form1;
        TForm2& h = *m_program.Form2;
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        waitActive(&h);
        retype(h.Edit2, w.value(1));
        QTest::mouseClick(h.Button1, Qt::LeftButton);
    }

    void state(const QStringList&) {
        const ContestLog& log = m_program.log;
        const auto* notice = m_program.Form1->findChild<QLabel*>(QStringLiteral("RecoveryLabel"));
        say(QStringLiteral("state header=%1 modified=%2 lines=%3 notice=%4")
                .arg(int(log.HeaderComplete))
                .arg(int(log.LogModified))
                .arg(log.LogLines.size())
                .arg(int(notice && notice->isVisible()))
                .toStdString());
        for (const auto& shown : m_dialogs.shown)
            say("box " + hexOf(shown.box.text).toStdString());
    }

    void radio(const QStringList&) {
        const QLabel* label = m_program.radio->LabelRadio;
        say(QStringLiteral("radio %1 %2").arg(int(label->isVisible())).arg(label->text()).toStdString());
    }

    void polls(const QStringList&) { say("polls " + std::to_string(m_polls)); }

    void quit(const QStringList& w) {
        const QString answer = w.value(1);
        if (answer != QStringLiteral("-"))
            m_dialogs.answers.push_back(answer == QStringLiteral("YES") ? Answer::Yes : Answer::No);
        QTest::mouseClick(m_program.Form1->Button5, Qt::LeftButton);
    }

    using Command = std::function<void(const QStringList&)>;
    Program& m_program;
    HangingDialogs& m_dialogs;
    int m_polls = 0;
    const std::map<QString, Command> m_commands{
        {QStringLiteral("header"), [this](const QStringList& w) { header(w); }},
        {QStringLiteral("qso"), [this](const QStringList& w) { qso(w); }},
        {QStringLiteral("reference"), [this](const QStringList& w) { reference(w); }},
        {QStringLiteral("save"), [this](const QStringList& w) { save(w); }},
        {QStringLiteral("hangsave"), [this](const QStringList& w) { hangSave(w); }},
        {QStringLiteral("edit"), [this](const QStringList& w) { edit(w); }},
        {QStringLiteral("state"), [this](const QStringList& w) { state(w); }},
        {QStringLiteral("radio"), [this](const QStringList& w) { radio(w); }},
        {QStringLiteral("polls"), [this](const QStringList& w) { polls(w); }},
        {QStringLiteral("quit"), [this](const QStringList& w) { quit(w); }},
    };
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    HangingDialogs dialogs;
    const QString startAnswer = app.arguments().value(1);
    if (startAnswer != QStringLiteral("none"))
        dialogs.answers.push_back(startAnswer == QStringLiteral("yes") ? Answer::Yes : Answer::No);

    std::unique_ptr<Driver> driver;
    std::unique_ptr<QSocketNotifier> input;
    std::string pending;
    const auto readCommands = [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        pending.append(buffer, std::size_t(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromUtf8(pending.data(), qsizetype(end));
            pending.erase(0, end + 1);
            driver->run(line.split(QLatin1Char('\t')));
        }
    };
    // The program starts as the operator's does; the commands come in once its main window is shown.
    return runProgram(dialogs, [&](Program& program) {
        waitActive(program.Form1);
        say("folder " + RecoveryFile::defaultFolder().toStdString());
        driver = std::make_unique<Driver>(program, dialogs);
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, readCommands);
    });
}
