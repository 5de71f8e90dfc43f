/*
 * Decides what keys and edits in the entry fields do. EntryKeyDown steps band and mode and passes
 * the time keys on, while the key-press rules either let a character through or swallow it, Enter
 * moving on from the call to the exchange and from there to AddQso. A program write, a typed
 * change and a click on auto-increment all end in ValidateSentExchange, so the three cases share
 * one test.
 */
#include "EntryFieldRules.h"

#include "BandModeTables.h"
#include "EntryClock.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

namespace {
struct ReportDefaults {
    const char* text;
    int limit;
};

constexpr ReportDefaults kPhoneReports{"59", 2};
constexpr ReportDefaults kCwReports{"599", 3};

// Steps an index through a list of the given size, wrapping to the first item; no choice (-1) gives the
// first item too.
int nextIndex(int index, int size) {
    return index < size - 1 ? index + 1 : 0;
}
} // namespace

void ApplyModeDefaults(ContestLog& log) {
    // Without a valid mode the reports and their limits stay as they are.
    if (!modeAt(log.Entry.ModeIndex))
        return;
    // Only CW takes 599 with limit 3; every other mode, FM included, takes 59 with limit 2.
    const ReportDefaults& d = log.Entry.ModeIndex == kModeCw ? kCwReports : kPhoneReports;
    log.Entry.RstReceived = d.text;
    log.Entry.RstSent = d.text;
    log.Entry.RstSentLimit = d.limit;
    log.Entry.RstReceivedLimit = d.limit;
}

void EntryKeyDown(ContestLog& log, std::uint16_t key, Modifiers modifiers) {
    if (modifiers == kAltOnly && key == vk::B)
        log.Entry.BandIndex = nextIndex(log.Entry.BandIndex, static_cast<int>(kBands.size()));
    if (modifiers == kAltOnly && key == vk::M) {
        log.Entry.ModeIndex = nextIndex(log.Entry.ModeIndex, static_cast<int>(kModes.size()));
        ApplyModeDefaults(log);
    }
    // The clock sets the time while it is live: the time keys have nothing to step.
    const bool live = log.Entry.LiveTime;
    // Both latches are written anew at each key, so one left by an earlier Page Up cannot step the
    // time again when a letter follows.
    log.PageUpLatch = !live && key == vk::PageUp;
    log.PageDownLatch = !live && key == vk::PageDown;
    StepTimeByKey(log);
}

bool WorkedCallKeyPress(FormControls& forms, char ch) {
    if (ch != kEnter)
        return true;
    forms.setFocus(Control::ExchangeReceived);
    return false;
}

bool ExchangeReceivedKeyPress(ContestLog& log, Host& host, char ch) {
    if (ch != kEnter)
        return true;
    AddQso(log, host);
    return false;
}

bool reportKeyTakes(char ch) {
    return !isAsciiLetter(ch);
}

bool FilterReportKey(Questions& questions, char ch) {
    if (reportKeyTakes(ch))
        return true;
    questions.beep();
    return false;
}

bool FilterScoreKey(char ch) {
    // Backspace arrives as a character too; without it a typed digit could not be deleted.
    return isDigit(ch) || ch == kBackspace;
}

void UpperCaseExchangeReceived(ContestLog& log) {
    log.Entry.ExchangeReceived = upperAscii(log.Entry.ExchangeReceived);
}

void ValidateSentExchange(ContestLog& log, Host& host, const std::string& message) {
    if (!log.Entry.AutoIncrement)
        return;
    const std::string& text = log.Entry.ExchangeSent;
    // An empty text passes, as all_of over nothing is true; "28" passes and "PZK" warns.
    if (std::all_of(text.begin(), text.end(), isDigit))
        return;
    host.message(errorBox(message));
    host.setFocus(Control::ExchangeSent);
}

void SetExchangeSent(ContestLog& log, Host& host, const std::string& text) {
    if (log.Entry.ExchangeSent == text)
        return;
    log.Entry.ExchangeSent = text;
    ExchangeSentChanged(log, host);
}

void ExchangeSentChanged(ContestLog& log, Host& host) {
    ValidateSentExchange(log, host, msg::kAutoIncrementChange);
}

void AutoIncrementClicked(ContestLog& log, Host& host) {
    ValidateSentExchange(log, host, msg::kAutoIncrementTicking);
}

} // namespace zelvik
