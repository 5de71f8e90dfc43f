#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// What the macros of a keyer message stand for when its key is pressed (Windows-1250, as typed).
struct MacroValues {
    std::string myCall;                // {MYCALL}: the own call of the header
    std::string call;                  // {CALL}: the call field
    std::string exchange;              // {EXCH}: the sent exchange
    std::string rst;                   // {RST}: the sent report
    std::optional<std::string> serial; // {NR}: the serial number, where the contest has one
    bool cutNumbers = false;           // {RST} with 9 as N and 0 as T
};

// The most a message's text may hold as typed. With every macro at the width of its column of the QSO
// line, the longest text still expands to no more than kKeyedTextLimit.
inline constexpr std::size_t kMessageTextLimit = 100;
// The most one text sent to the keyer may hold: cwdaemon keys no more of one datagram.
inline constexpr std::size_t kKeyedTextLimit = 256;
// The most a key's caption may hold, so that it fits on its button.
inline constexpr std::size_t kCaptionLimit = 12;

// The text to send: each macro (its name in any case) replaced by its value, an unknown one or an
// unclosed brace left as typed (the check refuses it), blanks run together and trimmed, so that an empty
// macro leaves no double space, and a-z turned into capitals.
std::string expandMessage(std::string_view text, const MacroValues& values);

// The first fault of a message's text as typed, in the operator's words: an unknown macro, a brace not
// closed, a character Morse does not carry, a text longer than kMessageTextLimit. Nothing when the text
// can be sent. An empty text is a key that sends nothing.
std::optional<std::string> messageProblem(std::string_view text);

// The first fault of an expanded text about to be keyed: a character Morse does not carry (a field's
// value may hold one), a text longer than kKeyedTextLimit.
std::optional<std::string> keyedTextProblem(std::string_view text);

// The first fault of a key's caption: a control character, a caption longer than kCaptionLimit.
std::optional<std::string> captionProblem(std::string_view caption);

} // namespace zelvik
