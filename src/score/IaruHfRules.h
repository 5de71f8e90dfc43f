#pragma once

#include "ContestName.h"
#include "CountryFile.h"
#include "ItuZones.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvik {

// A received exchange as a contest's rules read it.
struct ReceivedExchange {
    enum class Kind {
        Invalid,  // none of the kinds below: the QSO is to be checked
        Zone,     // a zone number
        Society,  // the letters of a member society's headquarters station (PZK, DARC)
        Official, // an official of the union (AC, R1, R2, R3)
    };
    Kind kind = Kind::Invalid;
    int zone = 0;
    std::uint64_t letters = 0; // the letters packed into a number, with the top bit set; 0 for a zone

    bool operator==(const ReceivedExchange&) const = default;
};

// What a multiplier is counted under, once per band: a zone's number, or the letters of a society or an
// official as ReceivedExchange packs them; 0 for none.
using MultiplierKey = std::uint64_t;


// The IARU HF championship: the ITU zone (1-90) from ordinary stations, letters from headquarters stations
// and officials. The exchange as written in the line; blanks at its ends do not count, small letters are
// read as capitals.
ReceivedExchange readItuZoneExchange(std::string_view exchange);
// 1 point within the own ITU zone and for any headquarters station or official, 3 in another zone of the
// own continent, 5 on another continent. A maritime or aeronautical mobile (no worked place) is on no
// continent: its points in another zone than the own are not known.
std::optional<int> iaruHfPoints(const CountryLocation& own, const CountryLocation* worked,
                                const ReceivedExchange& exchange);
// The own ITU zone the station sent: its exchange when that is a zone, else 0 (a headquarters station
// sends its letters).
int iaruHfZoneSent(std::string_view exchange);
// Each zone, society and official once per band: the headquarters count as no zone.
MultiplierKey iaruHfMultiplier(const ReceivedExchange& exchange);

} // namespace zelvik
