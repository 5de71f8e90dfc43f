/*
 * Words the integer conversion failure and finishes failure texts for display.
 */
#include "Errors.h"

namespace zelvik {

ConversionError::ConversionError(const std::string& text)
    : Failure("'" + text + "' is not a valid integer value") {}

std::string defaultErrorText(const std::string& failureText) {
    // Compared unsigned, so bytes from 0x80 up count too.
    if (!failureText.empty() && static_cast<unsigned char>(failureText.back()) > '.')
        return failureText + ".";
    return failureText;
}

} // namespace zelvik
