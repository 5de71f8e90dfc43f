#include "LogLineList.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace zelvik {

namespace {
std::size_t lowestBit(std::size_t i) {
    return i & (~i + 1);
}
} // namespace

LogLineList::LogLineList(std::initializer_list<std::string> lines) {
    assign(std::vector<std::string>(lines));
}

LogLineList::LogLineList(std::vector<std::string> lines) {
    assign(std::move(lines));
}

LogLineList::LogLineList(LogLineList&& other) noexcept {
    *this = std::move(other);
}

// A list moved from is left empty, ready for new lines.
LogLineList& LogLineList::operator=(LogLineList&& other) noexcept {
    if (this != &other) {
        m_blocks = std::exchange(other.m_blocks, {});
        m_tree = std::exchange(other.m_tree, {});
        m_size = std::exchange(other.m_size, 0);
        m_found = std::exchange(other.m_found, {0, 0});
    }
    return *this;
}

LogLineList& LogLineList::operator=(std::initializer_list<std::string> lines) {
    assign(std::vector<std::string>(lines));
    return *this;
}

const std::string& LogLineList::operator[](std::size_t index) const {
    const Place place = locate(index);
    return m_blocks[place.block][place.offset];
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

void LogLineList::push_back(std::string line) {
    if (m_blocks.empty() || m_blocks.back().size() >= kFill) {
        m_blocks.push_back(std::exchange(m_spare, {}));
        m_blocks.back().reserve(kFill);
        m_blocks.back().push_back(std::move(line));
        blockAppended();
        return;
    }
    m_blocks.back().push_back(std::move(line));
    grew(m_blocks.size() - 1, 1);
}

void LogLineList::insert(std::size_t index, std::string line) {
    if (index >= m_size)
        return push_back(std::move(line));
    const Place place = locate(index);
    Block& block = m_blocks[place.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), std::move(line));
    grew(place.block, 1);
    if (block.size() <= kMost)
        return;
    Block tail(std::make_move_iterator(block.begin() + kFill), std::make_move_iterator(block.end()));
    block.resize(kFill);
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block) + 1, std::move(tail));
    blocksRebuilt();
}

std::string LogLineList::erase(std::size_t index) {
    const Place place = locate(index);
    Block& block = m_blocks[place.block];
    const auto at = block.begin() + static_cast<std::ptrdiff_t>(place.offset);
    std::string line = std::move(*at);
    block.erase(at);
    grew(place.block, -1);
    if (!block.empty())
        return line;
    // The last block's part of the tree counts no other block: it goes alone. The remembered block may
    // be the one that went, and a block appended later would take its number.
    if (place.block + 1 == m_blocks.size()) {
        m_spare = std::move(m_blocks.back());
        m_blocks.pop_back();
        m_tree.pop_back();
        m_found = {0, 0};
        return line;
    }
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block));
    blocksRebuilt();
    return line;
}

std::string LogLineList::exchange(std::size_t index, std::string line) {
    const Place place = locate(index);
    std::swap(m_blocks[place.block][place.offset], line);
    return line;
}

void LogLineList::assign(std::vector<std::string> lines) {
    m_blocks.clear();
    m_blocks.reserve((lines.size() + kFill - 1) / kFill);
    for (std::size_t first = 0; first < lines.size(); first += kFill) {
        const auto from = lines.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to = lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + kFill, lines.size()));
        m_blocks.emplace_back(std::make_move_iterator(from), std::make_move_iterator(to));
    }
    m_size = lines.size();
    blocksRebuilt();
}

void LogLineList::clear() {
    assign({});
}

std::vector<std::string> LogLineList::toVector() const {
    return {begin(), end()};
}

namespace {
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

// The remembered block first, as the next look-up is most often of a line near the last one; otherwise
// down the tree, taking every part of the tree that ends before the line.
LogLineList::Place LogLineList::locate(std::size_t index) const {
    if (m_found.block < m_blocks.size() && index >= m_found.offset &&
        index - m_found.offset < m_blocks[m_found.block].size())
        return {m_found.block, index - m_found.offset};
    const std::size_t blocks = m_blocks.size();
    std::size_t block = 0;
    std::size_t rest = index;
    for (std::size_t step = std::bit_floor(blocks); step; step >>= 1)
        if (block + step <= blocks && m_tree[block + step - 1] <= rest) {
            block += step;
            rest -= m_tree[block - 1];
        }
    m_found = {block, index - rest};
    return {block, rest};
}

std::size_t LogLineList::linesBefore(std::size_t block) const {
    std::size_t lines = 0;
    for (std::size_t i = block; i > 0; i -= lowestBit(i))
        lines += m_tree[i - 1];
    return lines;
}

// A change in the middle finds its place first, and an append changes the last block only, so the
// remembered block is the changed one or one before it, and the number of its first line stays right.
void LogLineList::grew(std::size_t block, long delta) {
    for (std::size_t i = block + 1; i <= m_tree.size(); i += lowestBit(i))
        m_tree[i - 1] += static_cast<std::size_t>(delta);
    m_size += static_cast<std::size_t>(delta);
}

// The new last block's part of the tree counts the blocks it covers, found from the parts before it.
void LogLineList::blockAppended() {
    const std::size_t i = m_blocks.size();
    const std::size_t lines = m_blocks.back().size();
    m_tree.push_back(linesBefore(i - 1) + lines - linesBefore(i - lowestBit(i)));
    m_size += lines;
}

void LogLineList::blocksRebuilt() {
    m_tree.assign(m_blocks.size(), 0);
    for (std::size_t i = 1; i <= m_tree.size(); ++i) {
        m_tree[i - 1] += m_blocks[i - 1].size();
        if (const std::size_t parent = i + lowestBit(i); parent <= m_tree.size())
            m_tree[parent - 1] += m_tree[i - 1];
    }
    m_found = {0, 0};
}

} // namespace zelvik
