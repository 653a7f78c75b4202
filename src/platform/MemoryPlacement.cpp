#include "platform/MemoryPlacement.h"

#include <malloc.h>

namespace verda {

namespace {

// Larger than any render target the game makes (a 4/3 scene of a 3840 x 2160 screen is
// 59 MB); blocks above it are still mapped.
constexpr int HeapBlockLimit = 256 * 1024 * 1024;

} // namespace

void keepLargeBlocksOnTheHeap()
{
    // Also stops glibc raising the threshold by itself as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, HeapBlockLimit);
}

} // namespace verda
