/*
 * Splits a call at its slashes, sets aside the parts that name no country and picks which of the
 * rest may be a prefix, by length alone. The results are views into the caller's text or buffer
 * and live no longer than it.
 */
#include "CallCountryPart.h"

#include <algorithm>
#include <array>

namespace zelvik {

namespace {
// Named apart from the other files' Kind: a unity build puts several files in one unit.
using PartKind = CallCountryPart::Kind;

constexpr std::array<std::string_view, 2> kNoCountry{"MM", "AM"};
constexpr std::array<std::string_view, 7> kHowWorked{"P", "M", "A", "B", "QRP", "QRPP", "LH"};

bool isOneOf(std::string_view part, const auto& table) {
    return std::find(table.begin(), table.end(), part) != table.end();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isCallArea(std::string_view part) {
    return part.size() == 1 && isDigit(part[0]);
}
} // namespace

CallCountryPart countryPartOf(std::string_view call) {
    if (call.find('/') == std::string_view::npos)
        return {PartKind::Call, call, call};
    std::array<std::string_view, 2> kept;
    std::size_t count = 0;
    char area = 0;
    for (std::size_t start = 0; start <= call.size();) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        start = slash + 1;
        // Ends the reading wherever the part stands, before or after the call.
        if (isOneOf(part, kNoCountry))
            return {PartKind::NoCountry, {}, {}};
        if (isCallArea(part))
            area = part[0];
        else if (!part.empty() && !isOneOf(part, kHowWorked) && count < kept.size())
            kept[count++] = part;
    }
    if (count < 2)
        return {PartKind::Call, kept[0], kept[0], area};
    // Strictly shorter, so a tie keeps the first part as the prefix. W1ABC/YOTA compares 4 with 5:
    // YOTA may be the prefix, W1ABC is the call.
    const bool secondShorter = kept[1].size() < kept[0].size();
    return {PartKind::Prefix, kept[secondShorter ? 1 : 0], kept[secondShorter ? 0 : 1], area};
}

std::string_view callInArea(std::string_view call, char area, char* buffer, std::size_t size) {
    const std::size_t digit = call.find_last_of("0123456789");
    if (digit == std::string_view::npos || call.size() > size)
        return {};
    // The area is written as given, so it must be a digit character, not the 0 that stands for
    // none.
    std::copy(call.begin(), call.end(), buffer);
    buffer[digit] = area;
    return {buffer, call.size()};
}

} // namespace zelvik
