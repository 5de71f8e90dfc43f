#include "MorseCharacters.h"

#include <array>

namespace zelvik {

namespace {

struct MorseSign {
    char character;
    std::string_view sign;
};

// The signs keyers agree on. Left out on purpose: '+' and '-' (cwdaemon changes its speed on them), '~'
// (a half space to cwdaemon), '^' (its old request for an answer), '*', '<' and '>' (its own short forms
// of prosigns, which a radio's keyer reads otherwise), and the Polish letters, which have signs of their
// own that few keyers know.
constexpr std::array<MorseSign, 50> kSigns{{
    {'A', ".-"},     {'B', "-..."},    {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},    {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},      {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},       {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},    {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},  {'5', "....."},   {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"}, {',', "--..--"},  {'?', "..--.."}, {'/', "-..-."},  {'=', "-...-"},  {'(', "-.--."},
    {')', "-.--.-"}, {'\'', ".----."}, {':', "---..."}, {';', "-.-.-."}, {'"', ".-..-."}, {'@', ".--.-."},
    {'!', "-.-.--"}, {'&', ".-..."},
}};

constexpr std::string_view kPunctuation = ".,?/=()':;\"@!&";

// Each byte's sign; empty where Morse has none.
constexpr std::array<std::string_view, 256> signTable() {
    std::array<std::string_view, 256> table{};
    for (const MorseSign& s : kSigns) {
        table[static_cast<unsigned char>(s.character)] = s.sign;
        if (s.character >= 'A' && s.character <= 'Z')
            table[static_cast<unsigned char>(s.character - 'A' + 'a')] = s.sign;
    }
    return table;
}

constexpr std::array<std::string_view, 256> kSignOf = signTable();

} // namespace

bool morseCarries(char c) {
    return c == ' ' || !kSignOf[static_cast<unsigned char>(c)].empty();
}

std::string_view morsePunctuation() {
    return kPunctuation;
}

long long morseDotLengths(std::string_view text) {
    long long dots = 0;
    for (const char c : text) {
        if (c == ' ') {
            dots += 4; // with the 3 after the character before it, a word's gap of 7
            continue;
        }
        for (const char element : kSignOf[static_cast<unsigned char>(c)])
            dots += element == '.' ? 2 : 4; // the element and the gap of 1 after it
        if (!kSignOf[static_cast<unsigned char>(c)].empty())
            dots += 2; // the character's gap of 3, of which the last element gave 1
    }
    return dots;
}

} // namespace zelvik
