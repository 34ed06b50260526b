#ifndef KWQ_TEST_ALLOCATIONWATCH_H
#define KWQ_TEST_ALLOCATIONWATCH_H

// The largest single allocation the code under test asks for, so that a
// test can show that a size read from a file or a peer never becomes an
// allocation.
//
// Include this header in exactly one source file of a test executable. In
// the normal build it replaces malloc, calloc and realloc of the whole
// process (the C library's own functions do the work) to note the largest
// request while a watch is open. Under AddressSanitizer the sanitizer owns
// the allocator: the watch then measures nothing, and instead every single
// allocation above kAllocationCapMiB fails the run.

#include <atomic>
#include <cstddef>

namespace kwqtest {

constexpr int kAllocationCapMiB = 256;

namespace allocwatch {
inline std::atomic<bool> watching{false};
inline std::atomic<std::size_t> largest{0};

inline void note(std::size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}
} // namespace allocwatch

// Notes the largest allocation between construction and destruction.
class LargestAllocation
{
public:
    LargestAllocation()
    {
        allocwatch::largest = 0;
        allocwatch::watching = true;
    }
    ~LargestAllocation() { allocwatch::watching = false; }
    LargestAllocation(const LargestAllocation &) = delete;
    LargestAllocation &operator=(const LargestAllocation &) = delete;

    // Bytes of the largest single request so far (0 where not measured).
    std::size_t bytes() const { return allocwatch::largest; }
};

} // namespace kwqtest

#if defined(__SANITIZE_ADDRESS__)

extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=256";
}

#else

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *ptr, std::size_t size);

void *malloc(std::size_t size) noexcept
{
    kwqtest::allocwatch::note(size);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    kwqtest::allocwatch::note(count * size);
    return __libc_calloc(count, size);
}

void *realloc(void *ptr, std::size_t size) noexcept
{
    kwqtest::allocwatch::note(size);
    return __libc_realloc(ptr, size);
}
}

#endif

#endif // KWQ_TEST_ALLOCATIONWATCH_H
