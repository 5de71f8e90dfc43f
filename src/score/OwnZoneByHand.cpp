/*
 * Gives the zone set by hand only when it is in range and its call matches the log's own call.
 */
#include "OwnZoneByHand.h"

#include "ItuZones.h"
#include "TextRules.h"

namespace zelvik {

std::optional<int> OwnZoneByHand::forCall(std::string_view ownCall) const {
    const std::string_view setFor = trimmedControl(call);
    if (!isItuZone(zone) || setFor.empty() || !equalUpperAscii(setFor, trimmedControl(ownCall)))
        return std::nullopt;
    return zone;
}

} // namespace zelvik
