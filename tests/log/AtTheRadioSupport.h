#pragma once

#include "ContestLog.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"

#include <string>
#include <vector>

namespace zelvik::test {

// One contact as the operator types it: call, band, mode and the time.
struct Contact {
    const char* call;
    int band;
    int mode;
    const char* time = "12:05";
};

// A log with an accepted header and the entry of the 20 m SSB example, ready for the next call.
inline ContestLog acceptedLog() {
    ContestLog log;
    log.HeaderComplete = true;
    QsoEntry& e = log.Entry;
    e.EntryOwnCall = "N0CALL";
    e.EntryOwnCallLocked = true;
    e.BandIndex = 3;
    e.ModeIndex = 0;
    e.QsoDate = "2024-07-13";
    e.QsoTime = "12:05";
    e.RstSent = "59";
    e.ExchangeSent = "28";
    e.RstReceived = "59";
    e.ExchangeReceived = "PZK";
    return log;
}

// Logs the contacts through AddQso, as typing them does.
inline void logContacts(ContestLog& log, Host& host, const std::vector<Contact>& contacts) {
    for (const Contact& c : contacts) {
        log.Entry.WorkedCall = c.call;
        log.Entry.BandIndex = c.band;
        log.Entry.ModeIndex = c.mode;
        log.Entry.QsoTime = c.time;
        AddQso(log, host);
    }
}

} // namespace zelvik::test
