// The windows' speed and memory, offscreen, as ratios to the core in the same run.
//   zelvik_bench_windows FILE            timings, one "name value unit" line each; the figures with rig
//                                        control need Hamlib's rigctld and are left out without it
//   zelvik_bench_windows --memory FILE   peak memory of the program, empty and with FILE loaded
#include "CabrilloReader.h"
#include "CheckPartial.h"
#include "CheckPartialLine.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "LoadCabrillo.h"
#include "LogGenerator.h"
#include "LogLineStore.h"
#include "LogListModel.h"
#include "LogListView.h"
#include "LoggedCalls.h"
#include "MasterCallSource.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "QuietHost.h"
#include "RadioPanel.h"
#include "RecoveryCopy.h"
#include "RigTestSupport.h"
#include "Settings.h"
#include "ShippedFile.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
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
    std::optional<QsoFields> editQso(QWidget*, const QsoFields& fields, QsoField) override {
        QsoFields corrected = fields;
        corrected.WorkedCall = ++edits % 2 ? "DL1ABC" : "DL1ABD";
        return corrected;
    }
    int edits = 0;
    // What the radio's settings dialog answers: nothing leaves rig control as it is.
    std::optional<RigSettings> rig;
    std::optional<RigSettings> rigSettings(QWidget*, const RigSettings&) override { return rig; }
};

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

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
    test::QuietHost host;
    host.path = path;
    ContestLog log;
    return millisecondsOf([&] { LoadCabrillo(log, host); });
}

// The settings dialog saves rig control for the next start: the bench's next program must start with it
// off again.
struct RigControlOffNextTime {
    ~RigControlOffNextTime() {
        ProgramSettings().change([](ProgramOptions& options) { options.rig = RigSettings{}; });
    }
};

