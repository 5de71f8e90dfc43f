#include "MorseCharacters.h"

#include <algorithm>
#include <array>

namespace zelvik {

namespace {

// The punctuation with a Morse sign of its own that keyers agree on. Left out on purpose: '+' and '-'
// (cwdaemon changes its speed on them), '~' (a half space to cwdaemon), '^' (its old request for an
// answer), '*', '<' and '>' (its own short forms of prosigns, which a radio's keyer reads otherwise), and
// the Polish letters, which have signs of their own that few keyers know.
constexpr std::string_view kPunctuation = ".,?/=()':;\"@!&";

constexpr std::array<bool, 256> carriedTable() {
    std::array<bool, 256> table{};
    for (char c = 'A'; c <= 'Z'; ++c)
        table[static_cast<unsigned char>(c)] = true;
    for (char c = '0'; c <= '9'; ++c)
        table[static_cast<unsigned char>(c)] = true;
    table[' '] = true;
    for (const char c : kPunctuation)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr std::array<bool, 256> kCarried = carriedTable();

} // namespace

bool morseCarries(char c) {
    return kCarried[static_cast<unsigned char>(c)];
}

std::string_view morsePunctuation() {
    return kPunctuation;
}

} // namespace zelvik
