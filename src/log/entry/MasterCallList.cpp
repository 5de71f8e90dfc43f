/*
 * Turns the text of a master list into sorted, unique calls, cutting it line by line and testing
 * each line with isListedCall.
 */
#include "MasterCallList.h"

#include "TextRules.h"

#include <algorithm>

namespace zelvik {

bool isListedCall(std::string_view text) {
    if (text.empty() || text.size() > kLongestListedCall)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || isDigit(c) || c == '/'; });
}

MasterCalls readMasterCalls(std::string_view text) {
    MasterCalls list;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line break; it then runs to the end of the text.
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmedControl(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        // Capitals come before the test, which refuses small letters: "sp9xyz" is kept as
        // "SP9XYZ".
        std::string call = upperAscii(line);
        if (!isListedCall(call)) {
            ++list.damagedLines;
            continue;
        }
        list.calls.push_back(std::move(call));
    }
    // std::unique drops only neighbours that are equal, so the sort must come first.
    std::sort(list.calls.begin(), list.calls.end());
    list.calls.erase(std::unique(list.calls.begin(), list.calls.end()), list.calls.end());
    return list;
}

} // namespace zelvik
