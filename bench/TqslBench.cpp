// Reading a Cabrillo log in process, beside tqsllib (the library behind LoTW's TQSL, from Debian's
// trustedqsl package) reading the same log: the Cabrillo 3.0 export of the generated 100,000-line log,
// which both read to its end, and for the record Zelvik's own file of that log.
#include "Cabrillo3Writer.h"
#include "ContestLog.h"
#include "LoadCabrillo.h"
#include "LogGenerator.h"
#include "QuietHost.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

// tqsllib's few C functions: Debian's package ships the library without its headers.
extern "C" {
using tQSL_Cabrillo = void*;
struct tqsl_cabrilloField {
    char name[65];
    char value[41];
};
int tqsl_init();
int tqsl_beginCabrillo(tQSL_Cabrillo* cab, const char* filename);
int tqsl_getCabrilloField(tQSL_Cabrillo cab, tqsl_cabrilloField* field, int* err);
int tqsl_endCabrillo(tQSL_Cabrillo* cab);
}

using namespace zelvik;

namespace {
constexpr int kCabrilloEof = 1;
constexpr int kCabrilloEor = 6;
constexpr std::size_t kLines = 100000;

struct Files {
    QTemporaryDir dir;
    std::string own;       // the generated log as Zelvik saves it
    std::string cabrillo3; // its Cabrillo 3.0 export

    Files() {
        // tqsllib keeps its own files in the folder this names: a run leaves the user's alone.
        QDir(dir.path()).mkdir(QStringLiteral("tqsl"));
        ::setenv("TQSLDIR", QDir(dir.path()).filePath(QStringLiteral("tqsl")).toLocal8Bit().constData(), 1);
        own = dir.filePath(QStringLiteral("own.cbr")).toStdString();
        cabrillo3 = dir.filePath(QStringLiteral("export.log")).toStdString();
        const std::string bytes = bench::generateCabrillo(kLines);
        std::ofstream(own, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        ContestLog log;
        test::QuietHost host;
        host.path = own;
        LoadCabrillo(log, host);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCabrillo3(log, proposedCabrillo3Categories("", log.LogLines), buffer);
        std::ofstream(cabrillo3, std::ios::binary).write(buffer.data().constData(), buffer.data().size());
    }
};

const Files& files() {
    static const Files f;
    return f;
}

void loadWithZelvik(benchmark::State& state, const std::string& path) {
    test::QuietHost host;
    host.path = path;
    for (auto _ : state) {
        ContestLog log;
        LoadCabrillo(log, host);
        if (log.LogLines.size() != kLines)
            state.SkipWithError("Zelvik did not read every QSO");
        benchmark::DoNotOptimize(log.LogLines.size());
    }
}

void BM_ZelvikReadsCabrillo3(benchmark::State& state) {
    loadWithZelvik(state, files().cabrillo3);
}
BENCHMARK(BM_ZelvikReadsCabrillo3)->Unit(benchmark::kMillisecond);

void BM_ZelvikReadsItsOwnFile(benchmark::State& state) {
    loadWithZelvik(state, files().own);
}
BENCHMARK(BM_ZelvikReadsItsOwnFile)->Unit(benchmark::kMillisecond);

// Every field of every QSO, as TQSL takes them one after another.
void BM_TqslReadsCabrillo3(benchmark::State& state) {
    const std::string& path = files().cabrillo3;
    if (tqsl_init() != 0)
        return state.SkipWithError("tqsllib did not start");
    for (auto _ : state) {
        tQSL_Cabrillo cab = nullptr;
        if (tqsl_beginCabrillo(&cab, path.c_str()) != 0)
            return state.SkipWithError("tqsllib did not open the export");
        std::size_t records = 0;
        for (;;) {
            tqsl_cabrilloField field{};
            int status = 0;
            if (tqsl_getCabrilloField(cab, &field, &status) != 0) {
                state.SkipWithError("tqsllib stopped inside the export");
                break;
            }
            if (status == kCabrilloEof)
                break;
            records += status == kCabrilloEor;
            benchmark::DoNotOptimize(field);
        }
        tqsl_endCabrillo(&cab);
        if (records != kLines)
            state.SkipWithError("tqsllib did not read every QSO");
    }
}
BENCHMARK(BM_TqslReadsCabrillo3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
