#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelvik {

// A text of the catalogue with its %d and %s filled in by the values given.
template <typename... Values> std::string formatted(const char* text, Values... values) {
    std::vector<char> buffer(std::size_t(std::snprintf(nullptr, 0, text, values...)) + 1);
    std::snprintf(buffer.data(), buffer.size(), text, values...);
    return buffer.data();
}

} // namespace zelvik
