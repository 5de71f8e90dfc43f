#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <cstdint>
#include <string>

namespace zelvik {

// The modifier keys held with a key; compared as a whole set.
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;

    bool operator==(const Modifiers&) const = default;
};

inline constexpr Modifiers kNoModifiers{};
inline constexpr Modifiers kAltOnly{false, true, false};

namespace vk {
inline constexpr std::uint16_t PageUp = 33;
inline constexpr std::uint16_t PageDown = 34;
inline constexpr std::uint16_t B = 66;
inline constexpr std::uint16_t M = 77;
} // namespace vk

inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;

// Both reports and their typing limits from the mode: texts first, so "599" is never cut by a limit of 2.
void ApplyModeDefaults(ContestLog& log);

// Key-down rule of the call field and the received-exchange field: Alt+B, Alt+M, the Page Up and Page Down
// latches, and the time step.
void EntryKeyDown(ContestLog& log, std::uint16_t key, Modifiers modifiers);

// Key-press rules: each returns whether the character reaches the field (false: swallowed).
bool WorkedCallKeyPress(FormControls& forms, char ch);
bool ExchangeReceivedKeyPress(ContestLog& log, Host& host, char ch);
bool FilterReportKey(Questions& questions, char ch);
// The reports' key rule alone, which a paste into them meets too: no letters.
bool reportKeyTakes(char ch);
bool FilterScoreKey(char ch);

// Leaving the received-exchange field stores it in capitals.
void UpperCaseExchangeReceived(ContestLog& log);

// Warns when the sent exchange holds a non-digit while auto-increment is on; changes no field.
void ValidateSentExchange(ContestLog& log, Host& host, const std::string& message);

// Writes the sent exchange; when the text really changes its change rule runs.
void SetExchangeSent(ContestLog& log, Host& host, const std::string& text);
// The change rule of the sent exchange, after the text has changed (the user's typing or the program's).
void ExchangeSentChanged(ContestLog& log, Host& host);
// The auto-increment box was clicked and has already changed its state.
void AutoIncrementClicked(ContestLog& log, Host& host);

} // namespace zelvik
