// The recovery copy in the windows: the notice while it cannot be written, and the normal ends of a run.

#include "LogListView.h"
#include "Messages.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

using namespace zelvik;
using namespace zelvik::test;

namespace {

std::unique_ptr<Program> startWithCopy(ScriptedDialogs& dialogs, const QString& folder) {
    auto program = std::make_unique<Program>(dialogs);
    program->keepRecoveryCopy(folder);
    program->offerRecovery();
    program->Form1->show();
    return program;
}

void typeQso(TForm1& f, const char* call) {
    QTest::keyClicks(f.Edit4, call);
    QTest::keyClick(f.Edit4, Qt::Key_Return);
    QTest::keyClick(f.Edit6, Qt::Key_Return);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class RecoveryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void noticeStaysWhileTheCopyCannotBeWrittenAndLoggingGoesOn() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        QFile blocker(top.filePath("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = top.filePath("data/Zelvik");
        ScriptedDialogs dialogs;
        auto program = startWithCopy(dialogs, folder);
        TForm1& f = *program->Form1;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* notice = f.findChild<QLabel*>("RecoveryLabel");
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());

        acceptHeader(*program, "sp9abc");
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), fromWindows1250(msg::kRecoveryWriteFailed));
        // It covers no control of the window but the summary line under the list, over which it is drawn
        // on a background of its own while it stands.
        const QObjectList stacking = f.children();
        for (QWidget* control : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == notice || !control->isVisible() ||
                !control->geometry().intersects(notice->geometry()))
                continue;
            QVERIFY2(control->objectName() == "Label13", qPrintable(control->objectName()));
            QVERIFY(notice->autoFillBackground());
            QVERIFY(stacking.indexOf(notice) > stacking.indexOf(control));
        }
        // The whole of the summary line, which takes the whole row while rig control is off.
        QCOMPARE(notice->geometry(), f.findChild<QLabel*>("Label13")->geometry());
        QCOMPARE(notice->geometry().right(), f.ListBox1->geometry().right());

        typeQso(f, "dl1abc");
        typeQso(f, "ok1xyz");
        QCOMPARE(program->log.LogLines.size(), std::size_t(2));
        QVERIFY(notice->isVisible());
        QVERIFY(dialogs.shown.empty());

        QVERIFY(QFile::remove(top.filePath("data")));
        typeQso(f, "g3aaa");
        QVERIFY(!notice->isVisible());
        const QByteArray copy = fileBytes(QDir(folder).filePath("odzysk.cbr"));
        QVERIFY(copy.startsWith("START-OF-LOG: 2.0\r\n"));
        QCOMPARE(copy.count("\r\nQSO: "), 3);
    }

    void normalEndLeavesNothingBehind_data() {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("Koniec") << false;
        QTest::newRow("closing the main window") << true;
    }

    void normalEndLeavesNothingBehind() {
        QFETCH(bool, closeWindow);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ScriptedDialogs dialogs;
        auto program = startWithCopy(dialogs, folder.path());
        TForm1& f = *program->Form1;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        acceptHeader(*program, "sp9abc");
        typeQso(f, "dl1abc");
        QVERIFY(QFile::exists(folder.filePath("odzysk.cbr")));

        // The save question comes first, and No leaves the log unsaved: the copy goes all the same.
        dialogs.answers.push_back(Answer::No);
        if (closeWindow)
            f.close();
        else
            QTest::mouseClick(f.Button5, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), std::size_t(1));
        QVERIFY(!QFile::exists(folder.filePath("odzysk.cbr")));
        program.reset();
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    void aSaveThatFailsKeepsTheRunAndItsCopy() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ScriptedDialogs dialogs;
        auto program = startWithCopy(dialogs, folder.path());
        TForm1& f = *program->Form1;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        acceptHeader(*program, "sp9abc");
        typeQso(f, "dl1abc");

        // Yes to the question, and the save goes to a folder that is not there: the run does not end.
        dialogs.answers.push_back(Answer::Yes);
        dialogs.savePaths.push_back(folder.filePath("missing/log.cbr"));
        QTest::mouseClick(f.Button5, Qt::LeftButton);
        QVERIFY(f.isVisible());
        QCOMPARE(fileBytes(folder.filePath("odzysk.cbr")).count("\r\nQSO: "), 1);
    }
};

ZELVIK_WINDOW_TEST(RecoveryWindowTest)
#include "RecoveryWindowTest.moc"
