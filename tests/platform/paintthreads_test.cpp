#include "platform/PaintThreads.h"

#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kv;

namespace {

int PoolThreads() { return QThreadPool::globalInstance()->maxThreadCount(); }

}  // namespace

// Window paints keep one paint thread; picture work widens the pool only for
// its own duration, also when such work nests or starts from a wide pool.
TEST(PaintThreads, WidePictureWorkWidensThePoolOnlyWhileItLasts)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    const int before = PoolThreads();
    LimitPaintThreads();
    EXPECT_EQ(PoolThreads(), 1);
    {
        const WidePictureWork outer;
        EXPECT_EQ(PoolThreads(), cores);
        {
            const WidePictureWork inner;
            EXPECT_EQ(PoolThreads(), cores);
        }
        EXPECT_EQ(PoolThreads(), cores);
    }
    EXPECT_EQ(PoolThreads(), 1);
    // A pool set wider than the cores is never narrowed by picture work.
    QThreadPool::globalInstance()->setMaxThreadCount(cores + 3);
    {
        const WidePictureWork wide;
        EXPECT_EQ(PoolThreads(), cores + 3);
    }
    EXPECT_EQ(PoolThreads(), cores + 3);
    QThreadPool::globalInstance()->setMaxThreadCount(before);
}
