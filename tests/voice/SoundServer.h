#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/prctl.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvik::test {

// The sound format of the test's sink and recordings: a file in it reaches the recording unchanged, as
// nothing on the way resamples or mixes it.
inline constexpr int kSinkRate = 48'000;

// A PulseAudio daemon of the test's own: its folders in a temporary one, a null sink as its only output,
// and this process (and the programs it starts) pointed at it before Qt's audio looks for a server. It
// runs as root too (--system=no says so, which it only warns about), and dies with the test.
class SoundServer {
public:
    ~SoundServer() { stop(); }

    // Nothing, or what kept the daemon from starting.
    std::optional<QString> start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("pulseaudio is not installed (Debian: pulseaudio, pulseaudio-utils)");
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder");
        const QString socket = m_folder.filePath(QStringLiteral("native"));
        for (const char* sub : {"run", "state", "config"})
            QDir(m_folder.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(m_folder.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString script = m_folder.filePath(QStringLiteral("test.pa"));
        {
            QFile file(script);
            if (!file.open(QIODevice::WriteOnly))
                return QStringLiteral("cannot write %1").arg(script);
            file.write(
                QStringLiteral(
                    "load-module module-null-sink sink_name=zelvik_test format=s16le rate=%1 norewinds=1 "
                    "channels=1\n"
                    "set-default-sink zelvik_test\n"
                    "load-module module-native-protocol-unix socket=%2 auth-anonymous=1\n")
                    .arg(kSinkRate)
                    .arg(socket)
                    .toUtf8());
        }
        const QString clientConfig = m_folder.filePath(QStringLiteral("client.conf"));
        {
            QFile file(clientConfig);
            if (!file.open(QIODevice::WriteOnly))
                return QStringLiteral("cannot write %1").arg(clientConfig);
            // No client may start a daemon of its own when this one is gone.
            file.write("autospawn = no\n");
        }
        // This process and its children (the recorder) talk to this daemon only.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        qputenv("PULSE_CLIENTCONFIG", clientConfig.toUtf8());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_folder.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_folder.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("PULSE_STATE_PATH"), m_folder.filePath(QStringLiteral("state")));
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(environment);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->setStandardOutputFile(m_folder.filePath(QStringLiteral("pulseaudio.log")));
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process->start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                   QStringLiteral("--system=no"), QStringLiteral("--exit-idle-time=-1"),
                                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                                   QStringLiteral("--high-priority=no"),
                                   QStringLiteral("--log-target=stderr"), QStringLiteral("-F"), script});
        if (!m_process->waitForStarted())
            return QStringLiteral("pulseaudio did not start: %1").arg(m_process->errorString());
        // Up once pactl gets its answer; the daemon's own waiting paces the tries.
        const QDeadlineTimer deadline(10'000);
        while (!deadline.hasExpired()) {
            if (m_process->waitForFinished(50))
                return QStringLiteral("pulseaudio ended: %1").arg(log());
            QProcess pactl;
            pactl.start(QStandardPaths::findExecutable(QStringLiteral("pactl")), {QStringLiteral("info")});
            if (pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
                pactl.exitCode() == 0 && pactl.readAllStandardOutput().contains("zelvik_test"))
                return std::nullopt;
        }
        return QStringLiteral("pulseaudio did not answer in 10 s: %1").arg(log());
    }

    void stop() {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
    }

    // Freezes the daemon, as a server that hangs does, and lets it go on.
    void freeze(bool frozen) {
        if (m_process)
            ::kill(static_cast<pid_t>(m_process->processId()), frozen ? SIGSTOP : SIGCONT);
    }

    // The daemon's process, for a thread that lets it go on (QProcess belongs to the test's thread).
    pid_t pid() const { return m_process ? static_cast<pid_t>(m_process->processId()) : 0; }

