#pragma once

#include <string>
#include <string_view>

namespace zelvik {

// Byte rules of the 8-bit texts: only A-Z and a-z are letters, only 0-9 are digits.

// Removes leading and trailing characters of code 32 or below.
std::string trimControl(std::string_view text);
// The same, as a view into the text; inline, for the load reads every line's call with it.
inline std::string_view trimmedControl(std::string_view text) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 32; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && !kept(text[first]))
        ++first;
    while (last > first && !kept(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}
// Turns a-z into A-Z; every other byte stays.
std::string upperAscii(std::string_view text);
void makeUpperAscii(std::string& text);
// Whether two texts are the same once a-z are turned into A-Z.
bool equalUpperAscii(std::string_view a, std::string_view b);
// Turns A-Z into a-z; every other byte stays.
std::string lowerAscii(std::string_view text);
// Removes every blank (code 32).
std::string removeBlanks(std::string_view text);
// Asked of every byte of a file's numbers, so here where the compiler sees it whole.
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Codes below 32 and 127: none may stand in a field of a log file's line (a tab shifts its columns; CR, LF
// and Ctrl-Z end it).
bool isControlCharacter(char c);
bool isAsciiLetter(char c);
// Characters from..to (1-based, inclusive) as far as the text has them, possibly none. A view into the
// text: it lives as long as the text does. Here, where every reader of a line's columns sees it whole.
inline std::string_view columns(std::string_view text, std::size_t from, std::size_t to) {
    if (from == 0 || from > text.size() || to < from)
        return {};
    return text.substr(from - 1, to - from + 1);
}
// A number of the date or the time with its leading zero: 7 as "07".
std::string twoDigits(int value);
// Brings a text to exactly the given length: filled with blanks or cut.
void fitTo(std::string& text, std::size_t length);

} // namespace zelvik
