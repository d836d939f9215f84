// Frames of a play drawn one after another, each into the image of the frame
// before last (copying back only what that frame drew), equal the same frames
// drawn on a fresh copy of the pitch: the reference play scene with every
// overlay on (hatched free spaces, both hatched compact areas, both triangle
// meshes), at the default size in both orientations and at a larger step.
#include "../../bench/frame_scene.h"

#include "board/SceneFrame.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class FramePlayCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameref::BuildScene();
        // Both teams shifted back and forth from point to point, so that
        // their meshes and areas move far between frames.
        for (int p = 0; p <= 100; ++p) {
            for (int i = 1; i <= 11; ++i) {
                gTeam1Motion(i, p).dt007 += float((p % 5) * 4);
                gTeam1Motion(i, p).dt008 += float((p % 3) * 3);
                gTeam2Motion(i, p).dt007 -= float((p % 4) * 3);
            }
        }
    }
    void TearDown() override { frameref::BuildScene(); }
};

}  // namespace

TEST_F(FramePlayCopyTest, PlayedFramesEqualFramesDrawnAfresh)
{
    struct Size {
        short step;
        bool vertical;
    };
    for (const Size size : {Size{2, false}, Size{2, true}, Size{4, true}}) {
        ResetFrameState();
        gFrameTriangleEdges = &TriangleEdges;
        PictureCanvas pitch;
        frameref::SizeBoard(pitch, size.step, size.vertical);
        QImage played;
        for (int k = 0; k < 40; ++k) {
            SCOPED_TRACE(testing::Message() << "step " << size.step << (size.vertical ? " vertical" : "") << " frame "
                                            << k);
            gCurrentPoint = short(k);
            frameref::BoardOverlays();
            double f = (k % 7) / 7.0;
            ASSERT_TRUE(DrawSceneFrame(played, pitch.Image(), f));
            if (k > 1) {
                EXPECT_TRUE(gFrameCache.backValid);
            }
            const FrameCache kept = gFrameCache;
            gFrameCache = FrameCache{};
            QImage fresh;
            f = (k % 7) / 7.0;
            ASSERT_TRUE(DrawSceneFrame(fresh, pitch.Image(), f));
            gFrameCache = kept;
            ASSERT_TRUE(played == fresh);
        }
    }
}
