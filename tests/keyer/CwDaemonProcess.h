#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUdpSocket>
#include <QtDebug>

#include <sys/prctl.h>
#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace zelvik::test {

// A UDP port on the loopback that was free a moment ago.
inline quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// True when the process holds a UDP socket bound to the port.
inline bool boundUdp(qint64 pid, quint16 port) {
    std::set<std::string> bound; // socket inodes
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream lines(table);
        std::string line;
        std::getline(lines, line); // the heading
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
                inode;
            const auto colon = local.rfind(':');
            if (colon != std::string::npos && std::stoul(local.substr(colon + 1), nullptr, 16) == port)
                bound.insert("socket:[" + inode + "]");
        }
    }
    std::error_code error;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (bound.contains(std::filesystem::read_symlink(fd.path(), error).string()))
            return true;
    }
    return false;
}

// The Debian cwdaemon on a free port, keying nothing and sounding nothing, started and stopped by the
// test. At the verbosity "information" it prints each request it takes, each character it queues, each
// speed it is asked for and each abort.
class CwDaemonProcess {
public:
    ~CwDaemonProcess() { stop(); }

    // Returns once the daemon holds its port. With no port, a free one; one taken by a test alongside
    // before the daemon got it gives way to another.
    bool start(quint16 port = 0) {
        const QString program = QStandardPaths::findExecutable(
            QStringLiteral("cwdaemon"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (program.isEmpty()) {
            qWarning("cwdaemon is not installed (scripts/install-deps installs it)");
            return false;
        }
        const int tries = port == 0 ? 5 : 1;
        for (int t = 0; t < tries; ++t) {
            m_port = port == 0 ? freeUdpPort() : port;
            if (launch(program))
                return true;
        }
        qWarning("cwdaemon did not come up: %s", m_output.constData());
        return false;
    }

    void stop() {
        if (!m_process)
            return;
        thaw();
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished();
        }
        m_process.reset();
    }

    // Holds the daemon still, as a machine that hangs does: its port stays bound, nothing answers.
    void freeze() { ::kill(pid_t(m_process->processId()), SIGSTOP); }
    void thaw() {
        if (m_process && m_process->state() != QProcess::NotRunning)
            ::kill(pid_t(m_process->processId()), SIGCONT);
    }

    quint16 port() const { return m_port; }

    // Everything the daemon printed so far.
    const QByteArray& output() {
        if (m_process)
            m_output += m_process->readAllStandardOutput();
        return m_output;
    }
    // The lines of the output holding the text.
    QByteArrayList linesWith(const QByteArray& text) {
        QByteArrayList found;
        for (const QByteArray& line : output().split('\n'))
            if (line.contains(text))
                found << line;
        return found;
    }
    // The texts the daemon was given to key, in order.
    QByteArrayList keyedTexts() {
        QByteArrayList texts;
        const QByteArray head = ":II: request: \"";
        for (const QByteArray& line : linesWith(head)) {
            const qsizetype from = line.indexOf(head) + head.size();
            texts << line.mid(from, line.lastIndexOf('"') - from);
        }
        return texts;
    }
    // Forgets what was printed so far.
    void clearOutput() {
        output();
        m_output.clear();
    }

private:
    bool launch(const QString& program) {
        m_output.clear();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process->start(program, {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("null"),
                                   QStringLiteral("-x"), QStringLiteral("n"), QStringLiteral("-y"),
                                   QStringLiteral("i"), QStringLiteral("-p"), QString::number(m_port)});
        if (m_process->waitForStarted()) {
            const QDeadlineTimer deadline(10'000);
            // Waiting for its end also paces the look-ups; a port already taken ends it at once.
            while (!deadline.hasExpired() && !m_process->waitForFinished(20)) {
                if (boundUdp(m_process->processId(), m_port))
                    return true;
            }
        }
        output();
        stop();
        return false;
    }

    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
};

} // namespace zelvik::test
