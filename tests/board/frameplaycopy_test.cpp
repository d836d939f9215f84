// Frames of a play drawn one after another, each into the image of the frame
// before last (copying back only what that frame drew), equal the same frames
// drawn on a fresh copy of the pitch: the reference play scene with every
// overlay on (hatched free spaces, both hatched compact areas, both triangle
// meshes), at the default size in both orientations and at a larger step.
#include "../../bench/frame_scene.h"

#include "board/SceneFrame.h"

#include <gtest/gtest.h>

#include <functional>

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

namespace {

// Plays frames 0..frames-1 at the size; each must equal the same frame drawn
// on a fresh copy of the pitch. sized, when given, is called once the pitch
// has its size (and scale).
void ExpectPlayedEqualFresh(short step, bool vertical, int frames, const std::function<void()>& sized = {})
{
    ResetFrameState();
    gFrameTriangleEdges = &TriangleEdges;
    PictureCanvas pitch;
    frameref::SizeBoard(pitch, step, vertical);
    if (sized)
        sized();
    QImage played;
    for (int k = 0; k < frames; ++k) {
        SCOPED_TRACE(testing::Message() << "step " << step << (vertical ? " vertical" : "") << " frame " << k);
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

}  // namespace

TEST_F(FramePlayCopyTest, NamesWiderThanTheirMarkersLeaveNothingBehind)
{
    // Short names and names far wider than the disc, image or label they
    // are written on.
    for (int i = 1; i <= 11; ++i) {
        gTeam1Header[i].dt007 = QStringLiteral("Wwwwwwwwwwwwwwwww%1").arg(i);
        gTeam2Header[i].dt007 = QStringLiteral("ゴールキーパーの長い名前%1").arg(i);
        gTeam1Header[i].dt006 = QStringLiteral("Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm");
        gTeam2Header[i].dt006 = QStringLiteral("jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj");
    }
    for (short style : {kStyleDotShort, kStyleDiscShort, kStyleLabelShort, kStyleLabelName}) {
        SCOPED_TRACE(testing::Message() << "marker style " << style);
        gMarkerStyle = style;
        ExpectPlayedEqualFresh(2, true, 12);
    }
}

TEST_F(FramePlayCopyTest, PlayedFramesEqualFramesDrawnAfresh)
{
    ExpectPlayedEqualFresh(2, false, 40);
    ExpectPlayedEqualFresh(2, true, 40);
    ExpectPlayedEqualFresh(4, true, 40);
}

TEST_F(FramePlayCopyTest, FlatFreeSpacesLeaveNothingBehind)
{
    // Free spaces a few pixels high (0.5 to 7 px) and 10 to 60 m wide,
    // jumping from point to point: the crisp hatch of a flat ellipse reaches
    // past its rectangle's sides, further the wider it is.
    for (bool vertical : {false, true}) {
        for (double high = 0.5; high <= 7.0; high += 0.5) {
            SCOPED_TRACE(testing::Message() << high << " px high");
            ExpectPlayedEqualFresh(2, vertical, 4, [vertical, high] {
                const double thin = high / gPitchView.gPitchScale;
                for (int p = 0; p <= 100; ++p) {
                    for (int k = 0; k <= 4; ++k) {
                        SpaceRec& s = gSpaces(k, p);
                        s.Space_X1 = float(-40 + 18 * k + (p % 2) * 9);
                        s.Space_Y1 = float((k % 2 ? 12 : -12) + (p % 3) * 5);
                        const float wide = float(10 + 12 * k);
                        s.Space_X2 = vertical ? float(thin) : wide;
                        s.Space_Y2 = vertical ? wide : float(thin);
                    }
                }
            });
        }
    }
}
