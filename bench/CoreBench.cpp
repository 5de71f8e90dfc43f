// The core's speed, on demand (bench/run prints the budgets only): the log's operations, its load and its
// writers, against writing the same bytes with one write.
#include "AdifExport.h"
#include "AdifExporter.h"
#include "CabrilloReader.h"
#include "CabrilloWriter.h"
#include "ContestLog.h"
#include "CountryFile.h"
#include "LoadCabrillo.h"
#include "LogCorrections.h"
#include "LogGenerator.h"
#include "KeptScore.h"
#include "LogLineStore.h"
#include "QsoLineComposer.h"
#include "QuietHost.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"
#include "SaveCabrillo.h"
#include "WorkedBefore.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

using namespace zelvik;

namespace {
constexpr std::size_t kLargeLog = 100000;

// One folder and one generated 100,000-line file for the whole run.
struct Fixture {
    QTemporaryDir dir;
    std::string cabrilloPath;
    std::string bytes;

    Fixture() {
        bytes = bench::generateCabrillo(kLargeLog);
        cabrilloPath = dir.filePath(QStringLiteral("large.cbr")).toStdString();
        std::ofstream(cabrilloPath, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

ContestLog loadedLog() {
    ContestLog log;
    test::QuietHost host;
    host.path = fixture().cabrilloPath;
    LoadCabrillo(log, host);
    return log;
}

QsoEntry sampleEntry() {
    QsoEntry e;
    e.EntryOwnCall = "SP9ZZZ";
    e.QsoDate = "2024-07-13";
    e.QsoTime = "12:05";
    e.BandIndex = 3;
    e.RstSent = "59";
    e.RstReceived = "59";
    e.ExchangeSent = "28";
    e.ExchangeReceived = "PZK";
    e.WorkedCall = "DL1ABC";
    return e;
}

void writeOnce(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void BM_ComposeLine(benchmark::State& state) {
    const QsoEntry e = sampleEntry();
    for (auto _ : state)
        benchmark::DoNotOptimize(composeQsoLine(e, e.ExchangeSent));
}
BENCHMARK(BM_ComposeLine);

// A log of the given number of generated lines, its dupe index made as a load makes it.
ContestLog generatedLog(std::size_t lines) {
    ContestLog log;
    test::QuietHost host;
    takeCabrillo(log, host, readCabrillo(bench::generateCabrillo(lines), log.Header));
    return log;
}

void BM_AddQso(benchmark::State& state) {
    ContestLog log = generatedLog(static_cast<std::size_t>(state.range(0)));
    log.HeaderComplete = true;
    log.Entry = sampleEntry();
    test::QuietHost host;
    for (auto _ : state) {
        log.Entry.WorkedCall = "DL1ABC";
        AddQso(log, host);
        LogLineStore(log).erase(static_cast<int>(log.LogLines.size()) - 1);
    }
}
BENCHMARK(BM_AddQso)->Arg(0)->Arg(10000)->Arg(100000);

// A host whose log is followed by a recovery copy on the disk.
class JournaledHost : public test::QuietHost {
public:
    LogJournal* copy = nullptr;
    LogJournal* journal() override { return copy; }
};

// AddQso with the recovery copy: the line appended to the copy and on the disk before it returns. The
// copy is written whole once, before the timing; each QSO then costs one append and one flush.
void BM_AddQsoWithRecoveryCopy(benchmark::State& state) {
    QTemporaryDir folder;
    RecoveryFile file(folder.path());
    RecoveryCopy copy(file);
    ContestLog log;
    log.HeaderComplete = true;
    log.Entry = sampleEntry();
    LogLineStore(log).replaceAll(
        std::vector<std::string>(static_cast<std::size_t>(state.range(0)), composeQsoLine(log.Entry, "28")));
    copy.logReplaced(log);
    JournaledHost host;
    host.copy = &copy;
    for (auto _ : state) {
        log.Entry.WorkedCall = "DL1ABC";
        AddQso(log, host);
    }
    if (!copy.writing())
        state.SkipWithError("the recovery copy was not written");
    copy.finish();
}
BENCHMARK(BM_AddQsoWithRecoveryCopy)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The flush alone: one QSO line appended to the copy and on the disk.
void BM_RecoveryCopyAppendAndFlush(benchmark::State& state) {
    QTemporaryDir folder;
    RecoveryFile file(folder.path());
    file.replace([](QIODevice& device) { device.write("START-OF-LOG: 2.0\r\n"); });
    const std::string line = composeQsoLine(sampleEntry(), "28") + "\r\n";
    for (auto _ : state)
        file.append(line);
    file.remove();
}
BENCHMARK(BM_RecoveryCopyAppendAndFlush)->Unit(benchmark::kMicrosecond);

// The memory of each pass is given back before the next: the program reads its log into memory it has not
// used before, and a pass that found the memory a former benchmark freed took half the time of one that
// did not, whichever of the two it was.
template <typename Pass> void passesInFreshMemory(benchmark::State& state, Pass pass) {
    for (auto _ : state) {
        pass();
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

void BM_LoadCabrillo(benchmark::State& state) {
    passesInFreshMemory(state, [] {
        ContestLog log = loadedLog();
        benchmark::DoNotOptimize(log.LogLines.size());
    });
}
BENCHMARK(BM_LoadCabrillo)->Unit(benchmark::kMillisecond);

// A file of generated lines written once for the run, one for each size asked.
const std::string& generatedFile(std::size_t lines) {
    static std::map<std::size_t, std::string> paths;
    std::string& path = paths[lines];
    if (path.empty()) {
        path = fixture().path(("lines-" + std::to_string(lines) + ".cbr").c_str());
        writeOnce(path, bench::generateCabrillo(lines));
    }
    return path;
}

void BM_WriteCabrilloSingleWriteBaseline(benchmark::State& state) {
    const std::string path = fixture().path("baseline.cbr");
    for (auto _ : state)
        writeOnce(path, fixture().bytes);
}
BENCHMARK(BM_WriteCabrilloSingleWriteBaseline)->Unit(benchmark::kMillisecond);

void BM_SaveCabrillo(benchmark::State& state) {
    ContestLog log = loadedLog();
    test::QuietHost host;
    host.path = fixture().path("saved.cbr");
    for (auto _ : state)
        SaveCabrillo(log, host);
}
BENCHMARK(BM_SaveCabrillo)->Unit(benchmark::kMillisecond);

// Takes every byte and keeps none.
class DiscardDevice : public QIODevice {
public:
    DiscardDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        benchmark::DoNotOptimize(data);
        return size;
    }
};

// The writers alone, without a file: what the save costs besides the disk.
void BM_ComposeCabrilloOnly(benchmark::State& state) {
    const ContestLog log = loadedLog();
    DiscardDevice device;
    for (auto _ : state)
        writeCabrillo(log, device);
}
BENCHMARK(BM_ComposeCabrilloOnly)->Unit(benchmark::kMillisecond);

void BM_ComposeAdifOnly(benchmark::State& state) {
    const ContestLog log = loadedLog();
    const AdifOptions options{"IARU-HF 2024", "SP9ZZZ", true};
    DiscardDevice device;
    for (auto _ : state)
        writeAdif(log, options, device);
}
BENCHMARK(BM_ComposeAdifOnly)->Unit(benchmark::kMillisecond);

// One write and the flush to the disk that a safe save makes before it replaces the former file.
void writeOnceAndSync(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    file.write(bytes.data(), qint64(bytes.size()));
    ::fdatasync(file.handle());
}

void BM_WriteCabrilloSingleWriteSyncedBaseline(benchmark::State& state) {
    const std::string path = fixture().path("baseline-synced.cbr");
    for (auto _ : state)
        writeOnceAndSync(path, fixture().bytes);
}
BENCHMARK(BM_WriteCabrilloSingleWriteSyncedBaseline)->Unit(benchmark::kMillisecond);

// The bytes of the ADIF file of the large log, for the baselines of the same size.
std::string adifBytes() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeAdif(loadedLog(), AdifOptions{"IARU-HF 2024", "SP9ZZZ", true}, buffer);
    return buffer.data().toStdString();
}

void BM_WriteAdifSingleWriteBaseline(benchmark::State& state) {
    const std::string bytes = adifBytes();
    const std::string path = fixture().path("baseline.adi");
    for (auto _ : state)
        writeOnce(path, bytes);
}
BENCHMARK(BM_WriteAdifSingleWriteBaseline)->Unit(benchmark::kMillisecond);

void BM_WriteAdifSingleWriteSyncedBaseline(benchmark::State& state) {
    const std::string bytes = adifBytes();
    const std::string path = fixture().path("baseline-synced.adi");
    for (auto _ : state)
        writeOnceAndSync(path, bytes);
}
BENCHMARK(BM_WriteAdifSingleWriteSyncedBaseline)->Unit(benchmark::kMillisecond);

void BM_WriteAdif(benchmark::State& state) {
    const ContestLog log = loadedLog();
    const AdifOptions options{"IARU-HF 2024", "SP9ZZZ", true};
    test::QuietHost host;
    host.path = fixture().path("saved.adi");
    for (auto _ : state)
        WriteAdif(log, options, host);
}
BENCHMARK(BM_WriteAdif)->Unit(benchmark::kMillisecond);
// What one keystroke in the call field costs the core: the look-up and the mark's text. The calls typed
// are of the log's second half, each worked once before, so that both logs give the same mark.
void BM_DupeLookup(benchmark::State& state) {
    ContestLog log = generatedLog(static_cast<std::size_t>(state.range(0)));
    std::vector<std::string> calls;
    for (std::size_t i = log.LogLines.size() / 2; i < log.LogLines.size() && calls.size() < 4; ++i) {
        const std::string call = qsoFieldsOfLine(log.LogLines[i]).WorkedCall;
        if (log.Worked.workedWith(call).size() == 1)
            calls.push_back(call);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        log.Entry.WorkedCall = calls[next++ % calls.size()];
        benchmark::DoNotOptimize(workedMarkText(workedBefore(log)));
    }
}
BENCHMARK(BM_DupeLookup)->Arg(10)->Arg(100000);

// The middle line deleted and its deletion taken back.
void BM_DeleteQsoMiddle(benchmark::State& state) {
    ContestLog log = generatedLog(static_cast<std::size_t>(state.range(0)));
    test::QuietHost host;
    const int middle = static_cast<int>(log.LogLines.size() / 2);
    for (auto _ : state) {
        DeleteQso(log, host, middle);
        UndoLogCorrection(log, host);
    }
}
BENCHMARK(BM_DeleteQsoMiddle)->Arg(10)->Arg(100000);

// The middle line corrected, its call changed back and forth.
class CorrectingHost : public test::QuietHost {
public:
    int edits = 0;
    std::optional<QsoFields> editQso(const QsoFields& fields, QsoField) override {
        QsoFields corrected = fields;
        corrected.WorkedCall = ++edits % 2 ? "DL1ABC" : "DL1ABD";
        return corrected;
    }
};

void BM_EditQsoMiddle(benchmark::State& state) {
    ContestLog log = generatedLog(static_cast<std::size_t>(state.range(0)));
    CorrectingHost host;
    const int middle = static_cast<int>(log.LogLines.size() / 2);
    for (auto _ : state)
        EditQso(log, host, middle);
}
BENCHMARK(BM_EditQsoMiddle)->Arg(10)->Arg(100000);

std::string shippedCountryFile() {
    std::ifstream in(ZELVIK_SHIPPED_CTY_DAT, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped country file read into its tables, as the program does once at start.
void BM_ReadCountryFile(benchmark::State& state) {
    const std::string text = shippedCountryFile();
    for (auto _ : state) {
        const CountryFile file(text);
        if (file.error())
            state.SkipWithError("the shipped country file has a fault");
        benchmark::DoNotOptimize(file.entities());
    }
}
BENCHMARK(BM_ReadCountryFile)->Unit(benchmark::kMillisecond);

// The IARU HF score from the shipped country file; the same without a country file counts the QSOs
// alone, the baseline of what the score costs. (A load takes the contest and the own call from the file's
// header, so the baseline cannot be a contest without rules.)
ScoreSetup benchScoreSetup(bool scored) {
    static const auto countries = std::make_shared<const CountryFile>(shippedCountryFile());
    return ScoreSetup{"IARU-HF", "SP9ZZZ", {}, scored ? countries : nullptr};
}

// One QSO counted into the score and out again, beside a log of the given size.
void BM_ScoreAddQso(benchmark::State& state) {
    ContestLog log = generatedLog(static_cast<std::size_t>(state.range(0)));
    ContestScore score;
    score.setUp(benchScoreSetup(true), log.LogLines);
    log.Entry = sampleEntry();
    const std::string lines[] = {composeQsoLine(log.Entry, "28"),
                                 (log.Entry.WorkedCall = "JA1ABC", log.Entry.ExchangeReceived = "45",
                                  composeQsoLine(log.Entry, "28"))};
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& line = lines[next++ % 2];
        score.add(line);
        score.remove(line);
    }
    benchmark::DoNotOptimize(score.totals());
}
BENCHMARK(BM_ScoreAddQso)->Arg(10)->Arg(100000);

// The 100,000-line file loaded into a log whose score counts by the rules (1) or counts QSOs alone (0).
void BM_LoadScored(benchmark::State& state) {
    test::QuietHost host;
    host.path = generatedFile(kLargeLog);
    passesInFreshMemory(state, [&] {
        ContestLog log;
        const bool scored = state.range(0) != 0;
        KeptScore kept(log, [&] { return scoreSetupFollowing(log.Header, benchScoreSetup(scored)); });
        host.follower = &kept;
        LoadCabrillo(log, host);
        host.follower = nullptr;
        benchmark::DoNotOptimize(kept.score().totals());
    });
}
BENCHMARK(BM_LoadScored)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The IARU score of the 100,000 lines counted afresh on one thread, in fresh memory like the loads: the
// part of a load that counts the score.
void BM_ScoreRebuild(benchmark::State& state) {
    const ContestLog log = generatedLog(kLargeLog);
    passesInFreshMemory(state, [&] {
        ContestScore score;
        score.setUp(benchScoreSetup(true), log.LogLines);
        benchmark::DoNotOptimize(score.totals());
    });
}
BENCHMARK(BM_ScoreRebuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
