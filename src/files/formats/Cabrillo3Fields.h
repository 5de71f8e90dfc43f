#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// A Cabrillo 3.0 QSO line is read by its blanks, so a field may neither be empty nor hold a blank. Each
// text field is written in a form that has neither, and read back to the same text:
//
// - an empty text is "-"; a text of dashes alone gains one dash ("-" is "--");
// - a blank is "_"; an underscore or a tilde typed in the text is written after a tilde ("~_", "~~").
//
// Log checkers and tqsllib take these as any other text; a field of another program's file reads as it
// stands unless it uses them.
std::string writtenCabrillo3Field(std::string_view text);
std::string readCabrillo3Field(std::string_view field);

// The texts of a QSO line's fields as they stand in the line's columns, without the blanks that fill
// them. A report is told from the exchange after it by composing the two again: every line the entry
// form makes, with reports of any length and exchanges with blanks inside, gives back its own texts.
struct QsoLineFieldTexts {
    std::string ownCall;
    std::string rstSent;
    std::string exchangeSent;
    std::string workedCall;
    std::string rstReceived;
    std::string exchangeReceived;
    // The transmitter of a two-transmitter station, where the line carries one.
    std::optional<char> transmitter;
};
QsoLineFieldTexts qsoLineFieldTexts(std::string_view line);

} // namespace zelvik
