/*
 * Byte-wise helpers for 8-bit texts, independent of the C locale. Upper-casing and the case-blind
 * comparison share one letter rule, so they agree on every byte; the functions returning a text
 * work on a copy of their input.
 */
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

namespace {
char upperAsciiOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string trimControl(std::string_view text) {
    return std::string(trimmedControl(text));
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    makeUpperAscii(out);
    return out;
}

void makeUpperAscii(std::string& text) {
    for (char& c : text)
        c = upperAsciiOf(c);
}

// Compares without building upper-case copies; the size check comes first because std::equal reads
// as many bytes of b as a has.
bool equalUpperAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperAsciiOf(x) == upperAsciiOf(y);
           });
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Unsigned, or bytes from 0x80 up could be negative and pass for codes below 32.
bool isControlCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127;
}

std::string removeBlanks(std::string_view text) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void fitTo(std::string& text, std::size_t length) {
    text.resize(length, ' ');
}

} // namespace zelvik
