/*
 * Reduces a logged line or a typed call to one form of key, so that both compare alike.
 */
#include "QsoLineKey.h"

#include "BandModeTables.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

QsoLineKey::QsoLineKey(std::string_view line)
    : text(upperAscii(trimmedControl(cutField(line, LineField::WorkedCall)))),
      bandMode{bandIndexOfCode(cutPart(line, LinePart::BandCode)).value_or(-1),
               modeIndexOfLetters(cutPart(line, LinePart::ModeLetters)).value_or(-1)} {}

QsoLineKey QsoLineKey::ofCall(std::string_view call, BandMode bandMode) {
    QsoLineKey key;
    // Cut before the trim, as a line's field is: blanks in front use up some of the 14 columns.
    key.text = upperAscii(trimmedControl(call.substr(0, std::min(call.size(), kCallKeyLength))));
    key.bandMode = bandMode;
    return key;
}

} // namespace zelvik
