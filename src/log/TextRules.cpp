/*
 * Stateless text helpers that compare ASCII ranges instead of asking the locale, so bytes from 128
 * up, such as Windows-1250 letters, keep their value.
 */
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

std::string trimControl(std::string_view text) {
    return std::string(trimmedControl(text));
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string twoDigits(int value) {
    // Pads but does not cut: 7 gives "07", 123 stays "123".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

bool isControlCharacter(char c) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and count as
    // control characters.
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
}

std::string removeBlanks(std::string_view text) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void fitTo(std::string& text, std::size_t length) {
    // Works in place: a longer text loses its end, a shorter one gains blanks.
    text.resize(length, ' ');
}

} // namespace zelvik
