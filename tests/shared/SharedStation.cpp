// One station of a shared entry without windows, for the tests of several stations: the program's own log,
// recovery copy and shared log, fed by an operator who types QSOs at random moments.
//
//   SharedStation <folder> <server port> <database> <user> <station> <seed> <QSOs to type> <calls file>
//
// The folder keeps the station's recovery copy, its shared log file and "typed.txt": each QSO line is
// written there (and synced) just before the QSO is added, so a station killed and started again goes on
// where it stopped. On standard output it says "typed" once all are typed and on the server; on standard
// input "finish <N>" makes it wait until it has the server's versions up to N, then save its log to
// "final.log" and the table of its score, as it counted it QSO by QSO, to "score.txt", say "finished" and
// end.
#include "BandModeTables.h"
#include "CabrilloWriter.h"
#include "CountryFileSource.h"
#include "KeptScore.h"
#include "QsoLineComposer.h"
#include "QuietHost.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"
#include "RecoveryOffer.h"
#include "ScoreText.h"
#include "SharedLog.h"
#include "SharedTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <random>

using namespace zelvik;

namespace {
using StationHost = test::JournalHost<test::QuietHost>;

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.push_back(QString::fromLatin1(line));
    return lines;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 9) {
        std::cerr << "usage: SharedStation <folder> <port> <database> <user> <station> <seed> <qsos> <calls>\n";
        return 2;
    }
    const QDir folder(args[1]);
    SharedLogSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = args[2].toInt();
    settings.database = args[3];
    settings.user = args[4];
    settings.station = args[5];
    settings.sslMode = QStringLiteral("disable");
    const int stationNumber = args[5].mid(args[5].indexOf('-') + 1).toInt();
    std::mt19937 random(args[6].toUInt());
    const int toType = args[7].toInt();
    const QStringList calls = readLines(args[8]);
    const QString typedPath = folder.filePath(QStringLiteral("typed.txt"));

    ContestLog log;
    test::prepareStationLog(log, stationNumber);

    const std::shared_ptr<const CountryFile> countries = CountryFileSource().load().file;
    KeptScore score(log, [&] { return ScoreSetup{"IARU-HF", "SN0HQ", {}, countries}; });
    StationHost host;
    host.follower = &score;
    RecoveryFile recoveryFile(folder.filePath(QStringLiteral("recovery")));
    RecoveryCopy recoveryCopy(recoveryFile);
    host.kept = &recoveryCopy;
    // Started again after a kill: the operator takes the copy back, as the program offers.
    if (recoveryFile.leftBehind())
        OfferRecovery(log, host, recoveryFile);
    // The restored log is the copy's file, not this run's header: the station logs on under its own.
    log.HeaderComplete = true;

    SharedLog shared(log, &host, &recoveryCopy, settings, QStringLiteral("SP9OP%1").arg(stationNumber),
                     folder.filePath(QStringLiteral("shared")));
    QString problem;
    if (!shared.start(problem)) {
        std::cerr << problem.toStdString() << "\n";
        return 3;
    }
    host.kept = shared.journal();
    QObject::connect(&shared, &SharedLog::changeLost,
                     [](const QString& message) { std::cerr << message.toStdString() << "\n"; });

    QFile typed(typedPath);
    int typedCount = int(readLines(typedPath).size());
    if (!typed.open(QIODevice::Append)) {
        std::cerr << "cannot write " << typedPath.toStdString() << "\n";
        return 3;
    }
    int minute = typedCount;
    QTimer typing;
    typing.setSingleShot(true);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        if (typedCount >= toType)
            return;
        QsoEntry& e = log.Entry;
        e.WorkedCall = calls[int(random() % calls.size())].toStdString();
        e.ExchangeReceived = std::to_string(1 + random() % 75);
        e.QsoTime = QStringLiteral("%1:%2").arg(12 + minute / 60 % 12, 2, 10, QChar('0'))
                        .arg(minute % 60, 2, 10, QChar('0')).toStdString();
        ++minute;
        const std::string line = composeQsoLine(e, e.ExchangeSent) + "\n";
        typed.write(line.data(), qint64(line.size()));
        typed.flush();
        ::fsync(typed.handle());
        AddQso(log, host);
        if (++typedCount < toType)
            typing.start(int(random() % 120));
    });
    if (typedCount < toType)
        typing.start(0);

    // All typed is said once the server has every QSO of this station: the test then reads the server whole.
    bool saidTyped = false;
    qint64 finishAt = -1;
    const auto finishWhenCaughtUp = [&] {
        if (!saidTyped && typedCount >= toType && shared.book().pending().empty()) {
            saidTyped = true;
            std::cout << "typed" << std::endl;
        }
        if (finishAt < 0 || shared.book().lastSequence() < finishAt || !shared.book().pending().empty())
            return;
        QSaveFile out(folder.filePath(QStringLiteral("final.log")));
        out.open(QIODevice::WriteOnly);
        writeCabrillo(log, out);
        out.commit();
        QSaveFile table(folder.filePath(QStringLiteral("score.txt")));
        table.open(QIODevice::WriteOnly);
        table.write(QByteArray::fromStdString(scoreTable(score.score())));
        table.commit();
        std::cout << "finished" << std::endl;
        app.quit();
    };
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64] = {};
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        if (std::sscanf(buffer, "finish %lld", &finishAt) == 1)
            finishWhenCaughtUp();
    });
    QTimer caughtUp;
    QObject::connect(&caughtUp, &QTimer::timeout, finishWhenCaughtUp);
    caughtUp.start(50);
    return app.exec();
}
