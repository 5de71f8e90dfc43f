// The shared log's speed against a real PostgreSQL 15 that this program starts in a folder of its own.
//   zelvik_bench_shared    one "name value unit" line each, in ms:
//     shared_latency_median, _p99, _max           a QSO added at one of 12 stations until its line is in
//                                                 another station's log, over every receiving station
//     shared_join                                 a new station with an empty log and folder, from start()
//                                                 until its log holds the entry's 100,000 QSOs
//     shared_join_fetch, _file, _store, _recovery_whole, _state, _book
//                                                 the join's parts, each on its own: the server's answer,
//                                                 the station's file, the line store, the recovery copy written
//                                                 whole at once, the entry's state, and
//                                                 the station's book taking the versions (file and lines
//                                                 included, recovery copy not)
//
// The 12 stations run in this one process, on one event loop, each with its own log, folder, recovery copy
// and SharedLog, whose link has a thread and a connection of its own as in the program. Sending and arrival
// are timed on one clock; and what the 12 stations do on the window's thread is done one after another on
// this one, so the figures are no better than 12 computers would give.
#include "ContestLog.h"
#include "LogGenerator.h"
#include "LogLineStore.h"
#include "PostgresServer.h"
#include "QsoLineComposer.h"
#include "QuietHost.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"
#include "SharedLog.h"
#include "SharedTestSupport.h"
#include "SharedLogBook.h"
#include "SharedLogDatabase.h"
#include "SharedLogFile.h"
#include "SharedLogState.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace zelvik;

namespace {
constexpr int kStations = 12;
constexpr int kWarmUpQsos = kStations;
constexpr int kTimedQsos = 240;
constexpr std::size_t kEntryQsos = 100'000;
// What the bench waits for at most before it gives up on a QSO or a join: a failure, not a figure.
constexpr int kPatienceMs = 120'000;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return millisecondsSince(start);
}

// The host of a station without windows: the shared log's journal, and every line appended told on, and
// every change of all the lines at once.
class BenchHost : public test::QuietHost {
public:
    LogJournal* kept = nullptr;
    std::function<void(int index)> appended;
    std::function<void()> replaced;
    LogJournal* journal() override { return kept; }
    void linesChanged(const LogLinesChange& change) override {
        QuietHost::linesChanged(change);
        if (change.kind == LogLinesChange::Kind::Append && appended)
            appended(change.index);
        if (change.kind == LogLinesChange::Kind::Reset && replaced)
            replaced();
    }
};

using test::prepareStationLog;

// One station: its log, its folder with the recovery copy and the shared log's file, and its SharedLog.
struct Station {
    Station(const SharedLogSettings& settings, const QString& folder, int number)
        : recoveryFile(folder + QStringLiteral("/recovery")), recoveryCopy(recoveryFile) {
        prepareStationLog(log, number);
        host.kept = &recoveryCopy;
        shared = std::make_unique<SharedLog>(log, &host, &recoveryCopy, settings, QStringLiteral("SP9OP%1").arg(number),
                                             folder + QStringLiteral("/shared"));
    }
    bool start() {
        QString problem;
        if (!shared->start(problem)) {
            std::fprintf(stderr, "a station did not start: %s\n", qPrintable(problem));
            return false;
        }
        host.kept = shared->journal();
        return true;
    }

    ContestLog log;
    BenchHost host;
    RecoveryFile recoveryFile;
    RecoveryCopy recoveryCopy;
    std::unique_ptr<SharedLog> shared;
};

