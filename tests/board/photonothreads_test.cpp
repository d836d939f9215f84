// A photo's load and its paints answer where no thread can start any more
// (a limit of processes reached, as for a user allowed only a few): the
// load reduces the decode in its own thread, and the paints' pool work goes
// to the worker kept since start-up; nothing waits for a thread that never
// starts.
#include "board/Photo.h"

#include "platform/PaintThreads.h"
#include "render/PhotoChild.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/RenderState.h"
#include "render/photocamera.h"
#include "support/ChildProbes.h"
#include "support/NoNewThreads.h"
#include "support/ProgramState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using namespace kv;

namespace {

// The road in a process of its own: the worker started as at start-up,
// then no thread may start; camera photos (a JPEG, reduced by its decoder
// and then here; a PNG, reduced here only) are loaded into the holder and
// painted at twice the board, covering it, and at their own size.
TEST(PhotoWithoutNewThreads, OwnProcessLoadAndPaint)
{
    if (!test::InOwnProcess())
        GTEST_SKIP() << "runs in a process of its own";
    test::ResetProgramState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage picture = kvtest::CameraLikePicture(3000, 2000);
    const QString jpeg = test::WriteTestFile(dir, QStringLiteral("camera.jpg"),
                                             kvtest::CameraJpeg(picture, 93, false, false));
    const QString png = test::WriteTestFile(dir, QStringLiteral("camera.png"), kvtest::CameraPng(picture));
    ASSERT_TRUE(LimitPaintThreads());
    test::RefuseNewThreads();
    EXPECT_THROW(std::thread([] {}).join(), std::system_error);
    for (const QString& path : {jpeg, png}) {
        SCOPED_TRACE(path.toStdString());
        PictureCanvas holder(1, 1);
        gPhotoPathKnown = gPhotoFileExists = -1;
        ASSERT_TRUE(GazoLoad(holder, path));
        EXPECT_TRUE(holder.HoldsReducedPhoto());
        EXPECT_EQ(holder.Image().size(), QSize(1680, 1120));
        PictureCanvas pitch(2020, 1120);
        for (const QSize shown : {QSize(1680, 1120), QSize(2020, 1347), QSize(3000, 2000)}) {
            pitch.Cls();
            PicPlacement& p = gPicPlacement;
            p.destX = 0;
            p.destY = 0;
            p.destWidth = short(shown.width());
            p.destHeight = short(shown.height());
            PaintPhotoAtPlacement(pitch, holder);
            EXPECT_EQ(LastPhotoRefusal(), PhotoRefusal::None);
            // The photo's own light and colour, not the cleared picture.
            EXPECT_NE(pitch.Image().pixelColor(1000, 1000), pitch.Image().pixelColor(1001, 1000));
        }
        EXPECT_EQ(PhotoForSize(holder, 3000, 2000).size(), QSize(3000, 2000));
    }
}

TEST(PhotoWithoutNewThreads, LoadAndPaintAnswer)
{
    if (test::InOwnProcess())
        GTEST_SKIP();
    // The guard only ends a hang; the road takes seconds.
    EXPECT_EQ(test::RunInOwnProcess("PhotoWithoutNewThreads.OwnProcessLoadAndPaint", 300000), 0);
}

}  // namespace
