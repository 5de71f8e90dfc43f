#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace zelvik {

// Calls kept as one text, each between two line feeds, so that the calls holding a part are found by one
// search through the text instead of one search per call: a check as the operator types runs through
// the whole master list and a whole log.
class CallText {
public:
    void add(std::string_view call) {
        m_text.append(call);
        m_text.push_back('\n');
    }
    void clear() { m_text.assign(1, '\n'); }
    bool empty() const { return m_text.size() == 1; }

    // Each call that holds the part (no line feed in it), in the order added, while visit returns true.
    template <typename Visit> void containing(std::string_view part, Visit visit) const {
        const std::string_view text(m_text);
        std::size_t at = 1;
        while ((at = text.find(part, at)) != std::string_view::npos) {
            const std::size_t start = text.rfind('\n', at) + 1;
            const std::size_t end = text.find('\n', at + part.size());
            if (!visit(text.substr(start, end - start)))
                return;
            at = end + 1;
        }
    }

    // Each call in the order added, while visit returns true.
    template <typename Visit> void each(Visit visit) const {
        const char* at = m_text.data() + 1;
        const char* const end = m_text.data() + m_text.size();
        while (at < end) {
            const auto* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (!visit(std::string_view(at, static_cast<std::size_t>(feed - at))))
                return;
            at = feed + 1;
        }
    }

private:
    std::string m_text = std::string(1, '\n');
};

} // namespace zelvik