// Turns rig control on against the daemon, as the operator does in the settings dialog, and waits for
// the radio's first reading in the status line. The poll interval stays the program's own.
bool turnRigControlOn(Program& program, BenchDialogs& dialogs, const test::Rigctld& daemon) {
    // On 20 m in CW, whatever an earlier run left the daemon's radio on.
    if (!daemon.rigctl({"F", "14025000", "M", "CW", "0"}))
        return false;
    dialogs.rig = daemon.settings();
    program.radio->ButtonRadioClick();
    dialogs.rig.reset();
    const bool answers = QTest::qWaitFor(
        [&] { return program.radio->LabelRadio->text().startsWith(QStringLiteral("Radio: ")); }, 10'000);
    if (!answers)
        std::fprintf(stderr, "the radio did not answer: %s\n", qPrintable(program.radio->LabelRadio->text()));
    return answers;
}

// One QSO typed into the call and exchange fields and logged with Enter, per QSO, over a number of QSOs;
// with a recovery copy in the given folder, if one is given, and with rig control on against the daemon,
// if one is given: readings come every poll interval, so most QSOs see none, and the median is the QSO
// typed while the radio's thread and the daemon run beside the windows. Nothing when the radio does not
// answer.
std::optional<double> typedQso(const QString& path, int qsos, const QString& recoveryFolder = QString(),
                               const test::Rigctld* daemon = nullptr) {
    const RigControlOffNextTime rigOff;
    BenchDialogs dialogs;
    dialogs.path = path;
    Program program(dialogs);
    if (!recoveryFolder.isEmpty())
        program.keepRecoveryCopy(recoveryFolder);
    program.Form1->show();
    if (daemon && !turnRigControlOn(program, dialogs, *daemon))
        return std::nullopt;
    if (!path.isEmpty())
        program.Form1->Button6Click();
    else {
        program.log.HeaderComplete = true;
        program.log.Entry.EntryOwnCall = "SP9ZZZ";
        if (program.recoveryCopy)
            program.recoveryCopy->logReplaced(program.log);
    }
    settle(program.Form1);
    if (!daemon && program.radio->control().running())
        std::fprintf(stderr, "rig control is on where it should be off\n");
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

struct AltBFigures {
    double logged;  // Alt+B until the QSO is in the log and the window redrawn
    double reading; // Alt+B until the radio's reading on the new band has been taken in
    double both;    // Alt+B until both, the later of the two
};

// Alt+B in the call field and the QSO logged at once with Enter and Enter, with rig control on against
// the daemon at the program's own poll interval; the median of each figure over the rounds. The reading
// counts once the panel has taken it in (status line and entry follow it): the first reading after the
// key, whose frequency lies on the band the key chose while the entry is on that band too. Readings taken
// before the request never arrive, so it is the radio's answer to this request. The keyboard does not
// wait for the radio, so the reading may come before or after the logged QSO. The radio is read right
// after a request, so the poll interval enters only through a poll still under way. Nothing when the radio
// does not answer or a round does not end with the log and the radio on the new band.
std::optional<AltBFigures> altBToLoggedQso(const test::Rigctld& daemon, int rounds) {
    const RigControlOffNextTime rigOff;
    BenchDialogs dialogs;
    Program program(dialogs);
    program.Form1->show();
    program.log.HeaderComplete = true;
    program.log.Entry.EntryOwnCall = "SP9ZZZ";
    settle(program.Form1);
    if (!turnRigControlOn(program, dialogs, daemon))
        return std::nullopt;

    int band = -1; // the band Alt+B chose, while a reading on it is awaited
    std::optional<Clock::time_point> readingAt;
    QEventLoop waiting;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &waiting, &QEventLoop::quit);
    QObject::connect(&program.radio->control(), &RigControl::readingArrived, &waiting,
                     [&](const RadioReading& reading) {
                         if (band < 0 || readingAt || bandIndexOfFrequency(reading.frequencyHz) != band ||
                             program.log.Entry.BandIndex != band)
                             return;
                         readingAt = Clock::now();
                         waiting.quit();
                     });

    TForm1& f = *program.Form1;
    std::vector<double> logged, reading, both;
    // The first round is a warm-up and not counted.
    for (int round = 0; round <= rounds; ++round) {
        f.Edit4->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f.Edit4, QStringLiteral("SP%1ABC").arg(round));
        settle(program.Form1);
        const std::size_t lines = program.log.LogLines.size();
        band = -1;
        readingAt.reset();

        const auto start = Clock::now();
        QTest::keyClick(f.Edit4, Qt::Key_B, Qt::AltModifier);
        band = program.log.Entry.BandIndex;
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::keyClick(f.Edit6, Qt::Key_Return);
        settle(program.Form1);
        const auto loggedAt = Clock::now();
        if (!readingAt) {
            giveUp.start(5000);
            waiting.exec();
            giveUp.stop();
        }
        band = -1;

        if (program.log.LogLines.size() != lines + 1 || !readingAt) {
            std::fprintf(stderr, "round %d: %zu lines logged, %s\n", round,
                         program.log.LogLines.size() - lines,
                         readingAt ? "the radio on the new band" : "no reading on the new band");
            return std::nullopt;
        }
        if (round == 0)
            continue;
        logged.push_back(millisecondsBetween(start, loggedAt));
        reading.push_back(millisecondsBetween(start, *readingAt));
        both.push_back(millisecondsBetween(start, std::max(loggedAt, *readingAt)));
    }
    // Untimed: the daemon's radio is where the last line says.
    const auto hz = daemon.query({"f"});
    if (!hz || hz->isEmpty() || bandIndexOfFrequency(hz->front().toLongLong()) != program.log.Entry.BandIndex)
        std::fprintf(stderr, "rigctld's radio is not on the entry's band\n");
    return AltBFigures{median(logged), median(reading), median(both)};
}

enum class Correction { Delete, Edit, Keystroke, Scroll };

// One correction of the middle line of a shown log of generated lines, one keystroke in the call field
// that brings up the dupe mark, or one Page Down in the list from its middle line, per run; what the step
// changed is taken back untimed.
double correctionInWindow(std::size_t lines, Correction kind, int runs, bool checkPartial = false) {
    BenchDialogs dialogs;
    Program program(dialogs);
    program.settings.change([checkPartial](ProgramOptions& o) { o.checkPartial = checkPartial; });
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
        const Qt::Key key = kind == Correction::Delete ? Qt::Key_Delete
                            : kind == Correction::Edit ? Qt::Key_Return
                                                       : Qt::Key_PageDown;
        times.push_back(millisecondsOf([&] {
            QTest::keyClick(list, key);
            settle(program.Form1);
        }));
        if (kind == Correction::Delete)
            QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    }
    if (program.log.LogLines.size() != lines)
        std::fprintf(stderr, "the corrections left %zu lines of %zu\n", program.log.LogLines.size(), lines);
    program.settings.change([](ProgramOptions& o) { o.checkPartial = false; });
    return median(times);
}

// Debian's master list, whatever the operator keeps in the data folder.
MasterCallSource debianMasterList() {
    return MasterCallSource(QString(), {hamradioFilePath(QStringLiteral("MASTER.SCP"))});
}

