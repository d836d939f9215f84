#include "platform/Heap.h"

#include <malloc.h>

namespace kv {

namespace {
constexpr int kOwnMappingFrom = 4 * 1024 * 1024;
constexpr int kKeptFreeTop = 128 * 1024 * 1024;
bool gPrepared = false;
}  // namespace

void PrepareHeap()
{
    if (gPrepared)
        return;
    gPrepared = true;
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

}  // namespace kv
