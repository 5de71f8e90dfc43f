#pragma once

#include <cstdint>
#include <string>

namespace zelvik {

// The one integer conversion of the program: an optional sign and decimal digits that fit in 32 bits.
// Anything else throws ConversionError naming the text.
std::int32_t toInteger(const std::string& text);

} // namespace zelvik
