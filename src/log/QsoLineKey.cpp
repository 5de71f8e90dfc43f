#include "QsoLineKey.h"

#include "BandModeTables.h"
#include "TextRules.h"

#include <algorithm>
#include <cstdint>

namespace zelvik {

namespace {
// Band codes and mode letters that no row has count as one more band and one more mode.
constexpr std::size_t kModeCodes = kModes.size() + 1;

// A key's bytes gathered into two numbers as they come, then mixed by multiplies: a few steps for any key,
// where mixing a byte at a time would take several for each. Gathered a byte at a time, so that the hash
// is the same on any machine.
class KeyHash {
public:
    void take(char c) {
        (m_length < 8 ? m_low : m_high) |= std::uint64_t{static_cast<unsigned char>(c)}
                                           << (8 * (m_length % 8));
        ++m_length;
    }
    std::size_t value() const {
        std::uint64_t hash = m_low * 0x9E3779B97F4A7C15ull;
        hash ^= (m_high | std::uint64_t{m_length} << 56) * 0xC2B2AE3D27D4EB4Full;
        hash = (hash ^ (hash >> 32)) * 0xD6E8FEB86659FD93ull;
        return static_cast<std::size_t>(hash ^ (hash >> 32));
    }

private:
    static_assert(kCallKeyLength <= 15, "a key and its length fit in two numbers");
    std::uint64_t m_low = 0;
    std::uint64_t m_high = 0;
    std::size_t m_length = 0;
};

// The call in capitals, hashed as it is written.
void takeCall(QsoLineKey& key, std::string_view call) {
    KeyHash keyHash;
    for (const char c : call) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        key.text[key.length++] = upper;
        keyHash.take(upper);
    }
    key.hash = keyHash.value();
}
} // namespace

std::uint8_t BandMode::code() const {
    return static_cast<std::uint8_t>(std::size_t(band + 1) * kModeCodes + std::size_t(mode + 1));
}

BandMode BandMode::ofCode(std::uint8_t code) {
    return {int(code / kModeCodes) - 1, int(code % kModeCodes) - 1};
}

QsoLineKey::QsoLineKey(std::string_view line)
    : bandMode{bandIndexOfCode(cutPart(line, LinePart::BandCode)).value_or(-1),
               modeIndexOfLetters(cutPart(line, LinePart::ModeLetters)).value_or(-1)} {
    takeCall(*this, trimmedControl(cutField(line, LineField::WorkedCall)));
}

QsoLineKey QsoLineKey::ofCall(std::string_view call, BandMode bandMode) {
    QsoLineKey key;
    key.bandMode = bandMode;
    takeCall(key, trimmedControl(call.substr(0, std::min(call.size(), kCallKeyLength))));
    return key;
}

std::size_t QsoLineKey::hashOf(std::string_view call) {
    KeyHash hash;
    for (const char c : call)
        hash.take(c);
    return hash.value();
}

} // namespace zelvik
