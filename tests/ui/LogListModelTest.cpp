/*
 * Sends keys and clicks through a fixed chain of log operations, from the first added line to an
 * emptied log, and compares the model's signals after each one with a written list. recordChanges
 * turns the signals into texts in one string list, while QAbstractItemModelTester watches the same
 * model. Each step starts from the lines the step before it left, so the order of the table is
 * part of the test. After a step the rows are compared with the log's lines, and the scripted
 * answers and edits must be used up.
 */
#include "LogListModel.h"
#include "LogListView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace zelvik;

// The log's list model as the real windows drive it: every operation that changes the lines keeps Qt's
// model rules (checked by Qt's own model tester) and reaches the list as the one change it is.
class LogListModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScriptedDialogs> dialogs;
    // Declared after dialogs, so if both are still held when the test object goes, the program is
    // destroyed first.
    std::unique_ptr<Program> program;

    TForm1& form() { return *program->Form1; }

    // Return in Edit4 goes on to Edit6, and Return there adds the line. A header must have been
    // accepted before, and Edit4 must be empty, as it is after an added line.
    void logCall(const char* call) {
        TForm1& f = form();
        QTest::keyClicks(f.Edit4, call);
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
    }

    // Aims at the middle of the row, counted from the top of the viewport: with a row height h,
    // row 1 is clicked at h + h / 2. That is the model's row only while the list is not scrolled.
    void clickRow(int row) {
        LogListView* list = form().ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, row * list->rowHeight() + list->rowHeight() / 2));
    }

    // The changes the model tells its views while the context lives, each with the rows it has then.
    static void recordChanges(const LogListModel* model, const QObject* context, QStringList& changes) {
        // Holds changes by reference and is copied into each connection, so the list must outlive
        // the context. The row count is read when the signal comes, not when the connection is
        // made.
        const auto record = [model, &changes](const char* what, int row) {
            changes.push_back(QStringLiteral("%1 %2 of %3").arg(what).arg(row).arg(model->rowCount()));
        };
        // The signals before a change must still see the old count. A model that stored the line
        // first would give "before insert 0 of 1" for the first line instead of "before insert 0
        // of 0".
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, context,
                [record](const QModelIndex&, int first) { record("before insert", first); });
        connect(model, &QAbstractItemModel::rowsInserted, context,
                [record](const QModelIndex&, int first) { record("insert", first); });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context,
                [record](const QModelIndex&, int first) { record("before remove", first); });
        connect(model, &QAbstractItemModel::rowsRemoved, context,
                [record](const QModelIndex&, int first) { record("remove", first); });
        connect(model, &QAbstractItemModel::dataChanged, context,
                [record](const QModelIndex& first) { record("change", first.row()); });
        // A reset names no row, so -1 takes its place and the texts keep one form.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, context,
                [record] { record("before reset", -1); });
        connect(model, &QAbstractItemModel::modelReset, context, [record] { record("reset", -1); });
    }

    // Every row shows its line of the log.
    void expectRowsOfTheLog() {
        const LogListModel* model = form().logModel();
        // Compared first: a different count returns from here, so the loop below cannot index past
        // the log's lines.
        QCOMPARE(model->rowCount(), int(program->log.LogLines.size()));
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row).data().toString(),
                     QString::fromLatin1(std::string(program->log.LogLines[std::size_t(row)]).c_str()));
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { QVERIFY(test::startProgram(dialogs, program)); }
    void cleanup() { test::stopProgram(dialogs, program); }

    void everyOperationKeepsQtsModelRules() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString loaded = folder.filePath("loaded.cbr");
        QFile file(loaded);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("CALLSIGN: SP9XYZ\r\n"
                   "QSO: 14000 PH 2024-07-13 1205 SP9XYZ        59  28     DL1ABC        59  PZK    \r\n"
                   "QSO:  7000 CW 2024-07-13 1210 SP9XYZ        599 28     OK2XYZ        599 PZK    \r\n");
        // Closing writes out what QFile still buffers; the program opens the file by its path
        // later.
        file.close();
        TForm1& f = form();
        LogListModel* model = f.logModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The context of the connections: its end cuts them, so nothing the program's teardown
        // does in cleanup can write into the changes list, which is gone by then.
        QObject recording;
        QStringList changes;
        recordChanges(model, &recording, changes);
        // Without an accepted header the first step would end in a message instead of a new line.
        test::acceptHeader(*program, "SP9XYZ");
        f.Edit4->setFocus();

        // Each told list is complete and in order, so a needless extra signal fails the step just
        // as a missing one does.
        const struct {
            const char* name;
            std::function<void()> operation;
            QStringList told;
        } steps[] = {
            {"add",
             [&] { logCall("dl1abc"); },
             {QStringLiteral("before insert 0 of 0"), QStringLiteral("insert 0 of 1")}},
            {"add another",
             [&] { logCall("ok2xyz"); },
             {QStringLiteral("before insert 1 of 1"), QStringLiteral("insert 1 of 2")}},
            {"add a third",
             [&] { logCall("sp2aaa"); },
             {QStringLiteral("before insert 2 of 2"), QStringLiteral("insert 2 of 3")}},
            {"delete the middle one",
             [&] {
                 clickRow(1);
                 // Queued before the key, because the question is asked and answered while the key
                 // is handled.
                 dialogs->answers = {Answer::Yes};
                 QTest::keyClick(f.ListBox1, Qt::Key_Delete);
             },
             {QStringLiteral("before remove 1 of 3"), QStringLiteral("remove 1 of 2")}},
            {"undo the deletion",
             [&] { QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier); },
             {QStringLiteral("before insert 1 of 2"), QStringLiteral("insert 1 of 3")}},
            {"correct the first one",
             [&] {
                 clickRow(0);
                 dialogs->edits.push_back([](const QsoFields& shown) {
                     // Only the call differs from what was shown, so the line stays at row 0 and a
                     // single change is expected.
                     QsoFields corrected = shown;
                     corrected.WorkedCall = "DL1ABD";
                     return std::optional(corrected);
                 });
                 QTest::keyClick(f.ListBox1, Qt::Key_Return);
             },
             {QStringLiteral("change 0 of 3")}},
            {"undo the correction",
             [&] { QTest::keyClick(f.ListBox1, Qt::Key_Z, Qt::ControlModifier); },
             {QStringLiteral("change 0 of 3")}},
            {"load a file",
             [&] {
                 dialogs->answers = {Answer::No};
                 dialogs->openPaths = {loaded};
                 QTest::mouseClick(f.Button6, Qt::LeftButton);
             },
             {QStringLiteral("before reset -1 of 3"), QStringLiteral("reset -1 of 2")}},
            {"new log",
             [&] {
                 // Loading did not clear the unsaved mark, so the question comes here too and
                 // needs an answer.
                 dialogs->answers = {Answer::No};
                 QTest::mouseClick(f.Button8, Qt::LeftButton);
             },
             {QStringLiteral("before reset -1 of 2"), QStringLiteral("reset -1 of 0")}},
        };
        for (const auto& step : steps) {
            changes.clear();
            step.operation();
            QVERIFY2(changes == step.told, qPrintable(step.name + QStringLiteral(": ") + changes.join(", ")));
            expectRowsOfTheLog();
            // An answer or edit left over means that a question or a correction never came up.
            QVERIFY2(dialogs->answers.empty() && dialogs->edits.empty(), step.name);
        }
        // The correction was opened once; undoing it must not open it again.
        QCOMPARE(dialogs->editsShown.size(), std::size_t(1));
        QVERIFY(program->log.LogLines.empty());
    }
};

ZELVIK_WINDOW_TEST(LogListModelTest)
#include "LogListModelTest.moc"
