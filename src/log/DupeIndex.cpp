#include "DupeIndex.h"

#include "BandModeTables.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

#include <algorithm>
#include <utility>

namespace zelvik {

namespace {
constexpr std::size_t kMinimumSlots = 64;

std::string_view trimmed(std::string_view text) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 32; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    return first < last ? text.substr(std::size_t(first - text.begin()), std::size_t(last - first))
                        : std::string_view();
}

// The key of a line without a temporary text: no longer than the call's field, so it stays in a small
// buffer.
struct LineKey {
    std::array<char, kCallKeyLength> text{};
    std::size_t length = 0;
    BandMode bandMode;

    explicit LineKey(std::string_view line)
        : bandMode{bandIndexOfCode(cutPart(line, LinePart::BandCode)).value_or(-1),
                   modeIndexOfLetters(cutPart(line, LinePart::ModeLetters)).value_or(-1)} {
        const std::string_view call = trimmed(cutField(line, LineField::WorkedCall));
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

// The part of the hash a place keeps: the bits that do not already choose the place.
std::uint32_t tagOf(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

std::size_t powerOfTwoAtLeast(std::size_t value) {
    std::size_t size = kMinimumSlots;
    while (size < value)
        size *= 2;
    return size;
}
} // namespace

std::string callKey(std::string_view call) {
    return upperAscii(trimControl(call.substr(0, kCallKeyLength)));
}

std::size_t DupeIndex::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

std::size_t DupeIndex::find(std::string_view key, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.call == kNone || (slot.hash == tag && m_calls[std::size_t(slot.call)].text() == key))
            return i;
    }
}

void DupeIndex::grow(std::size_t capacity) {
    m_slots.assign(capacity, Slot{});
    for (std::size_t c = 0; c < m_calls.size(); ++c) {
        const std::size_t hash = hashOf(m_calls[c].text());
        m_slots[find(m_calls[c].text(), hash)] = {static_cast<std::int32_t>(c), tagOf(hash)};
    }
}

// Kept at most half full, so that a probe ends after a step or two.
DupeIndex::Call& DupeIndex::insert(std::string_view key) {
    if ((m_calls.size() + 1) * 2 > m_slots.size())
        grow(powerOfTwoAtLeast((m_calls.size() + 1) * 2));
    const std::size_t hash = hashOf(key);
    Slot& slot = m_slots[find(key, hash)];
    if (slot.call == kNone) {
        slot = {static_cast<std::int32_t>(m_calls.size()), tagOf(hash)};
        Call& call = m_calls.emplace_back();
        call.length = static_cast<std::uint8_t>(key.size());
        std::copy(key.begin(), key.end(), call.key.begin());
    }
    return m_calls[std::size_t(slot.call)];
}

void DupeIndex::add(std::string_view line) {
    const LineKey key(line);
    add(key.view(), key.bandMode);
}

void DupeIndex::add(std::string_view text, BandMode bandMode) {
    Call& call = insert(text);
    ++m_bandQsos[bandSlot(bandMode.band)];
    for (std::int32_t i = call.first; i != kNone; i = m_entries[std::size_t(i)].next) {
        if (m_entries[std::size_t(i)].bandMode == bandMode) {
            ++m_entries[std::size_t(i)].qsos;
            return;
        }
    }
    const auto added = static_cast<std::int32_t>(m_entries.size());
    m_entries.push_back({bandMode, 1, kNone});
    (call.last == kNone ? call.first : m_entries[std::size_t(call.last)].next) = added;
    call.last = added;
}

// A band and mode whose last QSO goes keeps its place in the chain with no QSOs, ready for the next one:
// a call has at most as many as there are bands and modes.
void DupeIndex::remove(std::string_view line) {
    if (m_slots.empty())
        return;
    const LineKey key(line);
    const Slot& slot = m_slots[find(key.view(), hashOf(key.view()))];
    if (slot.call == kNone)
        return;
    for (std::int32_t i = m_calls[std::size_t(slot.call)].first; i != kNone;
         i = m_entries[std::size_t(i)].next) {
        Entry& entry = m_entries[std::size_t(i)];
        if (entry.bandMode == key.bandMode && entry.qsos > 0) {
            --entry.qsos;
            --m_bandQsos[bandSlot(key.bandMode.band)];
            return;
        }
    }
}

void DupeIndex::rebuild(const LogLineList& lines) {
    m_slots.assign(powerOfTwoAtLeast(lines.size() * 2), Slot{});
    m_calls.clear();
    m_entries.clear();
    m_bandQsos.fill(0);
    for (const std::string& line : lines)
        add(line);
}

std::vector<DupeIndex::Worked> DupeIndex::workedWith(std::string_view key) const {
    std::vector<Worked> worked;
    if (m_slots.empty() || key.size() > kCallKeyLength)
        return worked;
    const Slot& slot = m_slots[find(key, hashOf(key))];
    if (slot.call == kNone)
        return worked;
    for (std::int32_t i = m_calls[std::size_t(slot.call)].first; i != kNone;
         i = m_entries[std::size_t(i)].next)
        if (const Entry& entry = m_entries[std::size_t(i)]; entry.qsos > 0)
            worked.push_back({entry.bandMode, entry.qsos});
    return worked;
}

std::vector<std::tuple<std::string_view, int, int, int>> DupeIndex::contents() const {
    std::vector<std::tuple<std::string_view, int, int, int>> all;
    for (const Call& call : m_calls)
        for (std::int32_t i = call.first; i != kNone; i = m_entries[std::size_t(i)].next)
            if (const Entry& entry = m_entries[std::size_t(i)]; entry.qsos > 0)
                all.emplace_back(call.text(), entry.bandMode.band, entry.bandMode.mode, entry.qsos);
    std::sort(all.begin(), all.end());
    return all;
}

bool DupeIndex::operator==(const DupeIndex& other) const {
    return m_bandQsos == other.m_bandQsos && contents() == other.contents();
}

int DupeIndex::qsosOnBand(int band) const {
    return m_bandQsos[bandSlot(band)];
}

} // namespace zelvik
