/*
 * Reads a received exchange as a zone, an official or a society, and derives points and a
 * multiplier key from the result. Text is trimmed, copied in capitals to a small buffer and then
 * classified. Zones keep their number while letters are packed into a 64-bit key, so both kinds
 * can share one table of multipliers.
 */
#include "IaruHfRules.h"

#include "TextRules.h"

#include <algorithm>
#include <array>

namespace zelvik {

namespace {
// Named apart from the other files' Kind: a unity build puts several files in one unit.
using ExchangeKind = ReceivedExchange::Kind;

constexpr std::array<std::string_view, 4> kOfficials{"AC", "R1", "R2", "R3"};
// Seven letters fill bits 0 to 55 of a key, which leaves the mark in bit 63 untouched.
constexpr std::size_t kLongestLetters = 7;
constexpr MultiplierKey kLettersMark = MultiplierKey{1} << 63;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The first letter goes into the lowest byte: "AC" gives 0x4341 plus the top bit. The mark keeps a
// packed key apart from every zone number.
MultiplierKey packed(std::string_view letters) {
    MultiplierKey key = kLettersMark;
    for (std::size_t i = 0; i < letters.size(); ++i)
        key |= MultiplierKey{static_cast<unsigned char>(letters[i])} << (8 * i);
    return key;
}

ReceivedExchange zoneOf(std::string_view digits) {
    int zone = 0;
    // The value is held at 1000, which is already out of range, so more digits cannot bring it
    // back; "028" reads as 28.
    for (const char c : digits)
        zone = std::min(zone * 10 + (c - '0'), 1000);
    if (!isItuZone(zone))
        return {};
    return {ExchangeKind::Zone, zone, 0};
}
} // namespace

ReceivedExchange readItuZoneExchange(std::string_view exchange) {
    exchange = trimmedControl(exchange);
    if (exchange.empty() || exchange.size() > kLongestLetters)
        return {};
    std::array<char, kLongestLetters> buffer{};
    for (std::size_t i = 0; i < exchange.size() && i < buffer.size(); ++i)
        buffer[i] = upper(exchange[i]);
    const std::string_view text(buffer.data(), exchange.size());
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (std::all_of(text.begin(), text.end(), digit))
        return zoneOf(text);
    // Officials come before societies, because "AC" is all letters too and would be taken for a
    // society.
    if (std::find(kOfficials.begin(), kOfficials.end(), text) != kOfficials.end())
        return {ExchangeKind::Official, 0, packed(text)};
    if (std::all_of(text.begin(), text.end(), letter))
        return {ExchangeKind::Society, 0, packed(text)};
    return {};
}

std::optional<int> iaruHfPoints(const CountryLocation& own, const CountryLocation* worked,
                                const ReceivedExchange& exchange) {
    // Tested before the worked place, so a mobile without one still gets its point in the own
    // zone.
    if (exchange.kind != ExchangeKind::Zone || exchange.zone == own.ituZone)
        return 1;
    if (!worked)
        return std::nullopt;
    return worked->continent == own.continent ? 3 : 5;
}

int iaruHfZoneSent(std::string_view exchange) {
    const ReceivedExchange sent = readItuZoneExchange(exchange);
    return sent.kind == ExchangeKind::Zone ? sent.zone : 0;
}

// An invalid exchange has no letters, so its key is 0.
MultiplierKey iaruHfMultiplier(const ReceivedExchange& exchange) {
    return exchange.kind == ExchangeKind::Zone ? MultiplierKey(exchange.zone) : exchange.letters;
}

} // namespace zelvik
