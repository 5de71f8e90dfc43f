#pragma once

#include <cstddef>

namespace zelvik {

// The places of the core's open-addressing tables (the dupe index, the score's groups, the text keys): a
// power of two, so that a hash picks a place by its low bits, and never fewer than 64.
inline constexpr std::size_t kMinimumHashSlots = 64;

inline std::size_t hashSlotsFor(std::size_t wanted) {
    std::size_t slots = kMinimumHashSlots;
    while (slots < wanted)
        slots *= 2;
    return slots;
}

// A hint to bring memory into the cache before it is read; nothing where the compiler has no such hint.
inline void prefetchMemory(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    static_cast<void>(at);
#endif
}

} // namespace zelvik
