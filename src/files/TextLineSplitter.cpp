#include "TextLineSplitter.h"

namespace zelvik {

namespace {
constexpr char kCtrlZ = 26;
}

std::vector<std::string> splitTextLines(std::string_view bytes) {
    if (const auto end = bytes.find(kCtrlZ); end != std::string_view::npos)
        bytes = bytes.substr(0, end);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            if (start < bytes.size() || lines.empty())
                lines.emplace_back(bytes.substr(start));
            return lines;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
}

} // namespace zelvik
