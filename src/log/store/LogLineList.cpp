/*
 * Keeps the log's lines in a row of small blocks, beside a tree of each block's line count that
 * turns an index into a block and a place within it. An insert or erase thus moves the text of one
 * block, not of the whole log. A line that comes in or goes out changes its block first, then the
 * counts and the total, which must agree with the blocks before the next lookup. When a block
 * comes or goes before the end, the places of later ones shift and the counts are built anew.
 */
#include "LogLineList.h"

#include <algorithm>
#include <utility>

namespace zelvik {

LogLineList::LogLineList(std::initializer_list<std::string_view> lines)
    : LogLineList(lines.begin(), lines.end()) {}

LogLineList::LogLineList(const std::vector<std::string>& lines) : LogLineList(lines.begin(), lines.end()) {}

LogLineList::LogLineList(LogLineList&& other) noexcept {
    *this = std::move(other);
}

// A list moved from is left empty, ready for new lines.
LogLineList& LogLineList::operator=(LogLineList&& other) noexcept {
    if (this != &other) {
        m_blocks = std::exchange(other.m_blocks, {});
        m_counts = std::exchange(other.m_counts, {});
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::string_view LogLineList::operator[](std::size_t index) const {
    // With blocks of 3 and 4 lines, index 5 is found in block 1 at place 2.
    const FenwickTree::Found at = m_counts.find(index);
    return m_blocks[at.place][at.within];
}

LogLineList::const_iterator LogLineList::begin() const {
    return {&m_blocks, 0, 0};
}

LogLineList::const_iterator LogLineList::end() const {
    return {&m_blocks, m_blocks.size(), 0};
}

LogLineList::const_reverse_iterator LogLineList::rbegin() const {
    return const_reverse_iterator(end());
}

LogLineList::const_reverse_iterator LogLineList::rend() const {
    return const_reverse_iterator(begin());
}

void LogLineList::push_back(std::string_view line) {
    // Inserts may have grown the last block past kFill; it then takes no more appends.
    if (m_blocks.empty() || m_blocks.back().size() >= kFill)
        startBlock(line.size());
    m_blocks.back().push_back(line);
    changed(m_blocks.size() - 1, 1);
}

// The block before is full: what room it took beyond its lines it gives back. The new one takes room for
// a full block of lines as long as the first.
void LogLineList::startBlock(std::size_t lineLength) {
    if (!m_blocks.empty())
        m_blocks.back().trim();
    // The spare is a block that erase emptied, so its buffer can serve again.
    m_blocks.push_back(std::exchange(m_spare, {}));
    m_blocks.back().reserve(kFill * lineLength);
    m_counts.push_back(0);
}

// The last block is otherwise trimmed only when another starts after it.
void LogLineList::finishAppends() {
    if (!m_blocks.empty())
        m_blocks.back().trim();
}

void LogLineList::insert(std::size_t index, std::string_view line) {
    if (index >= m_size)
        return push_back(line);
    const FenwickTree::Found at = m_counts.find(index);
    LineBlock& block = m_blocks[at.place];
    block.insert(at.within, line);
    changed(at.place, 1);
    if (block.size() <= kMost)
        return;
    // The first kFill lines stay and the rest become the next block. The reference to the block
    // must not be used after the insertion below, which may move the blocks.
    LineBlock tail = block.splitOff(kFill);
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(at.place) + 1, std::move(tail));
    blocksRebuilt();
}

std::string LogLineList::erase(std::size_t index) {
    const FenwickTree::Found at = m_counts.find(index);
    LineBlock& block = m_blocks[at.place];
    std::string line = block.erase(at.within);
    changed(at.place, -1);
    if (!block.empty())
        return line;
    // The last block's count stands in no other part of the tree: it goes alone.
    if (at.place + 1 == m_blocks.size()) {
        m_spare = std::move(m_blocks.back());
        m_blocks.pop_back();
        m_counts.pop_back();
        return line;
    }
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(at.place));
    blocksRebuilt();
    return line;
}

std::string LogLineList::exchange(std::size_t index, std::string_view line) {
    const FenwickTree::Found at = m_counts.find(index);
    return m_blocks[at.place].exchange(at.within, line);
}

namespace {
// The sizes come first because std::equal reads b as far as a goes.
template <typename Lines> bool sameLines(const LogLineList& a, const Lines& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
} // namespace

bool operator==(const LogLineList& a, const LogLineList& b) {
    return sameLines(a, b);
}

bool operator==(const LogLineList& a, const std::vector<std::string>& b) {
    return sameLines(a, b);
}

void LogLineList::changed(std::size_t block, std::ptrdiff_t delta) {
    m_counts.add(block, delta);
    // A delta of -1 wraps as unsigned and the sum wraps back: 5 lines become 4.
    m_size += static_cast<std::size_t>(delta);
}

void LogLineList::blocksRebuilt() {
    m_counts.assign(m_blocks.size(), [this](std::size_t block) { return m_blocks[block].size(); });
}

} // namespace zelvik
