// The painter's and the image code's pool work never waits for a thread to
// start: the pool's one worker is started at start-up and kept, so paints
// and picture work answer where no thread can start any more (a limit of
// processes reached); and a start-up where none can start is told.
#include "platform/PaintThreads.h"
#include "support/NoNewThreads.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>
#include <thread>

using namespace kv;

namespace {

// Picture work that Qt hands to the pool's workers: smooth scaling and a
// conversion of a large picture, a paint of many rows.
void PoolWork()
{
    QImage picture(3000, 2000, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        QLinearGradient g(0, 0, 3000, 2000);
        g.setColorAt(0, Qt::darkGreen);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(picture.rect(), g);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(10.5, 10.5, 2900, 1900), picture.copy(0, 0, 1000, 800));
    }
    const QImage scaled = picture.scaled(1680, 1120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage converted = picture.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(scaled.size(), QSize(1680, 1120));
    EXPECT_EQ(converted.size(), picture.size());
    EXPECT_NE(picture.pixel(2999, 1999), picture.pixel(0, 0));
}

bool ThreadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

// The road in a process of its own: the pool's worker started as at
// start-up, then no thread may start any more.
TEST(PaintThreads, OwnProcessPoolWorkWithoutNewThreads)
{
    if (!test::InOwnProcess())
        GTEST_SKIP() << "runs in a process of its own";
    ASSERT_TRUE(LimitPaintThreads());
    test::RefuseNewThreads();
    ASSERT_FALSE(ThreadStarts());
    PoolWork();
    PoolWork();
}

// No thread could start from the start: told, not a wait for ever. The
// process then ends at once, as the program does (the pool would wait at
// its end for the worker that never started).
TEST(PaintThreads, OwnProcessStartWithoutThreads)
{
    if (!test::InOwnProcess())
        GTEST_SKIP() << "runs in a process of its own";
    test::RefuseNewThreads();
    const bool started = LimitPaintThreads();
    std::_Exit(started ? 1 : 0);
}

TEST(PaintThreads, PoolWorkAnswersWhereNoThreadCanStart)
{
    if (test::InOwnProcess())
        GTEST_SKIP();
    // The guards only end a hang; a sound road takes a few seconds.
    EXPECT_EQ(test::RunInOwnProcess("PaintThreads.OwnProcessPoolWorkWithoutNewThreads", 300000), 0);
    EXPECT_EQ(test::RunInOwnProcess("PaintThreads.OwnProcessStartWithoutThreads", 300000), 0);
}
