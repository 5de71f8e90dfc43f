#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtDebug>

#include <unistd.h>

namespace zelvik::test {

// Debian's PostgreSQL 15 in a folder of the test's own, on a free port of the loopback, started and stopped
// by the test. The server refuses to run as root: run so (as CI does), its folder belongs to the user
// postgres that Debian's package makes, and its programs run as that user. Logins are trusted: a test
// server holds nothing.
class PostgresServer {
public:
    static constexpr const char* kBin = "/usr/lib/postgresql/15/bin/";
    static constexpr const char* kAdmin = "zelvik_admin";

    ~PostgresServer() { stop(); }

    // Makes the cluster and starts the server; true once it takes logins.
    bool start() {
        if (!m_folder.isValid() || !QFile::exists(QString::fromLatin1(kBin) + QStringLiteral("initdb"))) {
            qWarning("PostgreSQL 15 is not installed (scripts/install-deps installs it)");
            return false;
        }
        if (::geteuid() == 0 &&
            !run(QStringLiteral("/bin/chown"),
                 {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), m_folder.path()}, false))
            return false;
        if (!m_initialised) {
            if (!run(program("initdb"),
                     {QStringLiteral("-D"), dataFolder(), QStringLiteral("-A"), QStringLiteral("trust"),
                      QStringLiteral("-U"), QString::fromLatin1(kAdmin), QStringLiteral("-E"),
                      QStringLiteral("UTF8"), QStringLiteral("--no-sync")}))
                return false;
            m_initialised = true;
            m_port = freePort();
        }
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                    .arg(m_port)
                                    .arg(m_folder.path());
        return run(program("pg_ctl"),
                   {QStringLiteral("-D"), dataFolder(), QStringLiteral("-o"), options, QStringLiteral("-l"),
                    m_folder.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                    QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("start")});
    }

    // Stops the server at once, as a crash or a pulled cable would; the cluster stays for a start again.
    void stop() {
        if (m_initialised)
            run(program("pg_ctl"),
                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("-w"), QStringLiteral("stop")});
    }

    quint16 port() const { return m_port; }

    // Runs SQL as the administrator in the database; true when psql succeeded.
    bool sql(const QString& database, const QString& statement) {
        return run(QStandardPaths::findExecutable(QStringLiteral("psql")),
                   {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                    QString::number(m_port), QStringLiteral("-U"), QString::fromLatin1(kAdmin),
                    QStringLiteral("-d"), database, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                    QStringLiteral("-c"), statement});
    }

private:
    static QString program(const char* name) { return QString::fromLatin1(kBin) + QString::fromLatin1(name); }
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }

    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Runs the program (as postgres when the test runs as root) and waits for it.
    bool run(const QString& executable, const QStringList& arguments, bool asServerUser = true) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_folder.path());
        if (asServerUser && ::geteuid() == 0)
            process.start(QStringLiteral("/usr/sbin/runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                      executable} +
                              arguments);
        else
            process.start(executable, arguments);
        const bool done = process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit &&
                          process.exitCode() == 0;
        if (!done)
            qWarning("%s failed: %s", qPrintable(executable), process.readAll().constData());
        return done;
    }

    QTemporaryDir m_folder;
    bool m_initialised = false;
    quint16 m_port = 0;
};

} // namespace zelvik::test
