// The heap set-up of main(): window-surface-sized blocks freed stay in the
// heap, so the same blocks taken again (a window opened again) cost no page
// faults. Each check runs in a child process of its own, whose heap is
// prepared (or not) before it allocates.
#include "platform/Heap.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Runs `body` in a child and gives the number it returns; -1 when the child failed.
template <class Body>
long InChild(Body body)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const long result = body();
        const ssize_t written = write(pipeEnds[1], &result, sizeof result);
        _exit(written == sizeof result ? 0 : 1);
    }
    close(pipeEnds[1]);
    long result = -1;
    if (child < 0 || read(pipeEnds[0], &result, sizeof result) != sizeof result)
        result = -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return result;
}

// In a child: prepares the heap when asked, then takes four blocks the size
// of a 1016 x 709 window surface (as the main menu's), writes them and gives
// them back, and does so again, as a window closed and opened again; gives
// the page faults the second writing cost.
long FaultsTouchingSurfacesAgain(bool prepared)
{
    return InChild([prepared] {
        if (prepared)
            kv::PrepareHeap();
        constexpr std::size_t size = 1016u * 709u * 4u;
        long faults = 0;
        for (int round = 0; round < 2; ++round) {
            char* blocks[4];
            for (char*& block : blocks)
                block = static_cast<char*>(std::malloc(size));
            const long before = MinorFaults();
            for (char* block : blocks)
                std::memset(block, 0x5a, size);
            faults = MinorFaults() - before;
            // Read back, so the writing is not left out.
            for (char* block : blocks) {
                if (block[size - 1] != 0x5a)
                    faults = -1;
                std::free(block);
            }
        }
        return faults;
    });
}

}  // namespace

TEST(Heap, AWindowSurfaceTakenAgainCostsNoPageFaults)
{
#if defined(KORVANTA_SANITIZE)
    GTEST_SKIP() << "the address sanitizer keeps its own heap";
#endif
    const long plain = FaultsTouchingSurfacesAgain(false);
    const long prepared = FaultsTouchingSurfacesAgain(true);
    ASSERT_GE(plain, 0);
    ASSERT_GE(prepared, 0);
    // 11.5 MB: about 2,800 faults of 4 KiB pages when the blocks are mapped
    // afresh. Prepared, the second round writes memory the first one left in
    // the heap.
    EXPECT_GT(plain, 2000);
    EXPECT_LT(prepared, 50) << "without preparation: " << plain;
}

TEST(Heap, BlocksAfterThePreparationAreWholeAndSeparate)
{
    kv::PrepareHeap();
    kv::PrepareHeap();
    // Blocks below, at and above the own-mapping size, written and freed in
    // mixed order, keep their contents.
    const std::size_t sizes[] = {16, 4096, 200 * 1024, 3u << 20, 4u << 20, 5u << 20, 20u << 20};
    char* blocks[std::size(sizes)];
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        blocks[i] = static_cast<char*>(std::malloc(sizes[i]));
        ASSERT_NE(blocks[i], nullptr);
        std::memset(blocks[i], int(i + 1), sizes[i]);
    }
    for (std::size_t i = 0; i < std::size(sizes); i += 2)
        std::free(blocks[i]);
    for (std::size_t i = 1; i < std::size(sizes); i += 2) {
        EXPECT_EQ(blocks[i][0], char(i + 1));
        EXPECT_EQ(blocks[i][sizes[i] - 1], char(i + 1));
        std::free(blocks[i]);
    }
}
