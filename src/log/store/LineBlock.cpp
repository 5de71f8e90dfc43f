#include "LineBlock.h"

#include <limits>
#include <new>

namespace zelvik {

void LineBlock::reserve(std::size_t bytes) {
    m_text.reserve(bytes);
}

// The first line of a block sets the one length; the first of another length writes down every end.
void LineBlock::takeLength(std::size_t length) {
    checkRoom(m_text.size() + length);
    if (m_lines == 0)
        m_length = static_cast<std::uint32_t>(length);
    if (!ofOneLength() || length == m_length)
        return;
    m_ends.reserve(m_lines + 1);
    for (std::size_t i = 1; i <= m_lines; ++i)
        m_ends.push_back(static_cast<std::uint32_t>(i * m_length));
}

void LineBlock::push_back(std::string_view line) {
    takeLength(line.size());
    m_text.insert(m_text.end(), line.begin(), line.end());
    if (!ofOneLength())
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    ++m_lines;
}

void LineBlock::insert(std::size_t index, std::string_view line) {
    takeLength(line.size());
    const std::size_t at = start(index);
    m_text.insert(m_text.begin() + static_cast<std::ptrdiff_t>(at), line.begin(), line.end());
    if (!ofOneLength()) {
        m_ends.insert(m_ends.begin() + static_cast<std::ptrdiff_t>(index), static_cast<std::uint32_t>(at));
        shiftEnds(index, line.size(), 0);
    }
    ++m_lines;
}

std::string LineBlock::erase(std::size_t index) {
    const std::size_t at = start(index);
    std::string line(m_text.data() + at, end(index) - at);
    eraseText(at, line.size());
    if (!ofOneLength()) {
        m_ends.erase(m_ends.begin() + static_cast<std::ptrdiff_t>(index));
        shiftEnds(index, 0, line.size());
    }
    --m_lines;
    return line;
}

std::string LineBlock::exchange(std::size_t index, std::string_view line) {
    const std::size_t at = start(index);
    std::string old(m_text.data() + at, end(index) - at);
    takeLength(line.size());
    // The room first: once the old bytes are out, the new ones must go in.
    m_text.reserve(m_text.size() - old.size() + line.size());
    eraseText(at, old.size());
    m_text.insert(m_text.begin() + static_cast<std::ptrdiff_t>(at), line.begin(), line.end());
    if (!ofOneLength())
        shiftEnds(index, line.size(), old.size());
    return old;
}

LineBlock LineBlock::splitOff(std::size_t first) {
    const std::size_t at = start(first);
    LineBlock tail;
    tail.reserve(m_text.size() - at);
    for (std::size_t i = first; i < size(); ++i)
        tail.push_back((*this)[i]);
    m_text.resize(at);
    if (!ofOneLength())
        m_ends.resize(first);
    m_lines = static_cast<std::uint32_t>(first);
    return tail;
}

// An eighth more than the lines need is let be: lines of one log are of nearly one length, so a block
// filled by appends mostly fits its room exactly.
void LineBlock::trim() {
    if (m_text.capacity() - m_text.size() > m_text.size() / 8)
        m_text.shrink_to_fit();
}

void LineBlock::eraseText(std::size_t at, std::size_t length) {
    const auto from = m_text.begin() + static_cast<std::ptrdiff_t>(at);
    m_text.erase(from, from + static_cast<std::ptrdiff_t>(length));
}

void LineBlock::shiftEnds(std::size_t from, std::size_t added, std::size_t removed) {
    for (std::size_t i = from; i < m_ends.size(); ++i)
        m_ends[i] = static_cast<std::uint32_t>(m_ends[i] + added - removed);
}

// Ends of four bytes cannot tell a block's text past 4 GiB; no log comes near it, so it counts as memory
// run out.
void LineBlock::checkRoom(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
}

} // namespace zelvik
