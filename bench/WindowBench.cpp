// The windows' speed and memory, offscreen, as ratios to the core in the same run.
//   zelvik_bench_windows FILE            timings, one "name value unit" line each
//   zelvik_bench_windows --memory FILE   peak memory of the program, empty and with FILE loaded
#include "CabrilloReader.h"
#include "Dialogs.h"
#include "LogGenerator.h"
#include "LogListModel.h"
#include "LogListView.h"
#include "Program.h"
#include "QuietHost.h"
#include "RecoveryCopy.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace zelvik;

namespace {
// Answers Yes and the given file to everything.
class BenchDialogs : public Dialogs {
public:
    QString path;
    Answer message(QWidget*, const Message&) override { return Answer::Yes; }
    std::optional<QString> saveFile(QWidget*, const FileDialog&) override { return path; }
    std::optional<QString> openFile(QWidget*, const FileDialog&, const QString&) override { return path; }
    // Corrects the call, back and forth.
    std::optional<QsoFields> editQso(QWidget*, const QsoFields& fields) override {
        QsoFields corrected = fields;
        corrected.WorkedCall = ++edits % 2 ? "DL1ABC" : "DL1ABD";
        return corrected;
    }
    int edits = 0;
};

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void settle(QWidget* window) {
    QCoreApplication::processEvents();
    window->repaint();
    QCoreApplication::processEvents();
}

double startUp() {
    BenchDialogs dialogs;
    return millisecondsOf([&] {
        Program program(dialogs);
        program.Form1->show();
        settle(program.Form1);
    });
}

double loadInWindow(const QString& path) {
    BenchDialogs dialogs;
    dialogs.path = path;
    Program program(dialogs);
    program.Form1->show();
    settle(program.Form1);
    const double ms = millisecondsOf([&] {
        program.Form1->Button6Click();
        settle(program.Form1);
    });
    if (program.log.LogLines.empty())
        std::fprintf(stderr, "the window did not load %s\n", qPrintable(path));
    return ms;
}

double loadInCore(const std::string& path) {
    bench::QuietHost host;
    host.path = path;
    ContestLog log;
    return millisecondsOf([&] { LoadCabrillo(log, host); });
}

// One QSO typed into the call and exchange fields and logged with Enter, per QSO, over a number of QSOs;
// with a recovery copy in the given folder, if one is given.
double typedQso(const QString& path, int qsos, const QString& recoveryFolder = QString()) {
    BenchDialogs dialogs;
    dialogs.path = path;
    Program program(dialogs);
    if (!recoveryFolder.isEmpty())
        program.keepRecoveryCopy(recoveryFolder);
    program.Form1->show();
    if (!path.isEmpty())
        program.Form1->Button6Click();
    else {
        program.log.HeaderComplete = true;
        program.log.Entry.EntryOwnCall = "SP9ZZZ";
        if (program.recoveryCopy)
            program.recoveryCopy->logReplaced(program.log);
    }
    settle(program.Form1);
    std::vector<double> times;
    for (int i = 0; i < qsos; ++i) {
        times.push_back(millisecondsOf([&] {
            QTest::keyClicks(program.Form1->Edit4, QStringLiteral("DL1ABC"));
            QTest::keyClick(program.Form1->Edit4, Qt::Key_Return);
            QTest::keyClicks(program.Form1->Edit6, QStringLiteral("28"));
            QTest::keyClick(program.Form1->Edit6, Qt::Key_Return);
            settle(program.Form1);
        }));
    }
    if (program.recoveryCopy && !program.recoveryCopy->writing())
        std::fprintf(stderr, "the recovery copy was not written\n");
    return median(times);
}

enum class Correction { Delete, Edit, Keystroke };

// One correction of the middle line of a shown log of generated lines, or one keystroke in the call field
// that brings up the dupe mark, per run; what the step changed is taken back untimed.
double correctionInWindow(std::size_t lines, Correction kind, int runs) {
    BenchDialogs dialogs;
    Program program(dialogs);
    program.Form1->show();
    takeCabrillo(program.log, program.host, readCabrillo(bench::generateCabrillo(lines), program.log.Header));
    program.host.showLog();
    settle(program.Form1);
    LogListView* list = program.Form1->ListBox1;
    QLineEdit* call = program.Form1->Edit4;
    const int middle = static_cast<int>(lines / 2);
    const QString worked =
        QString::fromStdString(qsoFieldsOfLine(program.log.LogLines[lines / 2]).WorkedCall);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (kind == Correction::Keystroke) {
            call->setFocus();
            QTest::keyClicks(call, worked.chopped(1));
            settle(program.Form1);
            times.push_back(millisecondsOf([&] {
                QTest::keyClicks(call, worked.right(1));
                settle(program.Form1);
            }));
            QTest::keyClick(call, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(call, Qt::Key_Delete);
            continue;
        }
        list->setFocus();
        list->setCurrentRow(middle);
        settle(program.Form1);
        const Qt::Key key = kind == Correction::Delete ? Qt::Key_Delete : Qt::Key_Return;
        times.push_back(millisecondsOf([&] {
            QTest::keyClick(list, key);
            settle(program.Form1);
        }));
        if (kind == Correction::Delete)
            QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    }
    if (program.log.LogLines.size() != lines)
        std::fprintf(stderr, "the corrections left %zu lines of %zu\n", program.log.LogLines.size(), lines);
    return median(times);
}

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

int memory(const QString& path, bool load) {
    BenchDialogs dialogs;
    dialogs.path = path;
    Program program(dialogs);
    program.Form1->show();
    settle(program.Form1);
    if (load) {
        program.Form1->Button6Click();
        settle(program.Form1);
    }
    std::printf("%s %ld kB\n", load ? "memory_loaded" : "memory_empty", peakKilobytes());
    return 0;
}

template <typename F> double medianOf(int runs, F run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    return median(times);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication();
    helpViewer = [](const QString&) {};
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--memory"))
        return memory(args[3], args[2] == QLatin1String("loaded"));
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zelvik_bench_windows FILE | --memory empty|loaded FILE\n");
        return 2;
    }
    const QString path = args[1];
    std::printf("window_startup %.3f ms\n", medianOf(9, startUp));
    // Taken in turns, so that both meet the memory in the same state.
    std::vector<double> core;
    std::vector<double> window;
    for (int i = 0; i < 7; ++i) {
        core.push_back(loadInCore(path.toStdString()));
        window.push_back(loadInWindow(path));
    }
    std::printf("core_load %.3f ms\n", median(core));
    std::printf("window_load %.3f ms\n", median(window));
    std::printf("window_add_qso_empty %.3f ms\n", typedQso(QString(), 41));
    std::printf("window_add_qso_large %.3f ms\n", typedQso(path, 41));
    QTemporaryDir recovery;
    std::printf("window_add_qso_copy_empty %.3f ms\n", typedQso(QString(), 41, recovery.filePath("empty")));
    std::printf("window_add_qso_copy_large %.3f ms\n", typedQso(path, 41, recovery.filePath("large")));
    const struct {
        const char* name;
        Correction kind;
    } corrections[] = {
        {"delete", Correction::Delete}, {"edit", Correction::Edit}, {"keystroke", Correction::Keystroke}};
    // 1,000 lines fill the list as 100,000 do, where 10 leave most of it empty: the step from 1,000 to
    // 100,000 is what the length of the log adds.
    for (const auto& c : corrections) {
        std::printf("window_%s_10 %.3f ms\n", c.name, correctionInWindow(10, c.kind, 41));
        if (c.kind == Correction::Delete)
            std::printf("window_%s_1000 %.3f ms\n", c.name, correctionInWindow(1000, c.kind, 41));
        std::printf("window_%s_large %.3f ms\n", c.name, correctionInWindow(100000, c.kind, 41));
    }
    return 0;
}
