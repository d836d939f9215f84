#include "platform/Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kv {

namespace {
constexpr std::size_t kMiB = std::size_t(1) << 20;
constexpr std::size_t kLargePage = 2 * kMiB;
constexpr std::size_t kReserve = 16 * kMiB;
constexpr int kOwnMappingFrom = 4 * 1024 * 1024;
constexpr int kKeptFreeTop = 128 * 1024 * 1024;
bool gPrepared = false;
}  // namespace

void PrepareHeap()
{
    if (gPrepared)
        return;
    gPrepared = true;
    // The freed reserve must stay in the heap: the top is given back only
    // above the kept size, and the reserve itself is taken from the heap.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
    mallopt(M_MMAP_THRESHOLD, int(kReserve + kMiB));
    void* block = std::malloc(kReserve);
    if (block) {
        const auto start = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t begin = (start + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
        const std::uintptr_t end = (start + kReserve) & ~std::uintptr_t(kLargePage - 1);
        // Advice only: where large pages are off, the heap works as before.
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
        std::free(block);
    }
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

}  // namespace kv
