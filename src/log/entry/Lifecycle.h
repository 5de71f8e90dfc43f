#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <string>

namespace zelvik {

inline constexpr int kHintPauseMs = 100;
inline constexpr int kHintDurationMs = 5000;

// Today's local date as yyyy-mm-dd.
std::string dateText(const CalendarDate& date);

// The main window's creation: every entry field gets its start value.
void InitialiseLog(ContestLog& log, Host& host);
// The header window's creation and a new log: every header field gets its default. The lock stays.
void ResetHeader(ContestLog& log);
// Leaving the main window's own-call field before the header is accepted.
void HandOverOwnCall(ContestLog& log, FormControls& forms);
// The main window's header button.
void ShowHeaderWindow(FormControls& forms);
// The header window's OK.
void AcceptHeader(ContestLog& log, Host& host);

// Asks the given question when the log holds unsaved work and saves on Yes. Returns whether the caller may
// go on: false when Yes was answered but the save wrote nothing, so nothing is discarded.
bool OfferSave(ContestLog& log, Host& host, const std::string& question);

void NewLog(ContestLog& log, Host& host);
void QuitProgram(ContestLog& log, Host& host);
// Closing the main window. Returns whether the window may close.
bool ConfirmClose(ContestLog& log, Host& host);

} // namespace zelvik
