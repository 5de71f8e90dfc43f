#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// A short run of lines kept one after another in one buffer: the lines of a block cost one allocation
// together, and a line is read without a copy. While all its lines are of one length, as the lines of one
// log mostly are, that length tells where each starts; a line of another length brings in a list of where
// each ends. A change moves the bytes of this block only.
//
// The bytes are the block's own memory, which goes with it when the block is moved: a view of a line stays
// good while the block is moved about, as in a growing list of blocks, as long as the block is not changed.
class LineBlock {
public:
    std::size_t size() const { return m_lines; }
    bool empty() const { return m_lines == 0; }
    std::string_view operator[](std::size_t index) const {
        const std::size_t from = start(index);
        return {m_text.data() + from, end(index) - from};
    }
    std::string_view back() const { return (*this)[size() - 1]; }

    // Room for lines of this many bytes in all, taken at once.
    void reserve(std::size_t bytes);
    void push_back(std::string_view line);
    void insert(std::size_t index, std::string_view line);
    // Returns the line taken out.
    std::string erase(std::size_t index);
    // Returns the line that stood there.
    std::string exchange(std::size_t index, std::string_view line);
    // The lines from the given one on move to the block returned.
    LineBlock splitOff(std::size_t first);
    // Gives back the room beyond what the lines take when it is more than a little.
    void trim();

private:
    bool ofOneLength() const { return m_ends.empty(); }
    std::size_t start(std::size_t index) const { return index ? end(index - 1) : 0; }
    std::size_t end(std::size_t index) const {
        return ofOneLength() ? (index + 1) * m_length : m_ends[index];
    }
    // Before a line of this length comes in.
    void takeLength(std::size_t length);
    // The ends of the lines from the given one on move by the change of a line's length.
    void shiftEnds(std::size_t from, std::size_t added, std::size_t removed);
    void eraseText(std::size_t at, std::size_t length);
    static void checkRoom(std::size_t bytes);

    // Not a string: a short one would lie inside the block and move with it.
    std::vector<char> m_text;
    // Where each line ends, four bytes a line rather than eight since a block holds far less than 4 GiB;
    // empty while the lines are of one length.
    std::vector<std::uint32_t> m_ends;
    std::uint32_t m_lines = 0;
    // The length of every line while they are of one length.
    std::uint32_t m_length = 0;
};

} // namespace zelvik
