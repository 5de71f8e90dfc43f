/*
 * Takes a log through its life: start values, the header's acceptance, a new log and the end of
 * the run. The own call travels from the entry to the header in HandOverOwnCall and comes back
 * trimmed and locked in AcceptHeader, which sets HeaderComplete and so ends the handing over.
 * NewLog, QuitProgram and ConfirmClose all pass through OfferSave first and stop when it returns
 * false.
 */
#include "Lifecycle.h"

#include "BandModeTables.h"
#include "EntryFieldRules.h"
#include "ContestName.h"
#include "LogJournal.h"
#include "LogLineStore.h"
#include "Messages.h"
#include "TextRules.h"

#include <cstdio>

namespace zelvik {

namespace {
// Puts what start-up and a new log set alike (the hint timing, the two flags and every entry field but
// the date) to their start-up values, in the order they are set.
void setStartUpValues(ContestLog& log, Host& host) {
    host.setHintTiming(kHintPauseMs, kHintDurationMs);
    log.HeaderComplete = false;
    QsoEntry& e = log.Entry;
    e.EntryOwnCall.clear();
    // Runs the change rule while AutoIncrement may still be on from the old log; "28" is all
    // digits, so no warning appears.
    SetExchangeSent(log, host, "28");
    e.RstReceived = "59";
    e.RstReceivedLimit = 2;
    e.RstSent = "59";
    e.RstSentLimit = 2;
    e.BandIndex = 0;
    e.ModeIndex = kModeSsb;
    e.AutoIncrement = false;
    e.QsoTime = "12:00";
    e.WorkedCall.clear();
    e.ExchangeReceived = "PZK";
    e.EntryOwnCallLocked = false;
    // Matches the minute of "12:00", so that counter and time text start out in step.
    e.MinuteSpin.set(0);
    log.LogModified = false;
}

struct RequiredField {
    std::string CabrilloHeader::*field;
    const char* message;
};

constexpr RequiredField kRequiredFields[] = {
    {&CabrilloHeader::OwnCall, msg::kNeedOwnCall},
    {&CabrilloHeader::OperatorName, msg::kNeedName},
    {&CabrilloHeader::AddressLine1, msg::kNeedAddress},
};
} // namespace

std::string dateText(const CalendarDate& date) {
    char buffer[32];
    // Month and day are padded to two digits: 2024, 3, 7 gives "2024-03-07".
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

void InitialiseLog(ContestLog& log, Host& host) {
    setStartUpValues(log, host);
    log.Entry.QsoDate = dateText(host.today());
}

void ResetHeader(ContestLog& log) {
    CabrilloHeader& h = log.Header;
    // Read before the assignment below, which clears the whole header, lock included.
    const bool locked = h.OwnCallLocked;
    h = CabrilloHeader{};
    h.ClaimedScore = "0";
    h.Category = "CHECKLOG";
    h.ContestName = kIaruHfContest;
    h.OwnCallLocked = locked;
}

void HandOverOwnCall(ContestLog& log, FormControls& forms) {
    if (log.HeaderComplete || log.Entry.EntryOwnCall.empty())
        return;
    log.Header.OwnCall = log.Entry.EntryOwnCall;
    log.Header.Operators = log.Entry.EntryOwnCall;
    forms.showWindow(Window::Header);
}

void ShowHeaderWindow(FormControls& forms) {
    forms.showWindow(Window::Header);
}

void AcceptHeader(ContestLog& log, Host& host) {
    for (const RequiredField& required : kRequiredFields) {
        // The first empty field in table order is reported alone, and nothing has been changed by
        // then, so the header window stays open for another try.
        if ((log.Header.*required.field).empty()) {
            host.message(errorBox(required.message));
            return;
        }
    }
    log.Entry.EntryOwnCall = trimControl(log.Header.OwnCall);
    log.HeaderComplete = true;
    log.LogModified = true;
    log.Entry.EntryOwnCallLocked = true;
    log.Header.OwnCallLocked = true;
    // Comes after the calls, flags and locks are set, so the journal is given the log as accepted.
    journalLogReplaced(log, host);
    host.hideWindow(Window::Header);
    host.setFocus(Control::WorkedCall);
}

bool OfferSave(ContestLog& log, Host& host, const std::string& question) {
    if (!log.LogModified)
        return true;
    // Any answer but Yes lets the caller go on without saving.
    if (host.message(questionBox(question)) != Answer::Yes)
        return true;
    return host.runSaveCabrillo();
}

void NewLog(ContestLog& log, Host& host) {
    if (!OfferSave(log, host, msg::kUnsavedQuit))
        return;
    // Clears HeaderComplete too, so the next own call is handed over to the header again. The
    // entry's date is not touched; only InitialiseLog sets it.
    setStartUpValues(log, host);
    // The header first: the journal takes the whole new log with the lines.
    ResetHeader(log);
    LogLineStore(log, host).replaceAll({});
    host.setFocus(Control::EntryOwnCall);
}

void QuitProgram(ContestLog& log, Host& host) {
    if (OfferSave(log, host, msg::kUnsavedQuit))
        host.quit();
}

bool ConfirmClose(ContestLog& log, Host& host) {
    return OfferSave(log, host, msg::kUnsavedClose);
}

} // namespace zelvik
