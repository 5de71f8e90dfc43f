#pragma once

#include <string>
#include <vector>

namespace zelvik {

// The log's QSO lines in the order they were logged.
using LogLineList = std::vector<std::string>;

} // namespace zelvik
