#pragma once

#include <array>
#include <string>

namespace zelvik {

// One message of the keyer: the caption on its key and the text it sends, macros and all (Windows-1250,
// as every text of the core).
struct KeyerMessage {
    std::string caption;
    std::string text;

    bool operator==(const KeyerMessage&) const = default;
};

// The messages of F1 to F8, in that order.
using KeyerMessageSet = std::array<KeyerMessage, 8>;

// What an IARU HF contest operator sends most: CQ, the exchange, the thanks, the calls, and the repeats.
KeyerMessageSet defaultKeyerMessages();

} // namespace zelvik
