// Arbitrary bytes as a country file (cty.dat): read as far as they are sound, then the words of the text
// looked up as calls and prefixes. Nothing may crash, hang or read out of bounds; a fault names a line of
// the text, a text without one gave entities, and every place found has zones and a continent the format
// allows, under the name of an entity the text holds, whatever the case of the call.
#include "CountryFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {
// Enough look-ups to reach every table of a seed-sized file, few enough to keep each run short.
constexpr int kMostLookups = 256;

std::string lowered(std::string_view call) {
    std::string low(call);
    for (char& c : low)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return low;
}

void check(const zelvik::CountryFile& file, std::string_view text, const std::string& call) {
    const std::optional<zelvik::CountryLocation> found = file.locate(call);
    if (found != file.locate(lowered(call)))
        std::abort();
    if (!found)
        return;
    if (found->cqZone < 1 || found->cqZone > 40 || found->ituZone < 1 || found->ituZone > 90 ||
        found->continent > zelvik::Continent::SouthAmerica || found->entity.empty() ||
        text.find(found->entity) == std::string_view::npos)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zelvik::CountryFile file{std::string(text)};

    if (const auto& error = file.error()) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (error->line < 1 || error->line > lines || !zelvik::countryFileFaultReason(error->kind))
            std::abort();
    } else if (file.entities() == 0) {
        std::abort();
    }

    // The words between the format's separators: prefixes and exact calls, and the same with the parts
    // that a call adds to a prefix or that move it (a number and suffix, a portable part).
    int lookups = 0;
    std::size_t at = 0;
    while (at < text.size() && lookups < kMostLookups) {
        const std::size_t end = std::min(text.find_first_of(" \t\r\n,;:=()[]<>{}~", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        for (const std::string& call : {std::string(word), std::string(word) + "1ABC",
                                        "DL1ABC/" + std::string(word), std::string(word) + "/P"})
            check(file, text, call);
        lookups += 4;
    }
    return 0;
}
