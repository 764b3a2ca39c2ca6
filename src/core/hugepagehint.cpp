/*
 * Passes the whole pages inside a large buffer to madvise on Linux, and does nothing on other
 * systems.
 */
#include "hugepagehint.h"

#include <QtGlobal>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Lore {

void preferHugePages(const void *start, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::size_t leastBytes = std::size_t(4) << 20;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (bytes < leastBytes || pageSize <= 0)
        return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    // madvise needs a page-aligned start, so the range is rounded inwards, leaving out
    // neighbouring memory: with 4096-byte pages, 5000 becomes 8192.
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t end = (begin + bytes) & ~(page - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(start);
    Q_UNUSED(bytes);
#endif
}

} // namespace Lore