// Check partial alone with the whole master list and a log of the given lines: for each text typed (the
// prefixes of logged calls as they are typed, a call's middle, and texts that no call holds, which search
// everything twice: for the text and for the calls one character away), the median of its runs; the
// slowest text's median is the figure.
double checkPartialInCore(std::size_t lines, int runs) {
    const MasterCallSource::Loaded list = debianMasterList().load();
    if (!list.list)
        std::fprintf(stderr, "no master call list: the figure has the log's calls only\n");
    ContestLog log;
    LogLineStore(log).replaceAll([&] {
        CabrilloHeader header;
        return readCabrillo(bench::generateCabrillo(lines), header).qsoLines;
    }());
    const LoggedCalls logged(log);
    CheckPartial check(logged);
    if (list.list)
        check.setMasterCalls(list.list->calls);
    std::vector<std::string> typed{"SP", "SP9",  "DL1A",  "K1AB",          "ABC",
                                   "/P", "QQ9Q", "QQ9QQ", "SP9XYZ/EA8/QRQ"};
    const std::string worked = qsoFieldsOfLine(log.LogLines[lines / 2]).WorkedCall;
    for (std::size_t length = 2; length <= worked.size(); ++length)
        typed.push_back(worked.substr(0, length));
    double slowest = 0;
    std::size_t shown = 0;
    for (const std::string& text : typed) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
            times.push_back(millisecondsOf([&] { shown += check.proposals(text, 40).calls.size(); }));
        slowest = std::max(slowest, median(times));
    }
    if (shown == 0)
        std::fprintf(stderr, "check partial proposed nothing\n");
    return slowest;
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

// The log's list alone, at the window's size and in its font, over the program's model: our own view
// beside Qt's QListView with uniform item sizes. Each figure is one change through the line store until
// the list is drawn again, the median over the runs; what a step changed is taken back untimed.
struct ListFigures {
    double load;     // the lines replaced by a loaded log
    double append;   // a line appended and selected, as after a typed QSO
    double erase;    // the middle line deleted
    double exchange; // the middle line corrected
    double scroll;   // Page Down from the middle line
};

void selectRow(LogListView& view, int row) {
    view.setCurrentRow(row);
}
void selectRow(QListView& view, int row) {
    view.setCurrentIndex(view.model()->index(row, 0));
}
void prepare(LogListView& view, LogListModel& model) {
    view.setModel(&model);
}
void prepare(QListView& view, LogListModel& model) {
    view.setUniformItemSizes(true);
    view.setModel(&model);
}

template <typename View> ListFigures listAlone(std::size_t count, int runs) {
    CabrilloHeader header;
    const std::vector<std::string> generated = readCabrillo(bench::generateCabrillo(count), header).qsoLines;
    ContestLog log;
    LogListModel model(log.LogLines);
    const auto store = [&] { return LogLineStore(log, &model, nullptr); };
    View view;
    view.setFont(fixedPitchFont());
    view.resize(609, 193);
    prepare(view, model);
    view.show();
    settle(&view);
    view.setFocus();
    const int middle = static_cast<int>(count / 2);
    const std::string line(generated[count / 2]);
    std::string corrected = line;
    corrected.back() = corrected.back() == '1' ? '2' : '1';
    std::vector<double> load, append, erase, exchange, scroll;
    for (int i = 0; i < runs; ++i) {
        store().replaceAll({});
        settle(&view);
        load.push_back(millisecondsOf([&] {
            store().replaceAll(generated);
            settle(&view);
        }));
        append.push_back(millisecondsOf([&] {
            store().append(line);
            selectRow(view, static_cast<int>(count));
            settle(&view);
        }));
        store().erase(static_cast<int>(count));
        selectRow(view, middle);
        settle(&view);
        erase.push_back(millisecondsOf([&] {
            store().erase(middle);
            settle(&view);
        }));
        store().insert(middle, line);
        selectRow(view, middle);
        settle(&view);
        exchange.push_back(millisecondsOf([&] {
            store().exchange(middle, corrected);
            settle(&view);
        }));
        settle(&view);
        scroll.push_back(millisecondsOf([&] {
            QTest::keyClick(&view, Qt::Key_PageDown);
            settle(&view);
        }));
    }
    return {median(load), median(append), median(erase), median(exchange), median(scroll)};
}

