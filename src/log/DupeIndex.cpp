#include "DupeIndex.h"

#include "BandModeTables.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

namespace {
constexpr std::size_t kCallFirst = 56;
constexpr std::size_t kCallLast = 69;
constexpr std::size_t kCallWidth = kCallLast - kCallFirst + 1;

BandMode bandModeOfLine(std::string_view line) {
    return {bandIndexOfCode(columns(line, 6, 7)).value_or(-1),
            modeIndexOfLetters(columns(line, 12, 13)).value_or(-1)};
}
} // namespace

std::string callKey(std::string_view call) {
    return upperAscii(trimControl(call.substr(0, kCallWidth)));
}

std::size_t DupeIndex::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

void DupeIndex::add(std::string_view line) {
    const BandMode key = bandModeOfLine(line);
    std::vector<Worked>& worked = m_calls[callKey(columns(line, kCallFirst, kCallLast))];
    const auto it =
        std::find_if(worked.begin(), worked.end(), [&](const Worked& w) { return w.bandMode == key; });
    if (it == worked.end())
        worked.push_back({key, 1});
    else
        ++it->qsos;
    ++m_bandQsos[bandSlot(key.band)];
}

void DupeIndex::remove(std::string_view line) {
    const BandMode key = bandModeOfLine(line);
    const auto call = m_calls.find(callKey(columns(line, kCallFirst, kCallLast)));
    if (call == m_calls.end())
        return;
    std::vector<Worked>& worked = call->second;
    const auto it =
        std::find_if(worked.begin(), worked.end(), [&](const Worked& w) { return w.bandMode == key; });
    if (it == worked.end())
        return;
    --m_bandQsos[bandSlot(key.band)];
    if (--it->qsos == 0)
        worked.erase(it);
    if (worked.empty())
        m_calls.erase(call);
}

void DupeIndex::rebuild(const std::vector<std::string>& lines) {
    m_calls.clear();
    m_bandQsos.fill(0);
    m_calls.reserve(lines.size());
    for (const std::string& line : lines)
        add(line);
}

const std::vector<DupeIndex::Worked>* DupeIndex::workedWith(const std::string& key) const {
    const auto it = m_calls.find(key);
    return it == m_calls.end() ? nullptr : &it->second;
}

int DupeIndex::qsosOnBand(int band) const {
    return m_bandQsos[bandSlot(band)];
}

} // namespace zelvik
