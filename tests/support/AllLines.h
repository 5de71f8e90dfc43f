#pragma once

#include "LogLineList.h"

#include <string>
#include <vector>

namespace zelvik {

// The log's lines as a vector, to compare and to print.
inline std::vector<std::string> allLines(const LogLineList& lines) {
    return {lines.begin(), lines.end()};
}

} // namespace zelvik
