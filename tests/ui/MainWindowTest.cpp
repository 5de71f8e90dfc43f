#include "ContestLog.h"
#include "Messages.h"
#include "Program.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace zelvik;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dialogs = std::make_unique<test::ScriptedDialogs>();
        program = std::make_unique<Program>(*dialogs);
        program->Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(program->Form1));
    }
    void cleanup() {
        program.reset();
        dialogs.reset();
    }

    void startsWithTheDefaults() {
        const TForm1& f = *program->Form1;
        QCOMPARE(f.Edit3->text(), QStringLiteral("12:00"));
        QCOMPARE(f.Edit5->text(), QStringLiteral("59"));
        QCOMPARE(f.Edit6->text(), QStringLiteral("PZK"));
        QCOMPARE(f.Edit8->text(), QStringLiteral("28"));
        QVERIFY(!f.Edit1->isReadOnly());
        QCOMPARE(program->Form2->Edit8->text(), QStringLiteral("CHECKLOG"));
    }

    void addWithoutHeaderShowsTheHeaderMessage() {
        QTest::mouseClick(program->Form1->Button4, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), std::size_t(1));
        QCOMPARE(dialogs->shown[0].box, errorBox(msg::kHeaderFirst));
    }

private:
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
