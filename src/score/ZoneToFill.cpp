#include "ZoneToFill.h"

#include "ContestLog.h"
#include "DupeIndex.h"
#include "IaruHfRules.h"
#include "ItuZones.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

namespace zelvik {

namespace {
// Whether a QSO with the call sent letters. The lines are read only for a call the dupe index knows, so a
// new call costs one look-up.
bool sentLetters(const ContestLog& log, const std::string& key) {
    if (log.Worked.workedWith(key).empty())
        return false;
    for (const std::string_view line : log.LogLines) {
        if (!equalUpperAscii(trimmedControl(cutField(line, LineField::WorkedCall)), key))
            continue;
        const ReceivedExchange::Kind kind =
            readItuZoneExchange(cutField(line, LineField::ExchangeReceived)).kind;
        if (kind == ReceivedExchange::Kind::Society || kind == ReceivedExchange::Kind::Official)
            return true;
    }
    return false;
}
} // namespace

std::optional<int> ituZoneToFill(const CountryFile& countries, const ContestLog& log, std::string_view call) {
    const std::string key = callKey(call);
    if (key.empty() || sentLetters(log, key))
        return std::nullopt;
    const std::optional<CountryLocation> place = countries.locate(upperAscii(trimmedControl(call)));
    if (!place || !isItuZone(place->ituZone))
        return std::nullopt;
    return place->ituZone;
}

} // namespace zelvik
