#pragma once

#include "ContestLog.h"

#include <string_view>

namespace zelvik {

// The header lines of a Cabrillo file as the writer writes them, in order. The reader takes a line that
// begins with one of these heads by its head alone, so everything the writer wrote comes back as it was.
struct CabrilloHeadLine {
    std::string_view head;              // trailing blank included where a value follows
    std::string CabrilloHeader::*field; // nothing for a fixed line
};

inline constexpr CabrilloHeadLine kCabrilloHeadLines[] = {
    {"START-OF-LOG: 2.0", nullptr},
    {"CONTEST: ", &CabrilloHeader::ContestName},
    {"ARRL_SECTION: DX", nullptr},
    // Written from the own call as the main window holds it; read back into both copies.
    {"CALLSIGN: ", &CabrilloHeader::OwnCall},
    {"CATEGORY: ", &CabrilloHeader::Category},
    {"CLAIMED-SCORE: ", &CabrilloHeader::ClaimedScore},
    {"NAME: ", &CabrilloHeader::OperatorName},
    {"ADDRESS: E-MAIL: ", &CabrilloHeader::Email},
    // A head that stands several times fills its fields in the order of the lines.
    {"ADDRESS: ", &CabrilloHeader::AddressLine1},
    {"ADDRESS: ", &CabrilloHeader::AddressLine2},
    {"ADDRESS: ", &CabrilloHeader::AddressLine3},
    {"OPERATORS: ", &CabrilloHeader::Operators},
};

// One line for each soapbox line, then one more with nothing after the head.
inline constexpr std::string_view kSoapboxHead = "SOAPBOX: ";
inline constexpr std::string_view kEndOfLog = "END-OF-LOG:";
// Every line of the file ends so, the last one too.
inline constexpr std::string_view kCabrilloLineEnd = "\r\n";

} // namespace zelvik
