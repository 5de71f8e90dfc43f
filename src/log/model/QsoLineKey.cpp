#include "QsoLineKey.h"

#include "BandModeTables.h"
#include "TextRules.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zelvik {

namespace {
// Band codes and mode letters that no row has count as one more band and one more mode.
constexpr std::size_t kModeCodes = kModes.size() + 1;

static_assert(kCallKeyLength > 8 && kCallKeyLength <= 15, "a key and its length fit in two numbers");

// A byte's value in each of a word's eight bytes.
constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// A key's bytes in two numbers, the first byte lowest, so that the numbers and the hash made of them are
// the same on any machine; the bytes after the key are zeros.
struct KeyWords {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    KeyWords() = default;
    // At most fifteen bytes of the key are taken: a key is never longer.
    explicit KeyWords(std::string_view key) {
        std::array<char, 16> bytes{};
        std::copy_n(key.begin(), std::min(key.size(), bytes.size() - 1), bytes.begin());
        low = wordAt(bytes.data());
        high = wordAt(bytes.data() + 8);
    }
    static std::uint64_t wordAt(const char* at) {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, at, sizeof word);
        } else {
            for (std::size_t i = 0; i < 8; ++i)
                word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
        }
        return word;
    }
    // A mask of a word's first bytes.
    static std::uint64_t firstBytes(std::size_t bytes) {
        return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
    }
    // The first bytes of the word, the lowest first, at the place given.
    static void putWord(std::uint64_t word, char* at, std::size_t bytes) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &word, bytes);
        } else {
            for (std::size_t i = 0; i < bytes; ++i)
                at[i] = static_cast<char>(word >> (8 * i));
        }
    }

    // a-z of all eight bytes turned into A-Z at once; every other byte, those from 128 up included, stays.
    static std::uint64_t upper(std::uint64_t word) {
        const std::uint64_t low7 = word & (0x7F * kEachByte);
        const std::uint64_t fromA = low7 + (0x80 - 'a') * kEachByte;     // top bit: from 'a' up
        const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kEachByte; // top bit: past 'z'
        const std::uint64_t small = fromA & ~pastZ & ~word & (0x80 * kEachByte);
        return word ^ (small >> 2); // 0x80 >> 2 is the 0x20 between a small letter and its capital
    }

    // Mixed by multiplies: a few steps for any key.
    std::size_t hash(std::size_t length) const {
        std::uint64_t value = low * 0x9E3779B97F4A7C15ull;
        value ^= (high | std::uint64_t{length} << 56) * 0xC2B2AE3D27D4EB4Full;
        value = (value ^ (value >> 32)) * 0xD6E8FEB86659FD93ull;
        return static_cast<std::size_t>(value ^ (value >> 32));
    }
};

// The top bit of each byte above 32, the bytes that a call keeps at its ends.
std::uint64_t keptBytes(std::uint64_t word) {
    return (((word & (0x7F * kEachByte)) + (0x80 - 0x21) * kEachByte) | word) & (0x80 * kEachByte);
}

void putKey(QsoLineKey& key, KeyWords words, std::size_t length) {
    words.low = KeyWords::upper(words.low);
    words.high = KeyWords::upper(words.high);
    KeyWords::putWord(words.low, key.text.data(), 8);
    KeyWords::putWord(words.high, key.text.data() + 8, kCallKeyLength - 8);
    key.length = length;
    key.hash = words.hash(length);
}

// The call in capitals, and its hash.
void takeCall(QsoLineKey& key, std::string_view call) {
    putKey(key, KeyWords(call), call.size());
}

// The call of a whole call field, its blanks at the end cut off a word at a time: for a field with
// sixteen bytes readable from its start and no blank before the call, as the lines the program writes
// have it. False for any other field, which is read byte by byte.
bool takeCallOfField(QsoLineKey& key, std::string_view field, const char* textEnd) {
    if (field.size() != kCallKeyLength || textEnd - field.data() < 16)
        return false;
    KeyWords words;
    words.low = KeyWords::wordAt(field.data());
    words.high = KeyWords::wordAt(field.data() + 8) & KeyWords::firstBytes(kCallKeyLength - 8);
    const std::uint64_t keptLow = keptBytes(words.low);
    const std::uint64_t keptHigh = keptBytes(words.high);
    if ((keptLow & 0x80) == 0) { // a blank field, or a blank before the call
        if (keptLow != 0 || keptHigh != 0)
            return false;
        putKey(key, KeyWords(), 0);
        return true;
    }
    const std::size_t length = keptHigh != 0 ? 8 + (63 - std::size_t(std::countl_zero(keptHigh))) / 8 + 1
                                             : (63 - std::size_t(std::countl_zero(keptLow))) / 8 + 1;
    words.low &= KeyWords::firstBytes(length);
    words.high &= KeyWords::firstBytes(length > 8 ? length - 8 : 0);
    putKey(key, words, length);
    return true;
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
    const std::string_view field = cutField(line, LineField::WorkedCall);
    if (!takeCallOfField(*this, field, line.data() + line.size()))
        takeCall(*this, trimmedControl(field));
}

QsoLineKey QsoLineKey::ofCall(std::string_view call, BandMode bandMode) {
    QsoLineKey key;
    key.bandMode = bandMode;
    takeCall(key, trimmedControl(call.substr(0, std::min(call.size(), kCallKeyLength))));
    return key;
}

std::size_t QsoLineKey::hashOf(std::string_view call) {
    return KeyWords(call).hash(call.size());
}

} // namespace zelvik
