/*
 * Words the conversion and list-index failures and finishes a failure's text for display.
 */
#include "Errors.h"

namespace zelvik {

ConversionError::ConversionError(const std::string& text)
    : Failure("'" + text + "' is not a valid integer value") {}

ListIndexError::ListIndexError(long long index)
    : Failure("List index out of bounds (" + std::to_string(index) + ")") {}

std::string defaultErrorText(const std::string& failureText) {
    // Compared unsigned, so bytes above 127 count as high: "value" gains a stop, "(5)" does not.
    if (!failureText.empty() && static_cast<unsigned char>(failureText.back()) > '.')
        return failureText + ".";
    return failureText;
}

} // namespace zelvik
