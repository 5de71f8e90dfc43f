/*
 * Splits a call at its slashes, drops the parts that say nothing of the country and picks from the
 * first two left. DL/SP9XYZ/P keeps DL and SP9XYZ and gives the prefix DL; SP9XYZ/1 keeps one part
 * and gives it as a whole call.
 */
#include "CallCountryPart.h"

#include <algorithm>
#include <array>

namespace zelvik {

namespace {
using Kind = CallCountryPart::Kind;

constexpr std::array<std::string_view, 2> kNoCountry{"MM", "AM"};
constexpr std::array<std::string_view, 7> kHowWorked{"P", "M", "A", "B", "QRP", "QRPP", "LH"};

bool isOneOf(std::string_view part, const auto& table) {
    return std::find(table.begin(), table.end(), part) != table.end();
}

bool isLeftOut(std::string_view part) {
    const bool callArea = part.size() == 1 && part[0] >= '0' && part[0] <= '9';
    return part.empty() || callArea || isOneOf(part, kHowWorked);
}
} // namespace

CallCountryPart countryPartOf(std::string_view call) {
    if (call.find('/') == std::string_view::npos)
        return {Kind::Call, call};
    std::array<std::string_view, 2> kept;
    std::size_t count = 0;
    for (std::size_t start = 0; start <= call.size();) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        start = slash + 1;
        // Tested before the limit of two kept parts, so MM or AM decides wherever it stands, even
        // as a third part.
        if (isOneOf(part, kNoCountry))
            return {Kind::NoCountry, {}};
        if (!isLeftOut(part) && count < kept.size())
            kept[count++] = part;
    }
    // With nothing kept, as for "/P", kept[0] is still an empty view.
    if (count < 2)
        return {Kind::Call, kept[0]};
    const bool secondShorter = kept[1].size() < kept[0].size();
    return {Kind::Prefix, secondShorter ? kept[1] : kept[0]};
}

} // namespace zelvik
