#include "DupeIndex.h"

#include "BandModeTables.h"
#include "DupeIndexFiller.h"
#include "HashSlots.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

#include <algorithm>
#include <utility>

namespace zelvik {

namespace {
// The part of the hash a place may keep: bits that do not choose the place in any table of a size that a
// place's four bytes can number.
std::uint32_t tagOf(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

} // namespace

std::string callKey(std::string_view call) {
    return upperAscii(trimControl(call.substr(0, kCallKeyLength)));
}

std::size_t DupeIndex::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

DupeIndex::Slot DupeIndex::slotOf(std::size_t call, std::size_t hash) const {
    const auto below = static_cast<Slot>(m_slots.size() - 1);
    return (tagOf(hash) & ~below) | static_cast<Slot>(call + 1);
}

// The places from the key's first on, to a free one or to one that keeps the key's part of the hash and
// whose call the test takes.
template <typename CallTest> std::size_t DupeIndex::probe(const QsoLineKey& key, CallTest takes) const {
    const std::size_t mask = m_slots.size() - 1;
    const Slot above = ~static_cast<Slot>(mask);
    const Slot tag = tagOf(key.hash) & above;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const Slot slot = m_slots[i];
        if (slot == 0 || ((slot & above) == tag && takes(m_calls[(slot & mask) - 1])))
            return i;
    }
}

std::size_t DupeIndex::find(const QsoLineKey& key) const {
    return probe(key, [&key](const Call& call) { return call.holds(key); });
}

std::size_t DupeIndex::freePlace(std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    return i;
}

void DupeIndex::grow(std::size_t capacity) {
    m_slots.assign(capacity, 0);
    for (std::size_t c = 0; c < m_calls.size(); ++c) {
        const std::size_t hash = QsoLineKey::hashOf(m_calls[c].text());
        m_slots[freePlace(hash)] = slotOf(c, hash);
    }
}

// Kept at most three quarters full: with part of the hash in each place, a probe passes the places of
// other calls without reading their text, and they lie side by side.
DupeIndex::Call& DupeIndex::insert(const QsoLineKey& key, BandModeCode bandMode) {
    if ((m_calls.size() + 1) * 4 > m_slots.size() * 3)
        grow(std::max(kMinimumHashSlots, m_slots.size() * 2));
    Slot& slot = m_slots[find(key)];
    if (slot != 0)
        return m_calls[(slot & (m_slots.size() - 1)) - 1];
    slot = slotOf(m_calls.size(), key.hash);
    Call& call = m_calls.emplace_back();
    call.length = static_cast<std::uint8_t>(key.length);
    std::copy(key.text.begin(), key.text.begin() + static_cast<std::ptrdiff_t>(key.length), call.key.begin());
    call.bandMode = bandMode;
    return call;
}

std::int32_t DupeIndex::callAt(const QsoLineKey& key) const {
    if (m_slots.empty())
        return kNone;
    const Slot slot = m_slots[find(key)];
    return static_cast<std::int32_t>(slot & (m_slots.size() - 1)) - 1;
}

void DupeIndex::fetchPlace(const QsoLineKey& key) const {
    if (!m_slots.empty())
        prefetchMemory(&m_slots[key.hash & (m_slots.size() - 1)]);
}

// The places are read as find reads them, but only by the part of the hash each keeps: the call's text
// is not in the cache yet, which is what the fetch is for. A place of another call with the same part of
// the hash is one in thousands, and then only the fetch is wasted.
const DupeIndex::Call* DupeIndex::likelyCall(const QsoLineKey& key) const {
    if (m_slots.empty())
        return nullptr;
    const Slot slot = m_slots[probe(key, [](const Call&) { return true; })];
    return slot == 0 ? nullptr : &m_calls[(slot & (m_slots.size() - 1)) - 1];
}

void DupeIndex::fetchCall(const QsoLineKey& key) const {
    if (const Call* call = likelyCall(key))
        prefetchMemory(call);
}

void DupeIndex::fetchTally(const QsoLineKey& key) const {
    const Call* found = likelyCall(key);
    if (!found)
        return;
    const Call& call = *found;
    const BandModeCode code = key.bandMode.code();
    if (call.bandMode == code || call.next == kNone)
        return;
    if (isSpread(call.next))
        prefetchMemory(&m_spreads[spreadOf(call.next)].qsos[code]);
    else
        prefetchMemory(&m_tallies[std::size_t(call.next)]);
}

std::int32_t* DupeIndex::qsosOf(Call& call, BandModeCode bandMode) {
    if (call.bandMode == bandMode)
        return &call.qsos;
    if (isSpread(call.next)) {
        std::int32_t& qsos = m_spreads[spreadOf(call.next)].qsos[bandMode];
        return qsos == kNone ? nullptr : &qsos;
    }
    for (std::int32_t i = call.next; i != kNone; i = m_tallies[std::size_t(i)].next)
        if (m_tallies[std::size_t(i)].bandMode == bandMode)
            return &m_tallies[std::size_t(i)].qsos;
    return nullptr;
}

// A band and mode new to the call goes at the end of its chain, so that the chain keeps the order in
// which they were first worked; a full chain becomes a spread first, which keeps that order too.
std::int32_t& DupeIndex::addTally(Call& call, BandModeCode bandMode) {
    if (!isSpread(call.next)) {
        std::int32_t* link = &call.next;
        std::size_t nodes = 0;
        for (; *link != kNone; ++nodes)
            link = &m_tallies[std::size_t(*link)].next;
        if (nodes < kChainMost) {
            *link = static_cast<std::int32_t>(m_tallies.size());
            return m_tallies.emplace_back(Tally{bandMode, 0, kNone}).qsos;
        }
        spreadOut(call);
    }
    Spread& spread = m_spreads[spreadOf(call.next)];
    spread.order[bandMode] = spread.worked++;
    spread.qsos[bandMode] = 0;
    return spread.qsos[bandMode];
}

void DupeIndex::spreadOut(Call& call) {
    Spread& spread = m_spreads.emplace_back();
    spread.qsos.fill(kNone);
    for (std::int32_t i = call.next; i != kNone; i = m_tallies[std::size_t(i)].next) {
        const Tally& tally = m_tallies[std::size_t(i)];
        spread.order[tally.bandMode] = spread.worked++;
        spread.qsos[tally.bandMode] = tally.qsos;
    }
    call.next = spreadLink(m_spreads.size() - 1);
}

void DupeIndex::add(std::string_view line) {
    add(QsoLineKey(line));
}

void DupeIndex::add(const QsoLineKey& key) {
    const BandModeCode code = key.bandMode.code();
    Call& call = insert(key, code);
    ++m_bandQsos[bandSlot(key.bandMode.band)];
    std::int32_t* qsos = qsosOf(call, code);
    ++(qsos ? *qsos : addTally(call, code));
}

// A band and mode whose last QSO goes keeps its place with no QSOs, ready for the next one: a call has at
// most as many as there are bands and modes.
void DupeIndex::remove(std::string_view line) {
    const QsoLineKey key(line);
    const std::int32_t call = callAt(key);
    if (call == kNone)
        return;
    std::int32_t* qsos = qsosOf(m_calls[std::size_t(call)], key.bandMode.code());
    if (!qsos || *qsos == 0)
        return;
    --*qsos;
    --m_bandQsos[bandSlot(key.bandMode.band)];
}

// A place for every line: the table needs to grow only when more than three quarters of the lines have
// calls of their own. The calls may be as many as the lines; room reserved and never filled costs no
// memory beyond the page the last call reaches into.
void DupeIndex::clear(std::size_t lines) {
    m_slots.assign(hashSlotsFor(lines), 0);
    m_calls.clear();
    m_calls.reserve(lines);
    m_tallies.clear();
    m_spreads.clear();
    m_bandQsos.fill(0);
}

void DupeIndex::rebuild(const LogLineList& lines) {
    DupeIndexFiller filler(*this, lines.size());
    for (const std::string_view line : lines)
        filler.add(QsoLineKey(line));
    filler.finish();
}

std::vector<DupeIndex::Worked> DupeIndex::workedWith(std::string_view key) const {
    std::vector<Worked> worked;
    if (key.size() > kCallKeyLength)
        return worked;
    const std::int32_t found = callAt(QsoLineKey::ofCall(key));
    if (found == kNone)
        return worked;
    const Call& call = m_calls[std::size_t(found)];
    if (call.qsos > 0)
        worked.push_back({BandMode::ofCode(call.bandMode), call.qsos});
    if (isSpread(call.next)) {
        const Spread& spread = m_spreads[spreadOf(call.next)];
        std::array<BandModeCode, kBandModeCodes> inOrder{};
        for (std::size_t code = 0; code < kBandModeCodes; ++code)
            if (spread.qsos[code] != kNone)
                inOrder[spread.order[code]] = static_cast<BandModeCode>(code);
        for (std::size_t i = 0; i < spread.worked; ++i)
            if (const std::int32_t qsos = spread.qsos[inOrder[i]]; qsos > 0)
                worked.push_back({BandMode::ofCode(inOrder[i]), qsos});
        return worked;
    }
    for (std::int32_t i = call.next; i != kNone; i = m_tallies[std::size_t(i)].next)
        if (const Tally& tally = m_tallies[std::size_t(i)]; tally.qsos > 0)
            worked.push_back({BandMode::ofCode(tally.bandMode), tally.qsos});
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
