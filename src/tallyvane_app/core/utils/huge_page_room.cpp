#include "core/utils/huge_page_room.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void *HugePageRoom::allocate(std::size_t wanted, std::size_t &bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    bytes = (wanted + hugePage - 1) & ~(hugePage - 1);
    void *block = nullptr;
    if (posix_memalign(&block, hugePage, bytes) != 0)
        return nullptr;
    // Advice only: without transparent huge pages the block is an ordinary one.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
#else
    Q_UNUSED(wanted);
    Q_UNUSED(bytes);
    return nullptr;
#endif
}
