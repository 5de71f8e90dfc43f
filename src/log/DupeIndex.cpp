#include "DupeIndex.h"

#include "BandModeTables.h"
#include "TextRules.h"

#include <algorithm>
#include <utility>

namespace zelvik {

namespace {
constexpr std::size_t kCallFirst = 56;
constexpr std::size_t kCallLast = 69;
constexpr std::size_t kMinimumSlots = 64;

std::string_view columnsOf(std::string_view line, std::size_t from, std::size_t to) {
    return from > line.size() ? std::string_view() : line.substr(from - 1, to - from + 1);
}

std::string_view trimmed(std::string_view text) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 32; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    return first < last ? text.substr(std::size_t(first - text.begin()), std::size_t(last - first))
                        : std::string_view();
}

// The key of a line without a temporary text: at most 14 characters, so it stays in a small buffer.
struct LineKey {
    std::array<char, 14> text{};
    std::size_t length = 0;
    BandMode bandMode;

    explicit LineKey(std::string_view line)
        : bandMode{bandIndexOfCode(columnsOf(line, 6, 7)).value_or(-1),
                   modeIndexOfLetters(columnsOf(line, 12, 13)).value_or(-1)} {
        const std::string_view call = trimmed(columnsOf(line, kCallFirst, kCallLast));
        length = call.size();
        std::transform(call.begin(), call.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    }
    std::string_view view() const { return {text.data(), length}; }
};

// FNV-1a: short keys, no allocation.
std::size_t hashOf(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

std::size_t powerOfTwoAtLeast(std::size_t value) {
    std::size_t size = kMinimumSlots;
    while (size < value)
        size *= 2;
    return size;
}
} // namespace

std::string callKey(std::string_view call) {
    return upperAscii(trimControl(call.substr(0, kCallLast - kCallFirst + 1)));
}

std::size_t DupeIndex::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

std::size_t DupeIndex::find(std::string_view key) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.used || std::string_view(slot.key.data(), slot.length) == key)
            return i;
    }
}

void DupeIndex::grow(std::size_t capacity) {
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
    for (const Slot& slot : old)
        if (slot.used)
            m_slots[find(std::string_view(slot.key.data(), slot.length))] = slot;
}

// Kept at most half full, so that a probe ends after a step or two.
DupeIndex::Slot& DupeIndex::insert(std::string_view key) {
    if ((m_calls + 1) * 2 > m_slots.size())
        grow(powerOfTwoAtLeast((m_calls + 1) * 2));
    Slot& slot = m_slots[find(key)];
    if (!slot.used) {
        slot.used = true;
        slot.length = static_cast<std::uint8_t>(key.size());
        std::copy(key.begin(), key.end(), slot.key.begin());
        ++m_calls;
    }
    return slot;
}

void DupeIndex::add(std::string_view line) {
    const LineKey key(line);
    add(key.view(), key.bandMode);
}

void DupeIndex::add(std::string_view call, BandMode bandMode) {
    Slot& slot = insert(call);
    ++m_bandQsos[bandSlot(bandMode.band)];
    for (std::int32_t i = slot.first; i != kNone; i = m_entries[std::size_t(i)].next) {
        if (m_entries[std::size_t(i)].bandMode == bandMode) {
            ++m_entries[std::size_t(i)].qsos;
            return;
        }
    }
    const auto added = static_cast<std::int32_t>(m_entries.size());
    m_entries.push_back({bandMode, 1, kNone});
    (slot.last == kNone ? slot.first : m_entries[std::size_t(slot.last)].next) = added;
    slot.last = added;
}

// A band and mode whose last QSO goes keeps its place in the chain with no QSOs, ready for the next one:
// a call has at most as many as there are bands and modes.
void DupeIndex::remove(std::string_view line) {
    if (m_slots.empty())
        return;
    const LineKey key(line);
    const Slot& slot = m_slots[find(key.view())];
    if (!slot.used)
        return;
    for (std::int32_t i = slot.first; i != kNone; i = m_entries[std::size_t(i)].next) {
        Entry& entry = m_entries[std::size_t(i)];
        if (entry.bandMode == key.bandMode && entry.qsos > 0) {
            --entry.qsos;
            --m_bandQsos[bandSlot(key.bandMode.band)];
            return;
        }
    }
}

// The lines are taken in the order of their calls' places in the table, so that the table fills from
// front to back instead of at random places, which at 100,000 lines is several times quicker. A counting
// sort keeps the lines of one call in their order, so their bands and modes stay in the order worked.
void DupeIndex::rebuild(const std::vector<std::string>& lines) {
    m_slots.assign(powerOfTwoAtLeast(lines.size() * 2), Slot{});
    m_entries.clear();
    m_entries.reserve(lines.size());
    m_calls = 0;
    m_bandQsos.fill(0);
    const std::size_t mask = m_slots.size() - 1;
    std::vector<LineKey> keys;
    std::vector<std::uint32_t> homes;
    keys.reserve(lines.size());
    homes.reserve(lines.size());
    std::vector<std::uint32_t> starts(m_slots.size() + 1, 0);
    for (const std::string& line : lines) {
        keys.emplace_back(line);
        homes.push_back(static_cast<std::uint32_t>(hashOf(keys.back().view()) & mask));
        ++starts[homes.back() + 1];
    }
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<std::uint32_t> order(keys.size());
    for (std::uint32_t i = 0; i < keys.size(); ++i)
        order[starts[homes[i]]++] = i;
    for (const std::uint32_t i : order)
        add(keys[i].view(), keys[i].bandMode);
}

std::vector<DupeIndex::Worked> DupeIndex::workedWith(std::string_view key) const {
    std::vector<Worked> worked;
    if (m_slots.empty() || key.size() > kKeyLength)
        return worked;
    const Slot& slot = m_slots[find(key)];
    if (!slot.used)
        return worked;
    for (std::int32_t i = slot.first; i != kNone; i = m_entries[std::size_t(i)].next)
        if (const Entry& entry = m_entries[std::size_t(i)]; entry.qsos > 0)
            worked.push_back({entry.bandMode, entry.qsos});
    return worked;
}

int DupeIndex::qsosOnBand(int band) const {
    return m_bandQsos[bandSlot(band)];
}

} // namespace zelvik
