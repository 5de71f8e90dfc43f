#include "LargeArrayAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelvik {
namespace {

using LargeVector = std::vector<std::uint32_t, LargeArrayAllocator<std::uint32_t>>;

// Sizes on both sides of the size from which an array takes large pages: each is given back the way it
// was taken (the sanitizer build reports a mismatch), and holds what was put in to its last element.
template <std::size_t kSmallest> void holdsArraysAroundTheLargeSize() {
    using Vector = std::vector<std::uint32_t, LargeArrayAllocator<std::uint32_t, kSmallest>>;
    constexpr std::size_t kLarge = kSmallest / sizeof(std::uint32_t);
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{4096}, kLarge - 1, kLarge, kLarge + 1, 3 * kLarge + 7}) {
        Vector values(size);
        for (std::size_t i = 0; i < size; ++i)
            values[i] = static_cast<std::uint32_t>(i * 2654435761u);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < size; ++i)
            wrong += values[i] != static_cast<std::uint32_t>(i * 2654435761u);
        EXPECT_EQ(wrong, 0u) << kSmallest << " " << size;
    }
}

TEST(LargeArrayAllocator, HoldsArraysOnBothSidesOfTheLargeSize) {
    holdsArraysAroundTheLargeSize<kLargePage>();
    holdsArraysAroundTheLargeSize<4 * kLargePage>();
}

// A vector that grows past the large size moves from ordinary memory into large pages and keeps its
// elements on the way.
TEST(LargeArrayAllocator, GrowingArrayKeepsItsElements) {
    LargeVector values;
    constexpr std::uint32_t kCount = 3u << 20; // 12 MB
    for (std::uint32_t i = 0; i < kCount; ++i)
        values.push_back(i ^ 0x5a5a5a5au);
    ASSERT_EQ(values.size(), kCount);
    for (std::uint32_t i = 0; i < kCount; i += 4093)
        ASSERT_EQ(values[i], i ^ 0x5a5a5a5au) << i;
    EXPECT_EQ(values.back(), (kCount - 1) ^ 0x5a5a5a5au);
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(values.capacity(), 0u);
}

} // namespace
} // namespace zelvik
