#pragma once

#include <string_view>

namespace zelvik {

// Whether both ways out, cwdaemon and a radio's own keyer, key this byte as a Morse character. Small
// letters count as the capitals they are sent as.
bool morseCarries(char c);

// The characters other than letters and digits that Morse carries, for the dialog's hint.
std::string_view morsePunctuation();

// How long the text takes to key, in dot lengths (a dot lasts 1200 / wpm ms): each sign, the gap of 3
// after each character and of 7 between words. A character Morse does not carry counts as nothing.
long long morseDotLengths(std::string_view text);

} // namespace zelvik
