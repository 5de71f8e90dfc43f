#include "TextLineSplitter.h"

#include <cstring>
#include <utility>

namespace zelvik {

namespace {
constexpr char kCtrlZ = 26;

// Finds the next CR and the next LF with memchr, each searched again only once the scan has passed it, so a
// piece without one of them is still read in one pass.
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

bool TextLineSplitter::take(std::string_view piece) {
    if (m_ended)
        return false;
    // An empty piece may have no bytes behind it at all, which memchr must not be given.
    if (piece.empty())
        return true;
    if (const void* stop = std::memchr(piece.data(), kCtrlZ, piece.size())) {
        piece = piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - piece.data()));
        m_ended = true;
    }
    if (piece.empty())
        return !m_ended;
    if (std::exchange(m_afterCr, false) && piece.front() == '\n')
        piece.remove_prefix(1);
    const char* start = piece.data();
    const char* const end = start + piece.size();
    LineEndFinder finder(start, end);
    while (start != end) {
        const char* stop = finder.next(start);
        const std::string_view text(start, static_cast<std::size_t>(stop - start));
        if (stop == end) {
            m_partial.append(text);
            break;
        }
        if (m_partial.empty()) {
            give(text);
        } else {
            m_partial.append(text);
            give(m_partial);
            m_partial.clear();
        }
        start = stop + 1;
        if (*stop == '\r' && start == end)
            m_afterCr = true;
        else if (*stop == '\r' && *start == '\n')
            ++start;
    }
    return !m_ended;
}

void TextLineSplitter::finish() {
    if (!m_partial.empty() || !m_anyLine)
        give(m_partial);
    m_partial.clear();
}

void TextLineSplitter::give(std::string_view line) {
    m_anyLine = true;
    m_line(line);
}

void forEachTextLine(std::string_view bytes, const TextLineSplitter::LineTaker& line) {
    TextLineSplitter splitter(line);
    splitter.take(bytes);
    splitter.finish();
}

} // namespace zelvik
