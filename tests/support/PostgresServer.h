#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtDebug>

#include <optional>
#include <vector>

#include <signal.h>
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
        return value(database, statement).has_value();
    }

    // What the SQL gives, unaligned, rows on lines of their own, fields split by '|'; nothing when psql
    // failed.
    std::optional<QString> value(const QString& database, const QString& statement) {
        QString output;
        if (!run(QStandardPaths::findExecutable(QStringLiteral("psql")),
                 {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                  QString::number(m_port), QStringLiteral("-U"), QString::fromLatin1(kAdmin),
                  QStringLiteral("-d"), database, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                  QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-c"),
                  statement},
                 true, &output))
            return std::nullopt;
        return output.trimmed();
    }

    // Ends, as an administrator would, every session whose application_name is this; true when there was
    // one.
    bool endSessions(const QString& database, const QString& applicationName) {
        return sql(database, QStringLiteral("SELECT 1/count(*) FROM (SELECT pg_terminate_backend(pid) FROM "
                                            "pg_stat_activity WHERE application_name = '%1') ended")
                                 .arg(applicationName));
    }

    // Makes a login role that must give its password over TCP (the others stay trusted); the server reads
    // its rules again.
    bool addPasswordRole(const QString& role, const QString& password) {
        QFile rules(m_folder.filePath(QStringLiteral("data/pg_hba.conf")));
        if (!sql(QStringLiteral("postgres"),
                 QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password)) ||
            !rules.open(QIODevice::ReadOnly))
            return false;
        // The first matching line decides: this one goes before the trusted ones.
        const QByteArray before = rules.readAll();
        rules.close();
        if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        rules.write("host all " + role.toUtf8() + " 127.0.0.1/32 scram-sha-256\n" + before);
        rules.close();
        return run(program("pg_ctl"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("reload")}) &&
               waitForReload(role);
    }

    // Stops (SIGSTOP) the server and every process of it: it takes connections and never answers, as a
    // server on a machine that hangs. thaw() lets it go on.
    void freeze() { signalAll(SIGSTOP); }
    void thaw() { signalAll(SIGCONT); }

private:
    static QString program(const char* name) { return QString::fromLatin1(kBin) + QString::fromLatin1(name); }
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }

    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // The server's processes: the postmaster (its pid heads postmaster.pid) and its children.
    std::vector<pid_t> processes() const {
        QFile pidFile(m_folder.filePath(QStringLiteral("data/postmaster.pid")));
        if (!pidFile.open(QIODevice::ReadOnly))
            return {};
        const pid_t postmaster = pid_t(pidFile.readLine().trimmed().toInt());
        std::vector<pid_t> found{postmaster};
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // pid (name) state ppid ...: the name may hold spaces, the fields after its ')' do not.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toInt() == postmaster)
                found.push_back(pid_t(entry.toInt()));
        }
        return found;
    }
    void signalAll(int signal) {
        for (const pid_t pid : processes())
            ::kill(pid, signal);
    }

    // A reload is only signalled: the rules hold once the role is refused without its password.
    bool waitForReload(const QString& role) {
        QDeadlineTimer deadline(20'000);
        while (!deadline.hasExpired()) {
            QProcess login;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("PGPASSWORD"));
            environment.insert(QStringLiteral("PGPASSFILE"), m_folder.filePath(QStringLiteral("no-pgpass")));
            login.setProcessEnvironment(environment);
            login.start(QStandardPaths::findExecutable(QStringLiteral("psql")),
                        {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                         QString::number(m_port), QStringLiteral("-U"), role, QStringLiteral("-d"),
                         QStringLiteral("postgres"), QStringLiteral("-w"), QStringLiteral("-c"),
                         QStringLiteral("SELECT 1")});
            if (login.waitForFinished(10'000) && login.exitCode() != 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Runs the program (as postgres when the test runs as root) and waits for it.
    bool run(const QString& executable, const QStringList& arguments, bool asServerUser = true,
             QString* output = nullptr) {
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
        const QByteArray said = process.readAll();
        if (!done)
            qWarning("%s failed: %s", qPrintable(executable), said.constData());
        if (output)
            *output = QString::fromUtf8(said);
        return done;
    }

    QTemporaryDir m_folder;
    bool m_initialised = false;
    quint16 m_port = 0;
};

} // namespace zelvik::test