    QString log() const {
        QFile file(m_folder.filePath(QStringLiteral("pulseaudio.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_process;
};

// The clock every event of a test is timed by.
inline qint64 nowMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// Records the null sink's monitor with parec, at the sink's own format, and notes when each piece of the
// sound arrived.
class MonitorRecording : public QObject {
public:
    static constexpr int kLoud = 1000; // a sample above this is sound; the tests' tones peak far higher

    bool start() {
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] { take(); });
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
                        {QStringLiteral("-d"), QStringLiteral("zelvik_test.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kSinkRate),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        // Recording once the first samples have come: a sound that starts before parec has connected
        // is not in the recording.
        return m_process.waitForStarted() && QTest::qWaitFor([this] { return !m_samples.empty(); }, 10'000);
    }
    ~MonitorRecording() override {
        m_process.kill();
        m_process.waitForFinished();
    }

    const std::vector<qint16>& samples() const { return m_samples; }
    // When the first and the latest loud sample arrived; -1 before any.
    qint64 firstLoudMs() const { return m_firstLoudMs; }
    qint64 lastLoudMs() const { return m_lastLoudMs; }
    bool heard() const { return m_firstLoudMs >= 0; }
    // Takes what parec has written so far, before its turn comes in the event loop.
    void drain() {
        m_process.waitForReadyRead(0);
        take(false);
    }
    // Called before the time of a loud piece is noted.
    void beforeSound(std::function<void()> hook) { m_beforeSound = std::move(hook); }
    // Waits until a fifth of a second more has been recorded: the sound server hands the monitor's
    // samples over in pieces, and the piece holding a sound's end comes with what follows it.
    bool goesOn() {
        const size_t now = m_samples.size();
        return QTest::qWaitFor([&] { return m_samples.size() >= now + kSinkRate / 5; }, 10'000);
    }

private:
    void take(bool hooked = true) {
        m_pending += m_process.readAllStandardOutput();
        const qsizetype whole = m_pending.size() / 2;
        bool loud = false;
        for (qsizetype i = 0; i < whole; ++i) {
            const auto sample = static_cast<qint16>(static_cast<quint8>(m_pending[2 * i]) |
                                                    (static_cast<quint8>(m_pending[2 * i + 1]) << 8));
            m_samples.push_back(sample);
            loud = loud || std::abs(sample) > kLoud;
        }
        m_pending.remove(0, whole * 2);
        if (loud) {
            if (hooked && m_beforeSound)
                m_beforeSound();
            m_lastLoudMs = nowMs();
            if (m_firstLoudMs < 0)
                m_firstLoudMs = m_lastLoudMs;
        }
    }

    QProcess m_process;
    std::function<void()> m_beforeSound;
    QByteArray m_pending;
    std::vector<qint16> m_samples;
    qint64 m_firstLoudMs = -1;
    qint64 m_lastLoudMs = -1;
};

// Follows a log file as it grows (rigctld's, which it writes line by line) and notes when each line came.
class LogFollower : public QObject {
public:
    explicit LogFollower(QString path) : m_path(std::move(path)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { take(); });
        m_timer.start(2);
    }
    // When the first line holding the text arrived after the given time; -1 when none has.
    qint64 firstMs(const QString& text, qint64 afterMs = -1) {
        take();
        for (const auto& [ms, line] : m_lines) {
            if (ms >= afterMs && line.contains(text))
                return ms;
        }
        return -1;
    }
    int count(const QString& text) {
        take();
        int n = 0;
        for (const auto& entry : m_lines)
            n += entry.second.contains(text) ? 1 : 0;
        return n;
    }

    // Reads what the log has so far.
    void drain() { take(false); }
    // Called before the time of new lines is noted.
    void beforeLines(std::function<void()> hook) { m_beforeLines = std::move(hook); }

private:
    void take(bool hooked = true) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_read))
            return;
        const QByteArray more = file.readAll();
        if (more.isEmpty())
            return;
        if (hooked && m_beforeLines)
            m_beforeLines();
        m_partial += more;
        m_read = file.pos();
        qsizetype end;
        while ((end = m_partial.indexOf('\n')) >= 0) {
            m_lines.emplace_back(nowMs(), QString::fromLocal8Bit(m_partial.first(end)));
            m_partial.remove(0, end + 1);
        }
    }

    QString m_path;
    std::function<void()> m_beforeLines;
    QTimer m_timer;
    qint64 m_read = 0;
    QByteArray m_partial;
    std::vector<std::pair<qint64, QString>> m_lines;
};

// The recording and the log noted in the order things happened, however late the event loop comes to
// them: before a piece of sound is timed, the log lines already written are taken, and before log lines
// are timed, the sound already recorded is. So a PTT line written before the sound came is timed before
// it, and one written after the sound ended after it.
inline void noteInOrder(MonitorRecording& recording, LogFollower& log) {
    recording.beforeSound([&log] { log.drain(); });
    log.beforeLines([&recording] { recording.drain(); });
}

} // namespace zelvik::test
