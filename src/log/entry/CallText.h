#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace zelvik {

// Calls kept as one text, each between two line feeds, so that the calls holding a part are found by one
// search through the text instead of one search per call: a check as the operator types runs through
// the whole master list and a whole log. The calls are also kept by their length, so that those of about
// one length are read without the others.
class CallText {
public:
    void add(std::string_view call) {
        m_text.append(call);
        m_text.push_back('\n');
        std::string& sameLength = m_byLength[bucketOf(call.size())];
        sameLength.append(call);
        sameLength.push_back('\n');
    }
    void clear() {
        m_text.assign(1, '\n');
        m_byLength.fill(std::string(1, '\n'));
    }

    // Each call that holds the part (no line feed in it), in the order added, while visit returns true.
    template <typename Visit> void containing(std::string_view part, Visit visit) const {
        // std::string's find looks for the first byte with memchr; string_view's tries every byte.
        std::size_t at = 1;
        while ((at = m_text.find(part.data(), at, part.size())) != std::string::npos) {
            const std::size_t start = m_text.rfind('\n', at) + 1;
            const std::size_t stop = m_text.find('\n', at + part.size());
            if (!visit(std::string_view(m_text).substr(start, stop - start)))
                return;
            at = stop + 1;
        }
    }

    // Each call of a length from `shortest` to `longest`, by length and in the order added within one,
    // while visit returns true.
    template <typename Visit>
    void eachOfLength(std::size_t shortest, std::size_t longest, Visit visit) const {
        for (std::size_t length = shortest; length <= longest; ++length) {
            const std::size_t bucket = bucketOf(length);
            // The last bucket holds every longer call: read once.
            if (length > bucket && length > shortest)
                return;
            if (!(length == bucket && bucket + 1 < kLengths
                      ? eachOfOneLength(m_byLength[bucket], length, visit)
                      : eachIn(m_byLength[bucket], visit)))
                return;
        }
    }

private:
    static constexpr std::size_t kLengths = 24; // the last holds every call as long or longer
    static std::size_t bucketOf(std::size_t length) { return std::min(length, kLengths - 1); }

    // The calls of one length follow each other at a fixed step: no line feed is looked for.
    template <typename Visit>
    static bool eachOfOneLength(const std::string& text, std::size_t length, Visit& visit) {
        for (std::size_t at = 1; at + length < text.size(); at += length + 1)
            if (!visit(std::string_view(text.data() + at, length)))
                return false;
        return true;
    }

    template <typename Visit> static bool eachIn(const std::string& text, Visit& visit) {
        const char* at = text.data() + 1;
        const char* const end = text.data() + text.size();
        while (at < end) {
            const auto* feed =
                static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (!visit(std::string_view(at, static_cast<std::size_t>(feed - at))))
                return false;
            at = feed + 1;
        }
        return true;
    }

    std::string m_text = std::string(1, '\n');
    std::array<std::string, kLengths> m_byLength = filled();
    static std::array<std::string, kLengths> filled() {
        std::array<std::string, kLengths> texts;
        texts.fill(std::string(1, '\n'));
        return texts;
    }
};

} // namespace zelvik
