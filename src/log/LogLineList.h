#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace zelvik {

// The log's QSO lines in the order they were logged. The lines are kept in short blocks, with the running
// counts of the blocks in a Fenwick tree, so that reading a line by its number, appending one, and taking
// one out of or putting one into the middle cost about the same with 100,000 lines as with ten: a change
// moves only the lines of its own block.
//
// The block last found is remembered for the next look-up, which is why even reading is not safe from two
// threads at once; the log lives on the window's thread.
class LogLineList {
public:
    class const_iterator;
    using value_type = std::string;
    using size_type = std::size_t;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    LogLineList() = default;
    LogLineList(std::initializer_list<std::string> lines);
    explicit LogLineList(std::vector<std::string> lines);
    LogLineList(const LogLineList&) = default;
    LogLineList(LogLineList&& other) noexcept;
    LogLineList& operator=(const LogLineList&) = default;
    LogLineList& operator=(LogLineList&& other) noexcept;
    LogLineList& operator=(std::initializer_list<std::string> lines);

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const std::string& operator[](std::size_t index) const;
    const std::string& back() const { return m_blocks.back().back(); }

    const_iterator begin() const;
    const_iterator end() const;
    const_reverse_iterator rbegin() const;
    const_reverse_iterator rend() const;

    void push_back(std::string line);
    void insert(std::size_t index, std::string line);
    // Returns the line taken out.
    std::string erase(std::size_t index);
    // Returns the line that stood there.
    std::string exchange(std::size_t index, std::string line);
    void assign(std::vector<std::string> lines);
    void clear();

    std::vector<std::string> toVector() const;

    friend bool operator==(const LogLineList& a, const LogLineList& b);
    friend bool operator==(const LogLineList& a, const std::vector<std::string>& b);

private:
    using Block = std::vector<std::string>;
    struct Place {
        std::size_t block;
        std::size_t offset;
    };

    // Lines a block is filled with when lines are appended or assigned, and the most it holds before it
    // is split in two.
    static constexpr std::size_t kFill = 32;
    static constexpr std::size_t kMost = 2 * kFill;

    Place locate(std::size_t index) const;
    std::size_t linesBefore(std::size_t block) const;
    void grew(std::size_t block, long delta);
    void blockAppended();
    void blocksRebuilt();

    std::vector<Block> m_blocks;
    // The room of the last block that went, for the next block appended: deleting the last QSO and
    // logging it again takes no memory from the system.
    Block m_spare;
    // Fenwick tree of the block sizes, one part per block: m_tree[i - 1] counts the lines of the blocks
    // i - (i & -i) to i - 1.
    std::vector<std::size_t> m_tree;
    std::size_t m_size = 0;
    // The block of the last look-up and the number of its first line.
    mutable Place m_found{0, 0};
};

class LogLineList::const_iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    const_iterator() = default;

    reference operator*() const { return (*m_blocks)[m_block][m_offset]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
        if (++m_offset == (*m_blocks)[m_block].size()) {
            ++m_block;
            m_offset = 0;
        }
        return *this;
    }
    const_iterator operator++(int) {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    const_iterator& operator--() {
        if (m_offset == 0)
            m_offset = (*m_blocks)[--m_block].size();
        --m_offset;
        return *this;
    }
    const_iterator operator--(int) {
        const_iterator before = *this;
        --*this;
        return before;
    }
    bool operator==(const const_iterator& other) const {
        return m_block == other.m_block && m_offset == other.m_offset;
    }

private:
    friend class LogLineList;
    const_iterator(const std::vector<Block>* blocks, std::size_t block, std::size_t offset)
        : m_blocks(blocks), m_block(block), m_offset(offset) {}

    const std::vector<Block>* m_blocks = nullptr;
    std::size_t m_block = 0;
    std::size_t m_offset = 0;
};

} // namespace zelvik
