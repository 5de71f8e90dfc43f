#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// The master list of calls active in contests (MASTER.SCP, the format other loggers share): one call a line,
// lines starting with '#' are comments.
struct MasterCalls {
    // Each call once, in capitals, in byte order.
    std::vector<std::string> calls;
    // Lines that hold no call: bytes no call has, or more of them than any call.
    int damagedLines = 0;
};

// The longest call the list keeps: a call with a prefix and a suffix of its own (SP9XYZ/EA8/QRP) has 14,
// the log's call column 13; a line much longer holds no call.
inline constexpr std::size_t kLongestListedCall = 20;

// Whether a text is a call as the list holds them: capitals, digits and '/' only, 1 to kLongestListedCall
// of them.
bool isListedCall(std::string_view text);

// The calls of the list's text. Blanks at a line's ends do not count, small letters are read as capitals,
// an empty line is skipped, a damaged one skipped and counted.
MasterCalls readMasterCalls(std::string_view text);

} // namespace zelvik
