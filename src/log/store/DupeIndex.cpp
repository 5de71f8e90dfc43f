/*
 * Counts QSOs by call, band and mode, and in total by band, as lines come and go. Adding and
 * removing a line both read its key from its columns, so a line has to be removed with the same
 * call, band and mode it was added with. Entries that fall to zero stay in the map, and look-ups
 * and comparison pass over them.
 */
#include "DupeIndex.h"

#include "BandModeTables.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

std::string callKey(std::string_view call) {
    return upperAscii(trimControl(call.substr(0, kCallKeyLength)));
}

std::size_t DupeIndex::bandSlot(int band) {
    // An index that the table does not have, such as -1, counts in the last slot.
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

void DupeIndex::add(std::string_view line) {
    const QsoLineKey key(line);
    std::vector<Worked>& worked = m_calls[std::string(key.call())];
    // Two QSOs with a call on one band and mode make one entry with 2; another mode adds a second
    // entry.
    const auto at = std::find_if(worked.begin(), worked.end(),
                                 [&key](const Worked& w) { return w.bandMode == key.bandMode; });
    if (at == worked.end())
        worked.push_back({key.bandMode, 1});
    else
        ++at->qsos;
    ++m_bandQsos[bandSlot(key.bandMode.band)];
}

void DupeIndex::remove(std::string_view line) {
    const QsoLineKey key(line);
    const auto call = m_calls.find(std::string(key.call()));
    if (call == m_calls.end())
        return;
    const auto at = std::find_if(call->second.begin(), call->second.end(),
                                 [&key](const Worked& w) { return w.bandMode == key.bandMode; });
    // A line that was not counted changes nothing, so the band total falls only together with a
    // call's count.
    if (at == call->second.end() || at->qsos == 0)
        return;
    --at->qsos;
    --m_bandQsos[bandSlot(key.bandMode.band)];
}

void DupeIndex::clear(std::size_t lines) {
    m_calls.clear();
    m_calls.reserve(lines);
    m_bandQsos.fill(0);
}

std::vector<DupeIndex::Worked> DupeIndex::workedWith(std::string_view key) const {
    std::vector<Worked> worked;
    const auto call = m_calls.find(std::string(key));
    if (call == m_calls.end())
        return worked;
    std::copy_if(call->second.begin(), call->second.end(), std::back_inserter(worked),
                 [](const Worked& w) { return w.qsos > 0; });
    return worked;
}

std::vector<std::tuple<int, int, int>> DupeIndex::sorted(const std::vector<Worked>& worked) {
    std::vector<std::tuple<int, int, int>> all;
    for (const Worked& w : worked)
        if (w.qsos > 0)
            all.emplace_back(w.bandMode.band, w.bandMode.mode, w.qsos);
    // By band, then mode, so that the order of first working does not matter to the comparison.
    std::sort(all.begin(), all.end());
    return all;
}

// A call with no QSOs left counts as one never worked.
bool DupeIndex::operator==(const DupeIndex& other) const {
    if (m_bandQsos != other.m_bandQsos)
        return false;
    const auto sameIn = [](const DupeIndex& a, const DupeIndex& b) {
        return std::all_of(a.m_calls.begin(), a.m_calls.end(), [&b](const auto& call) {
            const auto there = b.m_calls.find(call.first);
            return sorted(call.second) == (there == b.m_calls.end() ? std::vector<std::tuple<int, int, int>>()
                                                                    : sorted(there->second));
        });
    };
    // Each pass walks only the calls of its first index; the second looks for calls this one
    // lacks.
    return sameIn(*this, other) && sameIn(other, *this);
}

int DupeIndex::qsosOnBand(int band) const {
    return m_bandQsos[bandSlot(band)];
}

} // namespace zelvik
