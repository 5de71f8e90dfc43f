#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zelvik {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// For the arrays that grow with the log and are read at random places, such as the dupe index's: an array
// of at least the given size lies in pages of 2 MB where the system allows it, so that filling it takes one
// page fault where small pages take five hundred, and a look-up misses the address cache less. Only its
// whole large pages are asked for: a large page is taken whole at its first touch, so one that reached past
// the array's end would hold memory nothing uses. The rest of the array, smaller arrays, and systems
// without such pages get ordinary memory.
//
// Room reserved ahead and filled only in part holds, the same way, the rest of the last large page it
// reaches into; an array that is seldom filled takes large pages only from a size where that rest is small
// beside what it holds.
template <typename T, std::size_t kSmallest = kLargePage> struct LargeArrayAllocator {
    using value_type = T;
    template <typename U> struct rebind { using other = LargeArrayAllocator<U, kSmallest>; };

    LargeArrayAllocator() = default;
    template <typename U> LargeArrayAllocator(const LargeArrayAllocator<U, kSmallest>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (!isLarge(bytes))
            return static_cast<T*>(::operator new(bytes));
#if defined(__linux__)
        void* memory = nullptr;
        if (::posix_memalign(&memory, kLargePage, bytes) != 0)
            throw std::bad_alloc();
        // A hint: without it the memory is as good.
        ::madvise(memory, bytes / kLargePage * kLargePage, MADV_HUGEPAGE);
        return static_cast<T*>(memory);
#else
        return static_cast<T*>(::operator new(bytes)); // not reached: no array is large here
#endif
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        if (isLarge(count * sizeof(T)))
            std::free(memory);
        else
            ::operator delete(memory);
    }

    template <typename U> bool operator==(const LargeArrayAllocator<U, kSmallest>&) const noexcept {
        return true;
    }

private:
    static_assert(kSmallest >= kLargePage);

    static bool isLarge(std::size_t bytes) {
#if defined(__linux__)
        return bytes >= kSmallest;
#else
        static_cast<void>(bytes);
        return false;
#endif
    }
};

} // namespace zelvik
