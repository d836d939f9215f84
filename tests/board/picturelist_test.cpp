/*
 * Checks how the photos tied to key points are listed, previewed and removed. Scene lays out key
 * points 0, 30 and 60 with small image files in a temporary directory, and the tests read the
 * outcome from return values and from globals such as gPicPath and gDigitizeTbl. Those globals
 * outlive a test, so the fixture resets them before and after. The preview tests are arithmetic
 * alone and need no image files.
 */
#include "board/PictureList.h"

#include "board/BoardState.h"
#include "scene/DigitizeTable.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "support/ProgramState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class PictureListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetAll();
        ASSERT_TRUE(dir.isValid());
    }
    // Runs while dir still exists; the files that the globals name go only afterwards, when the
    // fixture is destroyed.
    void TearDown() override { ResetAll(); }
    static void ResetAll()
    {
        kv::test::ResetProgramState();
    }

    QString MakePhoto(const QString& name, int w, int h, const QColor& colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // EXPECT, not ASSERT: an ASSERT macro returns without a value, which a function returning
        // QString cannot do.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Key points 0, 30 and 60; photos at 0 and 60 (and 30 when given).
    void Scene(const QString& p30)
    {
        for (int k : {0, 30, 60})
            gTimePoints[k].dt002 = 1;
        DigitizeTableClear();
        gDigitizePicPath[0] = MakePhoto("a.png", 40, 20, Qt::red);
        gDigitizePicPath[30] = p30;
        gDigitizePicPath[60] = MakePhoto("c.png", 60, 20, Qt::blue);
        // Called last, when the cleared table, the key points and the paths are all in place.
        SetFramePictureData(0, 100);
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(PictureListTest, ListHoldsThePointsWhosePhotoFileExists)
{
    Scene(dir.filePath("missing.png"));
    EXPECT_EQ(PhotoListPoints(), (std::vector<short>{0, 60}));
    EXPECT_EQ(gPicPath, gDigitizePicPath[0]);   // the first photo while none was in use

    // The working range narrows the list; a photo in use stays.
    gStartPoint = 10;
    gEndPoint = 100;
    EXPECT_EQ(PhotoListPoints(), (std::vector<short>{60}));
    EXPECT_EQ(gPicPath, gDigitizePicPath[0]);
}

TEST_F(PictureListTest, PreviewBoxCentresSmallPhotosAndFollowsLargeOnes)
{
    struct Case {
        short w, h;
        float zoom, across, down;
        int boxW, boxH, left, top, photoX, photoY;
    };
    // For a photo wider than 1010, left is (1010 - width) * across: 2000 wide gives 0, -495 and
    // -990 for 0, 0.5 and 1. For 1000 high, top falls from 69 to -298 as down goes from 0 to 1. A
    // smaller photo keeps the box at 1010 x 647 and is centred in it: (1010 - 800) / 2 = 105.
    const Case cases[] = {
        {800, 600, 1.0f, 0.5f, 0.5f, 1010, 647, 0, 62, 105, 24},        // smaller than the box
        {2000, 1000, 1.0f, 0.5f, 0.5f, 2000, 1000, -495, -114, 0, 0},   // larger: its own size
        {2000, 1000, 1.0f, 0.0f, 1.0f, 2000, 1000, 0, -298, 0, 0},
        {2000, 1000, 1.0f, 1.0f, 0.0f, 2000, 1000, -990, 69, 0, 0},
        {800, 600, 2.0f, 0.5f, 0.5f, 1600, 1200, -295, -214, 0, 0},     // zoomed
    };
    for (const Case& c : cases) {
        const PreviewBox b = BackgroundPreviewBox(c.w, c.h, c.zoom, c.across, c.down);
        EXPECT_EQ(b.width, c.boxW) << c.w << " " << c.zoom;
        EXPECT_EQ(b.height, c.boxH) << c.w << " " << c.zoom;
        EXPECT_EQ(b.left, c.left) << c.w << " " << c.zoom << " " << c.across;
        EXPECT_EQ(b.top, c.top) << c.w << " " << c.zoom << " " << c.down;
        EXPECT_EQ(b.photoX, c.photoX) << c.w;
        EXPECT_EQ(b.photoY, c.photoY) << c.w;
    }
    // The width keeps the photo's proportions: 996 at 16:9 is about 560 high. A height of 0 gives
    // 0 instead of a division by zero.
    EXPECT_EQ(ChosenPreviewWidth(1600, 900), 996);
    EXPECT_EQ(ChosenPreviewWidth(10, 0), 0);
}

TEST_F(PictureListTest, PositionFractionsStopAtTheEnds)
{
    EXPECT_FLOAT_EQ(StepPreviewFraction(0.5f, 0.1f), 0.6f);
    // 0.95 + 0.1 would be 1.05, and 0.05 - 0.1 below zero; both are held at the ends.
    EXPECT_FLOAT_EQ(StepPreviewFraction(0.95f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(StepPreviewFraction(0.05f, -0.1f), 0.0f);
}

TEST_F(PictureListTest, RemovingAPhotoHandsTheCurrentPointToTheGoverningPhoto)
{
    // The three photos are 40, 30 and 60 wide, so the holder's width tells which one was loaded.
    Scene(MakePhoto("b.png", 30, 30, Qt::green));
    PictureCanvas pitch(50, 50), holder(1, 1);
    gCurrentPoint = 40;        // governed by key point 30
    gPhotoPoint = 30;
    gPicPath = gDigitizePicPath[30];

    EXPECT_EQ(RemovePointPhoto(30, pitch, holder), PhotoRemoval::NoPhotoHere);
    EXPECT_TRUE(gDigitizePicPath[30].isEmpty());
    EXPECT_EQ(gDigitizeTbl[40][0], -1.0);   // key point 30 has no photo any more
    EXPECT_EQ(gSceneDirty, 1);

    gCurrentPoint = 50;        // governed by key point 60 (later half)
    gPicPath.clear();
    // The photo removed is that of point 0, yet the one governing point 50 is loaded: holder and
    // placement take the size of c.png, 60 x 20.
    EXPECT_EQ(RemovePointPhoto(0, pitch, holder), PhotoRemoval::PhotoInUse);
    EXPECT_EQ(gPicPath, gDigitizePicPath[60]);
    EXPECT_EQ(holder.ScaleWidth(), 60);
    EXPECT_EQ(gPicPlacement.srcWidth, 60);
    EXPECT_EQ(gPicPlacement.srcHeight, 20);
    EXPECT_EQ(holder.Point(1, 1), QColor(Qt::blue));
    EXPECT_EQ(gPhotoLoadedPoint, 60);
}

TEST_F(PictureListTest, RemovingTheLastPhotoUnmapsTheWorkingRange)
{
    Scene(QString());
    PictureCanvas pitch(50, 50), holder(1, 1);
    RemovePointPhoto(0, pitch, holder);
    EXPECT_EQ(RemovePointPhoto(60, pitch, holder), PhotoRemoval::NoneLeft);
    for (int p : {0, 30, 60, 100})
        EXPECT_EQ(gDigitizeTbl[p][0], -1.0) << p;
    EXPECT_EQ(RemovePointPhoto(-1, pitch, holder), PhotoRemoval::NothingChosen);
}