void printList(const char* view, std::size_t count, const ListFigures& figures) {
    const char* size = count > 1000 ? "large" : "1000";
    std::printf("list_%s_load_%s %.3f ms\n", view, size, figures.load);
    std::printf("list_%s_append_%s %.3f ms\n", view, size, figures.append);
    std::printf("list_%s_delete_%s %.3f ms\n", view, size, figures.erase);
    std::printf("list_%s_edit_%s %.3f ms\n", view, size, figures.exchange);
    std::printf("list_%s_scroll_%s %.3f ms\n", view, size, figures.scroll);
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
    // The program's settings of this run only: the operator's own (rig control among them) neither change
    // the figures nor are changed by the bench.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    setUpApplication();
    helpViewer = [](const QString&, QObject&, const std::function<void()>&) {};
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
    std::printf("window_add_qso_empty %.3f ms\n", *typedQso(QString(), 41));
    QTemporaryDir small;
    const QString tenLines = small.filePath("10.cbr");
    {
        QFile file(tenLines);
        const std::string bytes = bench::generateCabrillo(10);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            std::fprintf(stderr, "could not write %s\n", qPrintable(tenLines));
    }
    std::printf("window_add_qso_10 %.3f ms\n", *typedQso(tenLines, 41));
    std::printf("window_add_qso_large %.3f ms\n", *typedQso(path, 41));
    QTemporaryDir recovery;
    std::printf("window_add_qso_copy_empty %.3f ms\n", *typedQso(QString(), 41, recovery.filePath("empty")));
    std::printf("window_add_qso_copy_large %.3f ms\n", *typedQso(path, 41, recovery.filePath("large")));
    // With rig control on against Hamlib's daemon and its dummy radio; left out when rigctld is missing or
    // does not come up.
    test::Rigctld daemon;
    if (daemon.start()) {
        // Off and on in turns, so that both meet the machine in the same state.
        std::vector<double> off;
        std::vector<double> on;
        for (int i = 0; i < 3; ++i) {
            off.push_back(*typedQso(QString(), 41));
            if (const auto ms = typedQso(QString(), 41, QString(), &daemon))
                on.push_back(*ms);
        }
        if (on.size() == off.size()) {
            std::printf("window_add_qso_rig_off %.3f ms\n", median(off));
            std::printf("window_add_qso_rig_on %.3f ms\n", median(on));
        }
        if (const auto altB = altBToLoggedQso(daemon, 15)) {
            std::printf("window_alt_b_rig_logged %.3f ms\n", altB->logged);
            std::printf("window_alt_b_rig_reading %.3f ms\n", altB->reading);
            std::printf("window_alt_b_rig_both %.3f ms\n", altB->both);
        }
    } else {
        std::fprintf(stderr, "no rigctld: the figures with rig control are left out\n");
    }
    const struct {
        const char* name;
        Correction kind;
    } corrections[] = {
        {"delete", Correction::Delete},
        {"edit", Correction::Edit},
        {"keystroke", Correction::Keystroke},
        {"scroll", Correction::Scroll}};
    // 1,000 lines fill the list as 100,000 do, where 10 leave most of it empty: the step from 1,000 to
    // 100,000 is what the length of the log adds.
    for (const auto& c : corrections) {
        std::printf("window_%s_10 %.3f ms\n", c.name, correctionInWindow(10, c.kind, 41));
        if (c.kind == Correction::Delete || c.kind == Correction::Scroll)
            std::printf("window_%s_1000 %.3f ms\n", c.name, correctionInWindow(1000, c.kind, 41));
        std::printf("window_%s_large %.3f ms\n", c.name, correctionInWindow(100000, c.kind, 41));
    }
    // Check partial: the core alone, and a keystroke in the window with it on.
    CheckPartialLine::masterLists = debianMasterList;
    std::printf("check_partial_large %.3f ms\n", checkPartialInCore(100000, 21));
    std::printf("window_keystroke_partial_10 %.3f ms\n",
                correctionInWindow(10, Correction::Keystroke, 41, true));
    std::printf("window_keystroke_partial_large %.3f ms\n",
                correctionInWindow(100000, Correction::Keystroke, 41, true));
    // 1,000 lines fill the list as 100,000 do: the step between them is what the length of the log adds.
    for (const std::size_t count : {std::size_t{1000}, std::size_t{100000}}) {
        printList("own", count, listAlone<LogListView>(count, 21));
        printList("qt", count, listAlone<QListView>(count, 21));
    }
    return 0;
}
