#include "platform/fresh_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quorvel::platform {

namespace {

// Older headers lack it; older kernels refuse it, and the pages then come on first touch.
#ifndef MADV_POPULATE_WRITE
constexpr int populate_write = 23;
#else
constexpr int populate_write = MADV_POPULATE_WRITE;
#endif

// Below this the faults cost little and the call itself would be the larger part.
constexpr std::size_t worth_taking = std::size_t(256) << 10;
constexpr std::uintptr_t huge_page = std::uintptr_t(2) << 20;

} // namespace

void take_pages_now(void* start, std::size_t bytes)
{
    if (!start || bytes < worth_taking)
        return;
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t end = begin + bytes;
    // Only pages wholly inside the block: its neighbours' pages are none of our business.
    const std::uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
    if (first >= last)
        return;
    const std::uintptr_t huge_first = (begin + huge_page - 1) / huge_page * huge_page;
    const std::uintptr_t huge_last = end / huge_page * huge_page;
    if (huge_first < huge_last)
        madvise(reinterpret_cast<void*>(huge_first), huge_last - huge_first, MADV_HUGEPAGE);
    madvise(reinterpret_cast<void*>(first), last - first, populate_write);
}

} // namespace quorvel::platform
