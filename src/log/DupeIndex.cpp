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

// The part of the hash a place may keep: bits that do not choose the place in any table of a size that a
// place's four bytes can number.
std::uint32_t tagOf(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

std::size_t powerOfTwoAtLeast(std::size_t value) {
    std::size_t size = kMinimumSlots;
    while (size < value)
        size *= 2;
    return size;
}

// Band codes and mode letters that no row has count as one more band and one more mode.
constexpr std::size_t kModeCodes = kModes.size() + 1;
static_assert((kBands.size() + 1) * kModeCodes <= 256, "a band and a mode fit in a byte");
} // namespace

std::string callKey(std::string_view call) {
    return upperAscii(trimControl(call.substr(0, kCallKeyLength)));
}

std::size_t DupeIndex::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

DupeIndex::BandModeCode DupeIndex::codeOf(BandMode bandMode) {
    return static_cast<BandModeCode>(std::size_t(bandMode.band + 1) * kModeCodes +
                                     std::size_t(bandMode.mode + 1));
}

BandMode DupeIndex::bandModeOf(BandModeCode code) {
    return {int(code / kModeCodes) - 1, int(code % kModeCodes) - 1};
}

DupeIndex::Slot DupeIndex::slotOf(std::size_t call, std::size_t hash) const {
    const auto below = static_cast<Slot>(m_slots.size() - 1);
    return (tagOf(hash) & ~below) | static_cast<Slot>(call + 1);
}

std::size_t DupeIndex::find(std::string_view key, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const Slot above = ~static_cast<Slot>(mask);
    const Slot tag = tagOf(hash) & above;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = m_slots[i];
        if (slot == 0 || ((slot & above) == tag && m_calls[(slot & mask) - 1].text() == key))
            return i;
    }
}

void DupeIndex::grow(std::size_t capacity) {
    m_slots.assign(capacity, 0);
    for (std::size_t c = 0; c < m_calls.size(); ++c) {
        const std::size_t hash = hashOf(m_calls[c].text());
        m_slots[find(m_calls[c].text(), hash)] = slotOf(c, hash);
    }
}

// Kept at most three quarters full: with part of the hash in each place, a probe passes the places of
// other calls without reading their text, and they lie side by side.
DupeIndex::Call& DupeIndex::insert(std::string_view key, BandModeCode bandMode) {
    if ((m_calls.size() + 1) * 4 > m_slots.size() * 3)
        grow(std::max(kMinimumSlots, m_slots.size() * 2));
    const std::size_t hash = hashOf(key);
    Slot& slot = m_slots[find(key, hash)];
    if (slot != 0)
        return m_calls[(slot & (m_slots.size() - 1)) - 1];
    slot = slotOf(m_calls.size(), hash);
    Call& call = m_calls.emplace_back();
    call.length = static_cast<std::uint8_t>(key.size());
    std::copy(key.begin(), key.end(), call.key.begin());
    call.bandMode = bandMode;
    return call;
}

std::int32_t DupeIndex::callAt(std::string_view key) const {
    if (m_slots.empty() || key.size() > kCallKeyLength)
        return kNone;
    const Slot slot = m_slots[find(key, hashOf(key))];
    return static_cast<std::int32_t>(slot & (m_slots.size() - 1)) - 1;
}

std::int32_t* DupeIndex::qsosOf(Call& call, BandModeCode bandMode) {
    if (call.bandMode == bandMode)
        return &call.qsos;
    for (std::int32_t i = call.next; i != kNone; i = m_tallies[std::size_t(i)].next)
        if (m_tallies[std::size_t(i)].bandMode == bandMode)
            return &m_tallies[std::size_t(i)].qsos;
    return nullptr;
}

// A band and mode new to the call goes at the end of its chain, so that the chain keeps the order in
// which they were first worked.
std::int32_t& DupeIndex::addTally(Call& call, BandModeCode bandMode) {
    std::int32_t* link = &call.next;
    while (*link != kNone)
        link = &m_tallies[std::size_t(*link)].next;
    *link = static_cast<std::int32_t>(m_tallies.size());
    return m_tallies.emplace_back(Tally{bandMode, 0, kNone}).qsos;
}

void DupeIndex::add(std::string_view line) {
    const LineKey key(line);
    add(key.view(), key.bandMode);
}

void DupeIndex::add(std::string_view text, BandMode bandMode) {
    const BandModeCode code = codeOf(bandMode);
    Call& call = insert(text, code);
    ++m_bandQsos[bandSlot(bandMode.band)];
    std::int32_t* qsos = qsosOf(call, code);
    ++(qsos ? *qsos : addTally(call, code));
}

// A band and mode whose last QSO goes keeps its place with no QSOs, ready for the next one: a call has at
// most as many as there are bands and modes.
void DupeIndex::remove(std::string_view line) {
    const LineKey key(line);
    const std::int32_t call = callAt(key.view());
    if (call == kNone)
        return;
    std::int32_t* qsos = qsosOf(m_calls[std::size_t(call)], codeOf(key.bandMode));
    if (!qsos || *qsos == 0)
        return;
    --*qsos;
    --m_bandQsos[bandSlot(key.bandMode.band)];
}

// A place for every line: the table needs to grow only when more than three quarters of the lines have
// calls of their own. The calls may be as many as the lines; room reserved and never filled costs no
// memory.
void DupeIndex::clear(std::size_t lines) {
    m_slots.assign(powerOfTwoAtLeast(lines), 0);
    m_calls.clear();
    m_calls.reserve(lines);
    m_tallies.clear();
    m_bandQsos.fill(0);
}

void DupeIndex::rebuild(const LogLineList& lines) {
    clear(lines.size());
    for (const std::string_view line : lines)
        add(line);
}

std::vector<DupeIndex::Worked> DupeIndex::workedWith(std::string_view key) const {
    std::vector<Worked> worked;
    const std::int32_t found = callAt(key);
    if (found == kNone)
        return worked;
    const Call& call = m_calls[std::size_t(found)];
    if (call.qsos > 0)
        worked.push_back({bandModeOf(call.bandMode), call.qsos});
    for (std::int32_t i = call.next; i != kNone; i = m_tallies[std::size_t(i)].next)
        if (const Tally& tally = m_tallies[std::size_t(i)]; tally.qsos > 0)
            worked.push_back({bandModeOf(tally.bandMode), tally.qsos});
    return worked;
}

std::vector<std::tuple<std::string_view, int, int, int>> DupeIndex::contents() const {
    std::vector<std::tuple<std::string_view, int, int, int>> all;
    for (const Call& call : m_calls)
        for (const Worked& worked : workedWith(call.text()))
            all.emplace_back(call.text(), worked.bandMode.band, worked.bandMode.mode, worked.qsos);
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