// Runs the event loop until done() holds, checked after every event handled and every few milliseconds;
// false when it did not within the patience.
bool runUntil(const std::function<bool()>& done) {
    const auto start = Clock::now();
    while (!done()) {
        if (millisecondsSince(start) > kPatienceMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Lets the stations work for a while, as an operator between two QSOs.
void pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = std::size_t(share * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

SharedLogSettings settingsFor(const test::PostgresServer& server, const QString& database, const QString& station) {
    return {QStringLiteral("127.0.0.1"), server.port(), database, QString::fromLatin1(test::PostgresServer::kAdmin),
            station, QStringLiteral("disable")};
}

// A call no other QSO of the run has: the arrival is known by its line.
std::string callOf(int n) {
    std::string call = "DL" + std::to_string(n % 10);
    for (int rest = n / 10, i = 0; i < 3; ++i, rest /= 26)
        call += char('A' + rest % 26);
    return call;
}

bool measureLatency(test::PostgresServer& server, const QString& root) {
    if (!server.sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE latency")))
        return false;
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < kStations; ++i) {
        const QString folder = root + QStringLiteral("/latency%1").arg(i);
        QDir().mkpath(folder);
        stations.push_back(std::make_unique<Station>(
            settingsFor(server, QStringLiteral("latency"), QStringLiteral("ST-%1").arg(i)), folder, i));
        if (!stations.back()->start())
            return false;
    }
    if (!runUntil([&] {
            return std::all_of(stations.begin(), stations.end(), [](const auto& s) { return s->shared->connected(); });
        })) {
        std::fprintf(stderr, "the stations did not connect\n");
        return false;
    }

    std::string awaited;
    Clock::time_point sent;
    int sender = -1;
    int arrivals = 0;
    bool timing = false;
    std::vector<double> latencies;
    for (int i = 0; i < kStations; ++i) {
        Station& station = *stations[std::size_t(i)];
        station.host.appended = [&, i](int index) {
            if (i == sender || stations[std::size_t(i)]->log.LogLines[std::size_t(index)] != awaited)
                return;
            if (timing)
                latencies.push_back(millisecondsSince(sent));
            ++arrivals;
        };
    }
    for (int n = 0; n < kWarmUpQsos + kTimedQsos; ++n) {
        sender = n % kStations;
        timing = n >= kWarmUpQsos;
        ContestLog& log = stations[std::size_t(sender)]->log;
        log.Entry.WorkedCall = callOf(n);
        log.Entry.ExchangeReceived = std::to_string(1 + n % 75);
        log.Entry.QsoTime = (n / 60 % 24 < 10 ? "0" : "") + std::to_string(n / 60 % 24) + ":" +
                            (n % 60 < 10 ? "0" : "") + std::to_string(n % 60);
        awaited = composeQsoLine(log.Entry, log.Entry.ExchangeSent);
        arrivals = 0;
        sent = Clock::now();
        // The operator's Enter.
        AddQso(log, stations[std::size_t(sender)]->host);
        if (log.LogLines.size() == 0 || log.LogLines.back() != awaited) {
            std::fprintf(stderr, "the QSO was not added as composed\n");
            return false;
        }
        if (!runUntil([&] { return arrivals == kStations - 1; })) {
            std::fprintf(stderr, "QSO %d reached %d of %d stations\n", n, arrivals, kStations - 1);
            return false;
        }
        // The sender's own version comes back meanwhile, and the stations mark themselves as working.
        pause(10);
    }
    std::printf("shared_latency_median %.3f ms\n", percentile(latencies, 0.5));
    std::printf("shared_latency_p99 %.3f ms\n", percentile(latencies, 0.99));
    std::printf("shared_latency_max %.3f ms\n", percentile(latencies, 1.0));
    std::fflush(stdout);
    return true;
}

// A bytea in COPY's text form: backslashes doubled.
std::string copyHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "\\\\x";
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// The entry's QSOs written at once through COPY, each a first version typed at one of 12 stations.
bool fillEntry(const test::PostgresServer& server, const QString& database) {
    const std::string file = bench::generateCabrillo(kEntryQsos);
    std::string rows;
    rows.reserve(kEntryQsos * 260);
    std::size_t count = 0;
    for (std::size_t from = 0; from < file.size();) {
        const std::size_t end = file.find("\r\n", from);
        const std::string_view line(file.data() + from, end - from);
        from = end + 2;
        if (!line.starts_with("QSO:"))
            continue;
        const int station = int(count++ % kStations);
        rows += QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        rows += "\t1\tST-" + std::to_string(station) + "\tSP9OP" + std::to_string(station) + "\t" + copyHex(line) +
                "\tf\n";
    }
    const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(server.port()) +
                                 " dbname=" + database.toStdString() + " user=" + test::PostgresServer::kAdmin;
    PGconn* connection = PQconnectdb(conninfo.c_str());
    bool done = PQstatus(connection) == CONNECTION_OK;
    if (done) {
        PGresult* copy = PQexec(connection, "COPY zelvik_qso (qso_id, revision, station, operator, line, deleted) "
                                            "FROM STDIN");
        done = PQresultStatus(copy) == PGRES_COPY_IN;
        PQclear(copy);
    }
    done = done && PQputCopyData(connection, rows.data(), int(rows.size())) == 1 &&
           PQputCopyEnd(connection, nullptr) == 1;
    if (done) {
        PGresult* result = PQgetResult(connection);
        done = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        while ((result = PQgetResult(connection)))
            PQclear(result);
    }
    if (!done)
        std::fprintf(stderr, "the entry's QSOs were not written: %s\n", PQerrorMessage(connection));
    PQfinish(connection);
    return done && count == kEntryQsos;
}

bool measureJoin(test::PostgresServer& server, const QString& root) {
    const QString database = QStringLiteral("entry");
    if (!server.sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE entry")))
        return false;
    QString error;
    const SharedLogSettings settings = settingsFor(server, database, QStringLiteral("SPARE"));
    auto schema = SharedLogDatabase::connect(settings, error);
    if (!schema || !schema->prepareSchema(error)) {
        std::fprintf(stderr, "no schema: %s\n", qPrintable(error));
        return false;
    }
    schema.reset();
    if (!fillEntry(server, database) || !server.sql(database, QStringLiteral("VACUUM ANALYZE zelvik_qso")))
        return false;

    // The spare computer: an empty log, an empty folder, a recovery copy as the program keeps one.
    {
        const QString folder = root + QStringLiteral("/join");
        QDir().mkpath(folder);
        Station spare(settings, folder, 0);
        bool ready = false;
        Clock::time_point started;
        double joinMs = 0;
        // The entry comes in as one change of the lines, or one by one.
        const auto whenWhole = [&] {
            if (!ready && spare.log.LogLines.size() == kEntryQsos) {
                ready = true;
                joinMs = millisecondsSince(started);
            }
        };
        spare.host.appended = [&](int) { whenWhole(); };
        spare.host.replaced = whenWhole;
        started = Clock::now();
        if (!spare.start())
            return false;
        if (!runUntil([&] { return ready; })) {
            std::fprintf(stderr, "the new station holds %zu of %zu QSOs\n", spare.log.LogLines.size(), kEntryQsos);
            return false;
        }
        std::printf("shared_join %.3f ms\n", joinMs);
        std::fflush(stdout);
    }

    // The join's parts on their own, on the same versions.
    // The statements are prepared with the schema's check, as the link does.
    auto fetcher = SharedLogDatabase::connect(settings, error);
    if (!fetcher || !fetcher->prepareSchema(error)) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(error));
        return false;
    }
    std::optional<std::vector<SharedQso>> versions;
    const double fetchMs = millisecondsOf([&] { versions = fetcher->fetchAfter(0, error); });
    if (!versions || versions->size() != kEntryQsos) {
        std::fprintf(stderr, "the versions were not fetched: %s\n", qPrintable(error));
        return false;
    }
    std::printf("shared_join_fetch %.3f ms\n", fetchMs);

    QString reason;
    SharedLogFile file(root + QStringLiteral("/parts-file.log"));
    if (!file.take(reason))
        return false;
    std::printf("shared_join_file %.3f ms\n", millisecondsOf([&] { file.append(*versions); }));

    std::vector<std::string> lines;
    lines.reserve(versions->size());
    for (const SharedQso& version : *versions)
        lines.emplace_back(version.line.constData(), std::size_t(version.line.size()));
    {
        ContestLog log;
        prepareStationLog(log, 0);
        LogLineStore store(log);
        std::printf("shared_join_store %.3f ms\n", millisecondsOf([&] {
                        for (const std::string& line : lines)
                            store.append(line);
                    }));
    }
    {
        const QString folder = root + QStringLiteral("/parts-recovery-whole");
        QDir().mkpath(folder);
        RecoveryFile recoveryFile(folder);
        RecoveryCopy copy(recoveryFile);
        ContestLog log;
        prepareStationLog(log, 0);
        LogLineStore(log).replaceAll(lines);
        std::printf("shared_join_recovery_whole %.3f ms\n", millisecondsOf([&] { copy.logReplaced(log); }));
        // Every line is in it: 80 columns and CR LF each.
        if (!copy.writing() || QFileInfo(recoveryFile.path()).size() < qint64(kEntryQsos * 82)) {
            std::fprintf(stderr, "the recovery copy was not written whole\n");
            return false;
        }
    }
    // The entry's state alone: which version of each QSO shows.
    {
        SharedLogState state;
        std::vector<SharedLostChange> lost;
        std::size_t shown = 0;
        std::printf("shared_join_state %.3f ms\n", millisecondsOf([&] {
                        for (const SharedQso& version : *versions)
                            shown += state.takeServer(version, lost).has_value();
                    }));
        if (shown != kEntryQsos)
            return false;
    }
    {
        SharedLogFile bookFile(root + QStringLiteral("/parts-book.log"));
        if (!bookFile.take(reason))
            return false;
        ContestLog log;
        prepareStationLog(log, 0);
        SharedLogBook book(log, nullptr, nullptr, bookFile, QStringLiteral("SPARE"));
        std::printf("shared_join_book %.3f ms\n", millisecondsOf([&] { book.takeArrived(*versions); }));
        if (log.LogLines.size() != kEntryQsos)
            return false;
    }
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool latency = args.size() == 1 || args.contains(QStringLiteral("--latency"));
    const bool join = args.size() == 1 || args.contains(QStringLiteral("--join"));
    if (args.size() > 2 || (!latency && !join)) {
        std::fprintf(stderr, "usage: zelvik_bench_shared [--latency | --join]\n");
        return 2;
    }
    QTemporaryDir root;
    test::PostgresServer server;
    if (!root.isValid() || !server.start()) {
        std::fprintf(stderr, "PostgreSQL 15 did not start\n");
        return 1;
    }
    if (latency && !measureLatency(server, root.path()))
        return 1;
    if (join && !measureJoin(server, root.path()))
        return 1;
    return 0;
}
