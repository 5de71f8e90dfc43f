#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zelvik {

// For the arrays that grow with the log and are read at random places, such as the dupe index's: an array
// of 4 MB or more lies in pages of 2 MB where the system allows it, so that filling it takes one page
// fault where small pages take five hundred, and a look-up misses the address cache less. The last large
// page is used only in part, so smaller arrays, and systems without such pages, get ordinary memory.
template <typename T> struct LargeArrayAllocator {
    using value_type = T;

    LargeArrayAllocator() = default;
    template <typename U> LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (!isLarge(bytes))
            return static_cast<T*>(::operator new(bytes));
#if defined(__linux__)
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        void* memory = std::aligned_alloc(kLargePage, rounded);
        if (!memory)
            throw std::bad_alloc();
        ::madvise(memory, rounded, MADV_HUGEPAGE); // a hint: without it the memory is as good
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

    template <typename U> bool operator==(const LargeArrayAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t kLargePage = std::size_t{2} << 20;
    static constexpr std::size_t kLargeArray = 2 * kLargePage;

    static bool isLarge(std::size_t bytes) {
#if defined(__linux__)
        return bytes >= kLargeArray;
#else
        static_cast<void>(bytes);
        return false;
#endif
    }
};

} // namespace zelvik
