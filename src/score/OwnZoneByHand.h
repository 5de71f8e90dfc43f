#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// The own ITU zone set by hand (1-90; 0 for none) and the own call it was set for. It stands for the zone
// the country file gives that call, in that call's logs only: another station's log given to the score is
// not counted with it.
struct OwnZoneByHand {
    int zone = 0;
    std::string call{};

    // The zone for a log of this own call (blanks at the ends and small letters do not count); nothing for
    // another call, and nothing for a zone kept without its call (as earlier versions kept it), which
    // cannot tell whose it is.
    std::optional<int> forCall(std::string_view ownCall) const;

    bool operator==(const OwnZoneByHand&) const = default;
};

} // namespace zelvik
