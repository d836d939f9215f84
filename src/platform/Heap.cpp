/*
 * Tunes glibc's malloc once per process, and has the kernel fault in a caller's block ahead of its
 * use.
 */
#include "platform/Heap.h"

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>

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
    // Setting either threshold also turns off glibc's own run-time adjustment of both.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

namespace {

void Populate(const void* data, long long bytes, int advice)
{
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up and end down, so only pages wholly inside count: 8000 bytes at 5000 give
    // 8192 to 12288.
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes > 0 ? bytes : 0)) & ~(kPage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, advice);
}

}  // namespace

void PrepareBlockForWrite(void* data, long long bytes) { Populate(data, bytes, MADV_POPULATE_WRITE); }

void PrepareBlockForRead(const void* data, long long bytes) { Populate(data, bytes, MADV_POPULATE_READ); }

}  // namespace kv
