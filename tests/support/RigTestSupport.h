#pragma once

#include "Radio.h"
#include "RigSettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtDebug>

#include <sys/prctl.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelvik::test {

// A radio whose opening hangs until the test lets it go, as a dead serial line or a silent server does.
class HangingRadio : public Radio {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
        std::atomic<bool> entered{false};
        // Readings begun, and readings that got past a held-up line and were taken.
        std::atomic<int> readsBegun{0};
        std::atomic<int> reads{0};
        std::atomic<int> closes{0};

        void release() {
            {
                const std::lock_guard lock(mutex);
                open = true;
            }
            released.notify_all();
        }
    };

    // The reading tells one radio's polls from another's.
    explicit HangingRadio(std::shared_ptr<Gate> gate, RadioReading reading = {14'025'000, "CW"})
        : m_gate(std::move(gate)), m_reading(std::move(reading)) {}

    bool open(QString&) override {
        m_gate->entered = true;
        std::unique_lock lock(m_gate->mutex);
        m_gate->released.wait(lock, [this] { return m_gate->open; });
        return true;
    }
    std::optional<RadioReading> read(QString&) override {
        ++m_gate->reads;
        return m_reading;
    }
    void close() override { ++m_gate->closes; }

protected:
    std::shared_ptr<HangingRadio::Gate> m_gate;

private:
    RadioReading m_reading;
};

// A TCP port on the loopback that was free a moment ago. Another process may take it before the test
// A radio that takes every setting, records each ("F 14020000", "M CW"), and reports what it was set to;
// its reads wait while the test holds the lock, as a slow line does.
class SettableRadio : public HangingRadio {
public:
    SettableRadio(std::shared_ptr<Gate> gate, std::shared_ptr<std::vector<std::string>> sets,
                  std::shared_ptr<std::mutex> busy)
        : HangingRadio(std::move(gate)), m_sets(std::move(sets)), m_busy(std::move(busy)) {}
    std::optional<RadioReading> read(QString& error) override {
        ++m_gate->readsBegun;
        const std::lock_guard wait(*m_busy);
        HangingRadio::read(error);
        return m_now;
    }
    bool setFrequency(std::int64_t hz, QString&) override {
        m_sets->push_back("F " + std::to_string(hz));
        m_now.frequencyHz = hz;
        return true;
    }
    bool setMode(const std::string& mode, QString&) override {
        m_sets->push_back("M " + mode);
        m_now.mode = mode;
        return true;
    }

private:
    std::shared_ptr<std::vector<std::string>> m_sets;
    std::shared_ptr<std::mutex> m_busy;
    RadioReading m_now{3'520'000, "CW"};
};

// does: good enough for a port where nothing should listen, not for one a daemon must get.
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// True when the process holds a listening TCP socket on the port. An answer on the port alone proves
// nothing: a daemon of a test running alongside may have taken it, and ours, still opening its radio, has
// not yet found out and left.
inline bool listensOn(qint64 pid, quint16 port) {
    std::set<std::string> listening; // socket inodes
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
            inode;
        const auto colon = local.find(':');
        if (state == "0A" && colon != std::string::npos &&
            std::stoul(local.substr(colon + 1), nullptr, 16) == port)
            listening.insert("socket:[" + inode + "]");
    }
    std::error_code error;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (listening.contains(std::filesystem::read_symlink(fd.path(), error).string()))
            return true;
    }
    return false;
}

// Hamlib's network daemon with its dummy radio on the loopback, started and stopped by the test.
class Rigctld {
public:
    Rigctld() : m_port(freePort()) {}
    // With further arguments for the daemon (e.g. "-P" "RIG", which lets the dummy radio take PTT), and
    // with keepLog its output, every command it serves among it, kept for served().
    explicit Rigctld(QStringList arguments, bool keepLog = false)
        : m_port(freePort()), m_arguments(std::move(arguments)) {
        if (keepLog) {
            m_logFolder = std::make_unique<QTemporaryDir>();
            m_logPath = m_logFolder->filePath(QStringLiteral("rigctld.log"));
        }
    }

