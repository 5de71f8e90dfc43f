#pragma once

#include <cstddef>
#include <string>

namespace zelvik::bench {

// A realistic Cabrillo file: a full header with Polish letters, then the given number of QSO lines over
// varied bands, modes, calls, reports and exchanges, every line ending in CR LF. The same count always
// gives the same bytes.
std::string generateCabrillo(std::size_t qsoLines);

} // namespace zelvik::bench
