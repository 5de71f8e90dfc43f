#include "Cabrillo3Categories.h"

#include "BandModeTables.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace zelvik {

namespace {
enum List : std::size_t { kOperator, kBand, kMode, kPower, kAssisted, kTransmitter, kStation, kTime, kOverlay };

// What a list takes when the header says nothing of it and the log cannot tell.
constexpr std::array<std::string_view, kCabrillo3CategoryLists.size()> kUsual{
    "SINGLE-OP", "ALL", "MIXED", "HIGH", "NON-ASSISTED", "ONE", "", "", "",
};

bool inList(const Cabrillo3CategoryList& list, std::string_view word) {
    return !word.empty() && std::find(list.values.begin(), list.values.end(), word) != list.values.end();
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::string word;
    for (const char c : upperAscii(text) + " ") {
        if (static_cast<unsigned char>(c) > ' ') {
            word += c;
        } else if (!word.empty()) {
            result.push_back(std::move(word));
            word.clear();
        }
    }
    return result;
}

// The one name the lines share, or nothing when they have none or several. A text the table lacks
// (a mode kept as letters) counts as one more.
template <typename Index, typename Table>
std::optional<std::string_view> onlyName(const LogLineList& lines, LinePart part, Index indexOf,
                                         const Table& table) {
    std::set<std::string_view> seen;
    for (const std::string_view line : lines) {
        if (!line.starts_with(kQsoLineHead))
            continue;
        const std::string_view text = cutPart(line, part);
        const auto index = indexOf(text);
        seen.insert(index ? table[static_cast<std::size_t>(*index)].name : text);
        if (seen.size() > 1)
            return std::nullopt;
    }
    if (seen.size() != 1)
        return std::nullopt;
    return *seen.begin();
}
} // namespace

Cabrillo3Categories proposedCabrillo3Categories(std::string_view category, const LogLineList& lines) {
    Cabrillo3Categories chosen;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = kUsual[i];
    const auto band = onlyName(lines, LinePart::BandCode, bandIndexOfCode, kBands);
    const auto mode = onlyName(lines, LinePart::ModeLetters, modeIndexOfLetters, kModes);
    if (band && inList(kCabrillo3CategoryLists[kBand], *band))
        chosen[kBand] = *band;
    if (mode && inList(kCabrillo3CategoryLists[kMode], *mode))
        chosen[kMode] = *mode;
    // The header's own words come before what the log shows; the first word of a list wins.
    std::array<bool, kCabrillo3CategoryLists.size()> named{};
    for (const std::string& word : words(category))
        for (std::size_t i = 0; i < chosen.size(); ++i)
            if (!named[i] && inList(kCabrillo3CategoryLists[i], word)) {
                chosen[i] = word;
                named[i] = true;
            }
    return chosen;
}

} // namespace zelvik