    // The daemon's log (with keepLog), for a test that follows it as it grows.
    const QString& logPath() const { return m_logPath; }
    // What the daemon wrote to its log so far (with keepLog).
    QString served() const {
        QFile log(m_logPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }
    ~Rigctld() { stop(); }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // Returns once the daemon answers on its port. The first start moves to another port when a process
    // of a test running alongside took this one; a restart comes back on the same port, where the program
    // under test still looks for it.
    bool start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
        if (program.isEmpty())
            return false;
        const int ports = m_started ? 1 : 5;
        const int triesPerPort = m_started ? 5 : 1;
        for (int p = 0; p < ports; ++p) {
            if (p > 0)
                m_port = freePort();
            for (int t = 0; t < triesPerPort; ++t) {
                if (launch(program)) {
                    m_started = true;
                    return true;
                }
                // Someone holds the port for a moment, as the port probe of a test alongside does.
                if (t + 1 < triesPerPort)
                    QThread::msleep(200);
            }
        }
        qWarning("rigctld did not come up on port %d", m_port);
        return false;
    }

    // Kills the daemon outright, as a crash or a pulled cable ends it.
    void stop() {
        if (!m_process)
            return;
        if (m_process->state() != QProcess::NotRunning) {
            thaw();
            m_process->kill();
            m_process->waitForFinished();
        }
        m_process.reset();
    }

    // Holds the daemon still, as a radio's line that stops answering does, and lets it go on.
    void freeze() { ::kill(pid_t(m_process->processId()), SIGSTOP); }
    void thaw() { ::kill(pid_t(m_process->processId()), SIGCONT); }

    // Runs rigctl against the daemon; true when it succeeded (false too while the daemon is not yet up).
    bool rigctl(const QStringList& commands) const { return query(commands).has_value(); }

    // What rigctl printed for the commands, one answer a line ("f" gives the Hz, "m" the mode and the
    // passband); nothing when it failed.
    std::optional<QStringList> query(const QStringList& commands) const {
        QProcess client;
        client.start(QStandardPaths::findExecutable(QStringLiteral("rigctl")),
                     QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address()} +
                         commands);
        if (!client.waitForFinished() || client.exitStatus() != QProcess::NormalExit ||
            client.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(client.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    RigSettings settings() const { return {true, 2, address(), 0}; }

private:
    // Starts the daemon on m_port; true once it holds the port and answers there, false when it left
    // (a port already taken ends it at once, without a word) or did not come up in time.
    bool launch(const QString& program) {
        m_process = std::make_unique<QProcess>();
        // Its output goes nowhere and it dies with the test: a crashed test leaves no daemon holding the
        // test runner's pipes.
        if (m_logPath.isEmpty()) {
            m_process->setStandardOutputFile(QProcess::nullDevice());
            m_process->setStandardErrorFile(QProcess::nullDevice());
        } else {
            m_process->setProcessChannelMode(QProcess::MergedChannels);
            m_process->setStandardOutputFile(m_logPath, QIODevice::Append);
        }
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        QStringList arguments{QStringLiteral("-m"),        QStringLiteral("1"),  QStringLiteral("-T"),
                              QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)};
        if (!m_logPath.isEmpty())
            arguments << QStringLiteral("-vvvvv");
        m_process->start(program, arguments + m_arguments);
        if (m_process->waitForStarted()) {
            const QDeadlineTimer deadline(10'000);
            // Waiting for its end also paces the look-ups.
            while (!deadline.hasExpired() && !m_process->waitForFinished(20)) {
                if (listensOn(m_process->processId(), m_port) && answers())
                    return true;
            }
        }
        stop();
        return false;
    }

    // The dummy radio's frequency comes back on a line of its own when the daemon serves its clients.
    bool answers() const {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (!socket.waitForConnected(2000) || socket.write("f\n") != 2)
            return false;
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(2000))
                return false;
        }
        bool number = false;
        return socket.readLine().trimmed().toLongLong(&number) > 0 && number;
    }

    quint16 m_port;
    QStringList m_arguments;
    std::unique_ptr<QTemporaryDir> m_logFolder;
    QString m_logPath;
    bool m_started = false;
    std::unique_ptr<QProcess> m_process;
};

} // namespace zelvik::test
