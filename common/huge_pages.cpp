/*
 * Passes advice on the pages of a buffer to Linux and sets a bound in glibc's allocator; on other
 * platforms the functions do nothing.
 */
#include "common/huge_pages.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

void prefer_huge_pages(void *data, qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    // Rounded inwards, so that neighbouring memory is left alone: 3 MB from address 1 MB give 2 MB
    // to 4 MB, and 1 MB from there gives an empty range.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(bytes)) & ~(huge - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE); // only advice: no answer matters
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void release_unused_pages(void *data, qsizetype used, qsizetype reserved)
{
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounding up keeps the page with the last used bytes, whose contents MADV_DONTNEED would
    // drop: with pages of 4096, 5000 used bytes keep two.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(used) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(reserved)) & ~(page - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED); // only a saving: no answer matters
#else
    Q_UNUSED(data);
    Q_UNUSED(used);
    Q_UNUSED(reserved);
#endif
}

void give_back_large_blocks()
{
#if defined(__GLIBC__)
    // The library's own first bound, fixed: setting it stops it moving.
    (void)mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
