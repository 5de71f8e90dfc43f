/*
 * Parses a sign and then digits one by one, throwing the whole text back in a ConversionError at
 * the first thing that does not fit.
 */
#include "IntegerConversion.h"

#include "Errors.h"

#include <limits>

namespace zelvik {

std::int32_t toInteger(const std::string& text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // An empty text or a lone sign has no digits and is refused.
    if (pos == text.size())
        throw ConversionError(text);
    // Accumulate as a negative number so that the lowest 32-bit value fits too.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            throw ConversionError(text);
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value never overflows: 2147483648 passes only
        // after a minus.
        if (value > limit)
            throw ConversionError(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace zelvik
