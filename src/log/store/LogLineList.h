#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// The log's QSO lines in the order they were logged, read by all and changed by LogLineStore alone. A line
// is read as a view, good until the next change of the list.
class LogLineList {
public:
    using Lines = std::vector<std::string>;

    // Reads the lines as views, so that no reader copies one.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;

        const_iterator() = default;
        explicit const_iterator(Lines::const_iterator at) : m_at(at) {}

        reference operator*() const { return *m_at; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator& operator--() {
            --m_at;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_at--); }
        const_iterator& operator+=(difference_type n) {
            m_at += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            m_at -= n;
            return *this;
        }
        const_iterator operator+(difference_type n) const { return const_iterator(m_at + n); }
        const_iterator operator-(difference_type n) const { return const_iterator(m_at - n); }
        difference_type operator-(const const_iterator& other) const { return m_at - other.m_at; }
        reference operator[](difference_type n) const { return m_at[n]; }
        bool operator==(const const_iterator&) const = default;
        auto operator<=>(const const_iterator&) const = default;

    private:
        Lines::const_iterator m_at;
    };
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    LogLineList() = default;
    // Not explicit: lines in braces or in a vector stand wherever a list is taken.
    LogLineList(std::initializer_list<std::string_view> lines) : m_lines(lines.begin(), lines.end()) {}
    LogLineList(Lines lines) : m_lines(std::move(lines)) {}
    template <std::input_iterator From> LogLineList(From first, From last) : m_lines(first, last) {}
    LogLineList(const LogLineList&) = default;
    LogLineList(LogLineList&&) = default;

    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    std::string_view operator[](std::size_t index) const { return m_lines[index]; }
    std::string_view back() const { return m_lines.back(); }

    const_iterator begin() const { return const_iterator(m_lines.begin()); }
    const_iterator end() const { return const_iterator(m_lines.end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    friend bool operator==(const LogLineList& a, const LogLineList& b) { return a.m_lines == b.m_lines; }
    friend bool operator==(const LogLineList& a, const Lines& b) { return a.m_lines == b; }

private:
    // The log's lines change through the store alone, which keeps what is counted from them with them.
    friend class LogLineStore;
    // A whole log taken for another keeps its lines and their counts together.
    friend struct ContestLog;

    LogLineList& operator=(const LogLineList&) = default;
    LogLineList& operator=(LogLineList&&) = default;

    Lines m_lines;
};

inline LogLineList::const_iterator operator+(std::ptrdiff_t n, const LogLineList::const_iterator& at) {
    return at + n;
}

} // namespace zelvik
