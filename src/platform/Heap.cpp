#include "platform/Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kv {

namespace {
constexpr std::size_t kMiB = std::size_t(1) << 20;
constexpr std::size_t kLargePage = 2 * kMiB;
constexpr std::size_t kReserve = 16 * kMiB;
constexpr int kOwnMappingFrom = 4 * 1024 * 1024;
constexpr int kKeptFreeTop = 128 * 1024 * 1024;
// Warming: blocks below the own-mapping size, taken until the heap's free
// memory reaches kWarmFree. Half the kept top: the program's own frees
// between two slices also join the free top, and a top above the kept size
// is handed back to the system whole.
constexpr std::size_t kWarmBlock = 1 * kMiB;
constexpr std::size_t kWarmSlice = 2 * kMiB;
constexpr std::size_t kWarmFree = 64 * kMiB;
constexpr std::size_t kPage = 4096;
bool gPrepared = false;
bool gWarmStarted = false;
bool gWarmDone = false;
std::vector<char*> gWarmBlocks;
std::size_t gWarmNext = 0;  // the next block to touch

void releaseWarmBlocks()
{
    // Newest first: each joins the free top it borders.
    for (auto it = gWarmBlocks.rbegin(); it != gWarmBlocks.rend(); ++it)
        std::free(*it);
    gWarmBlocks.clear();
    gWarmBlocks.shrink_to_fit();
    gWarmDone = true;
}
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

bool WarmHeapStep()
{
    if (!gPrepared || gWarmDone)
        return false;
    if (!gWarmStarted) {
        gWarmStarted = true;
        // What the heap holds free already counts (mapped or not: the
        // blocks are taken from it first).
        const std::size_t free = mallinfo2().fordblks;
        const std::size_t wanted = free < kWarmFree ? kWarmFree - free : 0;
        gWarmBlocks.reserve(wanted / kWarmBlock + 1);
        for (std::size_t taken = 0; taken + kWarmBlock <= wanted; taken += kWarmBlock) {
            char* block = static_cast<char*>(std::malloc(kWarmBlock));
            if (!block)
                break;
            gWarmBlocks.push_back(block);
        }
    }
    // One write per page maps it.
    for (std::size_t done = 0; done < kWarmSlice && gWarmNext < gWarmBlocks.size(); done += kWarmBlock) {
        volatile char* block = gWarmBlocks[gWarmNext++];
        for (std::size_t at = 0; at < kWarmBlock; at += kPage)
            block[at] = 0;
    }
    if (gWarmNext < gWarmBlocks.size())
        return true;
    releaseWarmBlocks();
    return false;
}

void EndHeapWarming()
{
    releaseWarmBlocks();
}

}  // namespace kv
