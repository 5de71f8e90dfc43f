#include "OwnZoneByHand.h"

#include "TextRules.h"

namespace zelvik {

std::optional<int> OwnZoneByHand::forCall(std::string_view ownCall) const {
    const std::string_view setFor = trimmedControl(call);
    if (zone < 1 || zone > 90 || setFor.empty() || !equalUpperAscii(setFor, trimmedControl(ownCall)))
        return std::nullopt;
    return zone;
}

} // namespace zelvik
