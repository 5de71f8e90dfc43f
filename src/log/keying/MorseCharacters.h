#pragma once

#include <string_view>

namespace zelvik {

// Whether both ways out, cwdaemon and a radio's own keyer, key this byte as a Morse character. Capitals
// only: the messages are upper-cased before they are checked and sent.
bool morseCarries(char c);

// The characters other than A-Z and 0-9 that Morse carries, for the dialog's hint.
std::string_view morsePunctuation();

} // namespace zelvik
