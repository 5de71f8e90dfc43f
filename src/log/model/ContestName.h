#pragma once

#include <string_view>

namespace zelvik {

// The contest name of the IARU HF championship, the program's contest unless the header names another.
inline constexpr std::string_view kIaruHfContest = "IARU-HF";

} // namespace zelvik
