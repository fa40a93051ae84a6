#include "base/Heaps.h"

#include <malloc.h>

namespace Base {

void SetUpHeaps()
{
    // Left alone, the C library gives each thread that allocates a heap of its own, up to eight for each core, and each
    // heap keeps megabytes of what was freed in it. The decoders, the encoder and the software renderer have dozens of
    // threads, and an export does too few allocations for four heaps to be a bottleneck.
    constexpr int kHeaps = 4;
    // Blocks from this size up are mapped on their own and given back whole when freed. The library starts at this
    // size but raises it to the largest block freed so far, which soon lets pictures and decoders' frames fill the
    // heaps: an export then grew by some 30 MiB that it never gave back.
    constexpr int kOwnMappingFrom = 128 << 10;
    // Holding that size also holds the free memory that a heap keeps at its top at 128 KiB, and work done again and
    // again then asks the system for the same pages each time: a composition of 500 clips, rebuilt after each edit,
    // faulted in some 450 KB on every build and cost half as much again per clip as one of 50. The memory watch still
    // hands everything free back every ten seconds.
    constexpr int kKeptAtTop = 1 << 20;
    mallopt(M_ARENA_MAX, kHeaps);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
}

} // namespace Base
