#include "TextLineSplitter.h"

#include <cstring>

namespace zelvik {

namespace {
constexpr char kCtrlZ = 26;

// Finds the next CR and the next LF with memchr, each searched again only once the scan has passed it, so a
// file without one of them is still read in one pass.
class LineEndFinder {
public:
    LineEndFinder(const char* start, const char* end)
        : m_end(end), m_cr(find(start, '\r')), m_lf(find(start, '\n')) {}

    const char* next(const char* from) {
        if (m_cr < from)
            m_cr = find(from, '\r');
        if (m_lf < from)
            m_lf = find(from, '\n');
        return m_cr < m_lf ? m_cr : m_lf;
    }

private:
    const char* find(const char* from, char c) const {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(m_end - from));
        return found ? static_cast<const char*>(found) : m_end;
    }

    const char* m_end;
    const char* m_cr;
    const char* m_lf;
};
} // namespace

void forEachTextLine(std::string_view bytes, const std::function<void(std::string_view)>& line) {
    if (const void* stop = std::memchr(bytes.data(), kCtrlZ, bytes.size()))
        bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - bytes.data()));
    const char* start = bytes.data();
    const char* const end = start + bytes.size();
    LineEndFinder finder(start, end);
    bool any = false;
    while (start != end) {
        const char* stop = finder.next(start);
        line(std::string_view(start, static_cast<std::size_t>(stop - start)));
        any = true;
        if (stop == end)
            return;
        start = stop + 1;
        if (*stop == '\r' && start != end && *start == '\n')
            ++start;
    }
    if (!any)
        line(std::string_view());
}

} // namespace zelvik
