#pragma once

#include "FenwickTree.h"
#include "LineBlock.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zelvik {

// The log's QSO lines in the order they were logged. The lines are kept in short blocks, each block's
// text in one buffer, with the running counts of the blocks in a Fenwick tree, so that reading a line by
// its number, appending one, and taking one out of or putting one into the middle cost about the same with
// 100,000 lines as with ten: a change moves only the bytes of its own block.
//
// A line read is a view into its block, good until the next change of the list; a line given to a change
// is copied in, and may not be a view into the list itself.
// The list's vector of blocks moves them when it grows, and the bytes of their lines stay where they are; a
// block whose move could throw would be copied instead, and the bytes behind views of its lines freed.
static_assert(std::is_nothrow_move_constructible_v<LineBlock>);

class LogLineList {
public:
    class const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // Lines a block is filled with when lines are appended or assigned, and the most it holds before it
    // is split in two.
    static constexpr std::size_t kFill = 32;
    static constexpr std::size_t kMost = 2 * kFill;

    LogLineList() = default;
    // Not explicit: lines in braces or in a vector stand wherever a list is taken.
    LogLineList(std::initializer_list<std::string_view> lines);
    LogLineList(const std::vector<std::string>& lines);
    template <std::input_iterator Lines> LogLineList(Lines first, Lines last) {
        for (; first != last; ++first)
            push_back(*first);
        finishAppends();
    }
    LogLineList(const LogLineList&) = default;
    LogLineList(LogLineList&& other) noexcept;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string_view operator[](std::size_t index) const;
    std::string_view back() const { return m_blocks.back().back(); }

    const_iterator begin() const;
    const_iterator end() const;
    const_reverse_iterator rbegin() const;
    const_reverse_iterator rend() const;

    friend bool operator==(const LogLineList& a, const LogLineList& b);
    friend bool operator==(const LogLineList& a, const std::vector<std::string>& b);

private:
    // The log's lines change through the store alone, which keeps what is counted from them with them.
    friend class LogLineStore;
    // A whole log taken for another keeps its lines and their counts together.
    friend struct ContestLog;

    LogLineList& operator=(const LogLineList&) = default;
    LogLineList& operator=(LogLineList&& other) noexcept;

    void push_back(std::string_view line);
    // After a run of push_backs that filled the list (a file read): the last block gives back the room it
    // took for lines that did not come.
    void finishAppends();
    void insert(std::size_t index, std::string_view line);
    // Returns the line taken out.
    std::string erase(std::size_t index);
    // Returns the line that stood there.
    std::string exchange(std::size_t index, std::string_view line);

    void startBlock(std::size_t lineLength);
    void changed(std::size_t block, std::ptrdiff_t delta);
    void blocksRebuilt();

    std::vector<LineBlock> m_blocks;
    // The room of the last block that went, for the next block appended: deleting the last QSO and
    // logging it again takes no memory from the system.
    LineBlock m_spare;
    // The lines of each block.
    FenwickTree m_counts;
    std::size_t m_size = 0;
};

// A line is given as a view, so the iterator is bidirectional as C++20 counts it and an input iterator
// to older code.
class LogLineList::const_iterator {
public:
    using iterator_concept = std::bidirectional_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;

    const_iterator() = default;

    reference operator*() const { return (*m_blocks)[m_block][m_offset]; }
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
    const_iterator(const std::vector<LineBlock>* blocks, std::size_t block, std::size_t offset)
        : m_blocks(blocks), m_block(block), m_offset(offset) {}

    const std::vector<LineBlock>* m_blocks = nullptr;
    std::size_t m_block = 0;
    std::size_t m_offset = 0;
};

} // namespace zelvik
