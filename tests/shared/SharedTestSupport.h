#pragma once

#include "BandModeTables.h"
#include "ContestLog.h"
#include "PostgresServer.h"
#include "QsoLineComposer.h"
#include "SharedLogSettings.h"

#include <string>

namespace zelvik::test {

// A database of its own on the test's server, empty, and the settings of a station of that entry; the
// owner (the admin by default) is the role the station logs in as. Empty settings when it cannot be made.
inline SharedLogSettings freshEntry(PostgresServer& server, const QString& station = QStringLiteral("20M-CW"),
                                    const QString& owner = QString::fromLatin1(PostgresServer::kAdmin)) {
    static int made = 0;
    const QString name = QStringLiteral("entry%1").arg(++made);
    if (!server.sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, owner)))
        return {};
    return {QStringLiteral("127.0.0.1"), server.port(), name, owner, station, QStringLiteral("disable")};
}

// The operations' host of a station with the shared log as the log's journal, as the window's host has it.
template <class Base> class JournalHost : public Base {
public:
    LogJournal* kept = nullptr;
    LogJournal* journal() override { return kept; }
};

// The entry of a QSO on 20 m CW as the operator fills it, the call and the received exchange given.
inline void fillEntry(QsoEntry& e, const std::string& call, const std::string& exchange = "15") {
    e.EntryOwnCall = "SN0HQ";
    e.QsoDate = "2024-07-13";
    e.QsoTime = "12:00";
    e.BandIndex = 3;
    e.ModeIndex = kModeCw;
    e.WorkedCall = call;
    e.RstSent = "599";
    e.RstReceived = "599";
    e.ExchangeSent = "PZK";
    e.ExchangeReceived = exchange;
}

// A log as station N of a multi-operator entry starts it, its header accepted: stations 0-5 on the six HF
// bands in CW, 6-11 on them in SSB.
inline void prepareStationLog(ContestLog& log, int stationNumber) {
    log.Header.OwnCall = "SN0HQ";
    log.Header.ContestName = "IARU-HF";
    log.Header.Category = "MULTI-MULTI";
    log.HeaderComplete = true;
    log.Entry.EntryOwnCall = "SN0HQ";
    log.Entry.QsoDate = "2024-07-13";
    log.Entry.RstSent = "599";
    log.Entry.RstReceived = "599";
    log.Entry.ExchangeSent = "PZK";
    log.Entry.BandIndex = stationNumber % 6;
    log.Entry.ModeIndex = stationNumber < 6 ? kModeCw : kModeSsb;
}

// The line such a QSO is logged with.
inline std::string lineWith(const std::string& call, const std::string& exchange = "15") {
    QsoEntry e;
    fillEntry(e, call, exchange);
    return composeQsoLine(e, e.ExchangeSent);
}

} // namespace zelvik::test
