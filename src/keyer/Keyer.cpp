/*
 * Works out a text's keying time from its length in Morse dots.
 */
#include "Keyer.h"

#include "MorseCharacters.h"

#include <string_view>

namespace zelvik {

int keyingMs(const QByteArray& text, int wpm) {
    const std::string_view bytes(text.constData(), std::size_t(text.size()));
    // 50 dot lengths at 20 wpm take 3000 ms; the clamp rules out dividing by zero.
    return static_cast<int>(morseDotLengths(bytes) * 1200 / clampedKeyerSpeed(wpm));
}

} // namespace zelvik
