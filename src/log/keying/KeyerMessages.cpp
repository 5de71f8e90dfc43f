/*
 * Supplies the eight default captions and texts, their macros left in braces for expandMessage to
 * fill; windows1250 converts the u8 caption.
 */
#include "KeyerMessages.h"

#include "Windows1250Literal.h"

namespace zelvik {

KeyerMessageSet defaultKeyerMessages() {
    return {{
        {"CQ", "CQ TEST {MYCALL} {MYCALL} TEST"},
        {"Wymiana", "{CALL} 5NN {EXCH}"},
        {"TU", "TU {MYCALL}"},
        {windows1250<u8"Mój znak">, "{MYCALL}"},
        {"Jego znak", "{CALL}"},
        {"QSO B4", "QSO B4"},
        {"?", "?"},
        {"AGN", "AGN"},
    }};
}

} // namespace zelvik
