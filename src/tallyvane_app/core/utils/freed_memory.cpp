#include "core/utils/freed_memory.h"

// Brings in the C library's own headers, whose macros say which allocator this is.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void FreedMemory::giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
