#pragma once

#include "BandModeTables.h"
#include "DupeIndex.h"
#include "LogLineList.h"
#include "LogUndo.h"
#include "LoggedMinutes.h"
#include "MinuteCounter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelvik {

// Texts are 8-bit strings in Windows-1250 throughout.

struct CabrilloHeader {
    std::string OwnCall;
    std::string Category;
    std::string ContestName;
    std::string OperatorName;
    std::string Email;
    std::string ClaimedScore;
    std::string AddressLine1;
    std::string AddressLine2;
    std::string AddressLine3;
    std::string Operators;
    std::vector<std::string> Soapbox;
    // Read-only for the user once the header has been accepted or a log loaded; nothing unlocks it.
    bool OwnCallLocked = false;

    bool operator==(const CabrilloHeader&) const = default;
};

struct QsoEntry {
    std::string EntryOwnCall;
    bool EntryOwnCallLocked = false;
    std::string QsoDate;
    std::string QsoTime;
    MinuteCounter MinuteSpin;
    int BandIndex = 0; // -1 when no band is chosen
    int ModeIndex = kModeSsb; // -1 when no mode is chosen
    std::string WorkedCall;
    std::string RstSent;
    std::string RstReceived;
    // Typing limits of the two reports; they bind the user only, never the operations.
    int RstSentLimit = 2;
    int RstReceivedLimit = 2;
    std::string ExchangeSent;
    std::string ExchangeReceived;
    bool AutoIncrement = false;
    // Hz of the radio while it is followed and answering; 0 otherwise, and the QSO line keeps the band's
    // text.
    std::int64_t RadioFrequency = 0;
    // The date and time follow the computer's UTC clock, and a QSO is logged at the minute it is added.
    bool LiveTime = false;

    bool operator==(const QsoEntry&) const = default;
};

struct ContestLog {
    CabrilloHeader Header;
    QsoEntry Entry;
    LogLineList LogLines;
    // Calls worked by band and mode and QSOs per logged minute, kept with LogLines by every operation that
    // changes them.
    DupeIndex Worked;
    LoggedMinutes QsoMinutes;
    // The last deletion or correction of a line, which the undo takes back.
    LogUndo LastCorrection;
    bool HeaderComplete = false;
    bool LogModified = false;
    bool PageUpLatch = false;
    bool PageDownLatch = false;

    // A log is taken whole; its lines and what is counted from them change through LogLineStore alone.
    ContestLog() = default;
    ContestLog(const ContestLog&) = default;
    ContestLog(ContestLog&&) = default;
    ContestLog& operator=(const ContestLog&) = default;
    ContestLog& operator=(ContestLog&&) = default;
    bool operator==(const ContestLog&) const = default;
};

} // namespace zelvik
