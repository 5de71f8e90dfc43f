#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zelvik::test {

// One run of the program as the operator starts it (RecoveryDriver), with its data and settings in the
// folders given, driven through its windows by commands on its standard input.
class DriverRun {
public:
    // An empty configHome leaves the settings where the test's environment has them.
    DriverRun(const QString& dataHome, const QString& configHome, int waitMs) : m_waitMs(waitMs) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        if (!configHome.isEmpty())
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~DriverRun() {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }
    DriverRun(const DriverRun&) = delete;
    DriverRun& operator=(const DriverRun&) = delete;

    // Starts the program with the answer to a question at start-up; the first line it printed ("folder
    // ..." once its main window is up).
    QString start(const QString& startAnswer) {
        m_process.start(QStringLiteral(ZELVIK_RECOVERY_DRIVER), {startAnswer});
        return readLine();
    }

    // Runs a command, its words separated by tabs; the lines it printed before its "ok".
    QStringList send(const QString& command) {
        m_process.write((command + QLatin1Char('\n')).toUtf8());
        const QString done = QStringLiteral("ok ") + command.section(QLatin1Char('\t'), 0, 0);
        QStringList printed;
        for (QString line = readLine(); line != done; line = readLine()) {
            if (line.isNull())
                return printed << QStringLiteral("(no answer to %1)").arg(command);
            printed << line;
        }
        return printed;
    }

    void kill() {
        m_process.kill();
        m_process.waitForFinished(m_waitMs);
    }

    bool running() const { return m_process.state() == QProcess::Running; }

    QString howItEnded() const {
        if (running())
            return QStringLiteral("still running");
        return QStringLiteral("ended: %1, code %2")
            .arg(m_process.exitStatus() == QProcess::NormalExit ? QStringLiteral("normal exit")
                                                                : QStringLiteral("crashed"))
            .arg(m_process.exitCode());
    }

    // Whether the program ended by itself, normally.
    bool endsNormally() {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(m_waitMs) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QString readLine() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(m_waitMs))
                return {};
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
    int m_waitMs;
};

} // namespace zelvik::test
