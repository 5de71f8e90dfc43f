#pragma once

#include "Radio.h"
#include "RigSettings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <sys/prctl.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>

namespace zelvik::test {

// A radio whose opening hangs until the test lets it go, as a dead serial line or a silent server does.
class HangingRadio : public Radio {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
        std::atomic<bool> entered{false};
        std::atomic<int> reads{0};

        void release() {
            {
                const std::lock_guard lock(mutex);
                open = true;
            }
            released.notify_all();
        }
    };

    explicit HangingRadio(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {}

    bool open(QString&) override {
        m_gate->entered = true;
        std::unique_lock lock(m_gate->mutex);
        m_gate->released.wait(lock, [this] { return m_gate->open; });
        return true;
    }
    std::optional<RadioReading> read(QString&) override {
        ++m_gate->reads;
        return RadioReading{14'025'000, "CW"};
    }
    void close() override {}

private:
    std::shared_ptr<HangingRadio::Gate> m_gate;
};

// A free TCP port on the loopback, for a server the test starts.
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Hamlib's network daemon with its dummy radio on the loopback, started and stopped by the test.
class Rigctld {
public:
    Rigctld() : m_port(freePort()) {}
    ~Rigctld() { stop(); }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    bool start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
        if (program.isEmpty())
            return false;
        m_process = std::make_unique<QProcess>();
        // Its output goes nowhere and it dies with the test: a crashed test leaves no daemon holding the
        // test runner's pipes.
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->setStandardErrorFile(QProcess::nullDevice());
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process->start(program,
                         {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)});
        return m_process->waitForStarted();
    }

    // Kills the daemon outright, as a crash or a pulled cable ends it.
    void stop() {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
    }

    // Runs rigctl against the daemon; true when it succeeded (false too while the daemon is not yet up).
    bool rigctl(const QStringList& commands) const {
        QProcess client;
        client.start(QStandardPaths::findExecutable(QStringLiteral("rigctl")),
                     QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address()} +
                         commands);
        return client.waitForFinished() && client.exitStatus() == QProcess::NormalExit &&
               client.exitCode() == 0;
    }

    RigSettings settings() const { return {true, 2, address(), 0}; }

private:
    quint16 m_port;
    std::unique_ptr<QProcess> m_process;
};

} // namespace zelvik::test
