/*
 * Checks how a free space, kept in metres, becomes a pixel rectangle and back, how its five drag
 * marks are placed and reshape it, and how the current spaces are stored to and loaded from time
 * points. The geometry tests hand in their view and records directly. The tests at the end work on
 * program globals such as gPitchView, gCurSpaces and gTimePoints, so their fixture resets the
 * program state before and after each one.
 */
#include "board/FreeSpaces.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The pitch centre stays at pixel (505, 280) in either orientation, while gOriginY changes sign
// with it.
PitchView View(short orientation, short lr, short ud)
{
    PitchView v;
    v.gPitchOrientation = orientation;
    v.gMirrorLR = lr;
    v.gMirrorUD = ud;
    v.gPitchScale = 8.0f;
    v.gOriginX = 505.0f;
    v.gOriginY = orientation == 0 ? 280.0f : -280.0f;
    v.gPitchCentreX = 505.0f;
    v.gPitchCentreY = 280.0f;
    return v;
}

// The first pair is the centre of the space and the second pair its full side lengths, not a
// second corner.
SpaceRec Space(float x, float y, float a, float b)
{
    SpaceRec s;
    s.Space_X1 = x;
    s.Space_Y1 = y;
    s.Space_X2 = a;
    s.Space_Y2 = b;
    return s;
}

void ExpectSameSpace(const SpaceRec& a, const SpaceRec& b, const char* what)
{
    EXPECT_NEAR(a.Space_X1, b.Space_X1, 1e-4) << what;
    EXPECT_NEAR(a.Space_Y1, b.Space_Y1, 1e-4) << what;
    EXPECT_NEAR(a.Space_X2, b.Space_X2, 1e-4) << what;
    EXPECT_NEAR(a.Space_Y2, b.Space_Y2, 1e-4) << what;
}

class FreeSpacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
};

}  // namespace

TEST(SpaceRect, CentredOnThePitchPointOfItsRecord)
{
    struct Case { short orientation, lr, ud; QRectF rect; };
    // First row: the centre is at 505 + 12.5 * 8 = 605 and 280 + 7.25 * 8 = 338, as pixel y grows
    // downwards; less half of 80 x 48 that gives (565, 314). Orientation 1 swaps the sides, and
    // there lr = -1 turns both axes round while ud = -1 turns only the across one.
    const Case cases[] = {
        // 12.5 m along, -7.25 m across, 10 x 6 m at 8 px/m.
        {0, 1, 1, {565, 314, 80, 48}},
        {0, -1, 1, {365, 198, 80, 48}},
        {0, 1, -1, {565, 198, 80, 48}},
        {1, 1, 1, {423, 340, 48, 80}},
        {1, -1, 1, {539, 140, 48, 80}},
        {1, 1, -1, {539, 340, 48, 80}},
    };
    for (const auto& c : cases) {
        const QRectF r = SpaceRectOf(View(c.orientation, c.lr, c.ud), Space(12.5f, -7.25f, 10, 6));
        EXPECT_EQ(r, c.rect) << c.orientation << c.lr << c.ud;
    }
}

TEST(SpaceRect, RecordRectangleRecordRoundTrips)
{
    const SpaceRec spaces[] = {Space(12.5f, -7.25f, 10, 6), Space(-40.1f, 22.3f, 3.5f, 17.25f), Space(0, 0, 1, 1)};
    for (short o : {0, 1})
        for (short lr : {1, -1})
            for (short ud : {1, -1})
                for (const SpaceRec& s : spaces) {
                    const PitchView v = View(o, lr, ud);
                    SpaceRec back;
                    // The rectangle carries no type, so a conversion that rebuilt the whole record
                    // would lose this 7.
                    back.Space_Type1 = 7;
                    SpaceFromRect(v, SpaceRectOf(v, s), back);
                    ExpectSameSpace(back, s, "round trip");
                    EXPECT_EQ(back.Space_Disp, 1);
                    EXPECT_EQ(back.Space_Type1, 7);  // other fields kept
                    EXPECT_GT(back.Space_X2, 0.0f);
                    EXPECT_GT(back.Space_Y2, 0.0f);
                }
}

TEST(SpaceMarks, FiveMarksAroundTheShapeSwapWithTheFactor)
{
    const QRectF shape(100, 200, 80, 40);
    QPointF t[kFreeSpaceSlots];
    PosLabelTargets(shape, 1, t);
    EXPECT_EQ(t[0], QPointF(140, 220));
    EXPECT_EQ(t[1], QPointF(100, 220));
    EXPECT_EQ(t[2], QPointF(180, 220));
    EXPECT_EQ(t[3], QPointF(140, 200));
    EXPECT_EQ(t[4], QPointF(140, 240));
    // Factor -1 swaps left with right and also top with bottom; the centre stays in slot 0.
    PosLabelTargets(shape, -1, t);
    EXPECT_EQ(t[0], QPointF(140, 220));
    EXPECT_EQ(t[2], QPointF(100, 220));
    EXPECT_EQ(t[1], QPointF(180, 220));
    EXPECT_EQ(t[4], QPointF(140, 200));
    EXPECT_EQ(t[3], QPointF(140, 240));
}

namespace {

// Mark rectangles of 12 x 12 centred on their targets.
void PlaceMarks(const QRectF& shape, short lr, QRectF marks[kFreeSpaceSlots])
{
    QPointF t[kFreeSpaceSlots];
    PosLabelTargets(shape, lr, t);
    for (int k = 0; k < kFreeSpaceSlots; ++k)
        marks[k] = QRectF(t[k].x() - 6, t[k].y() - 6, 12, 12);
}

}  // namespace

TEST(SpaceMarks, DraggingAMarkReformsTheShape)
{
    const QRectF shape(100, 200, 80, 40);
    struct Case { int mark; QPointF move; QRectF expected; };
    // In the fourth row the left mark's centre goes from 100 to 210, past the right one at 180, so
    // the shape spans 180 to 210 and its width stays positive.
    const Case cases[] = {
        {0, {30, -10}, {130, 190, 80, 40}},   // centre: moved, same size
        {2, {20, 0}, {100, 200, 100, 40}},    // right edge out
        {1, {-10, 0}, {90, 200, 90, 40}},     // left edge out
        {1, {110, 0}, {180, 200, 30, 40}},    // left mark past the right one: it becomes the start
        {4, {0, 15}, {100, 200, 80, 55}},     // bottom edge
        {3, {0, 60}, {100, 240, 80, 20}},     // top mark past the bottom one
    };
    for (const auto& c : cases) {
        QRectF marks[kFreeSpaceSlots];
        PlaceMarks(shape, 1, marks);
        marks[c.mark].translate(c.move);
        const QRectF r = ReshapeByMark(c.mark, shape, marks);
        EXPECT_EQ(r, c.expected) << c.mark;
        EXPECT_GE(r.width(), 0.0);
        EXPECT_GE(r.height(), 0.0);
        // The call moves the other marks too: after the centre is dragged up by 10, the side
        // marks, which the test left alone, must share its new top.
        EXPECT_EQ(marks[1].top(), marks[0].top());
        EXPECT_EQ(marks[2].top(), marks[0].top());
        EXPECT_EQ(marks[3].left(), marks[0].left());
        EXPECT_EQ(marks[4].left(), marks[0].left());
    }
}

TEST(SpaceMarks, DroppedShapeComesBackFromItsRecord)
{
    for (short o : {0, 1})
        for (short lr : {1, -1})
            for (short ud : {1, -1}) {
                const PitchView v = View(o, lr, ud);
                const QRectF shape = SpaceRectOf(v, Space(5, 3, 12, 8));
                QRectF marks[kFreeSpaceSlots];
                PlaceMarks(shape, lr, marks);
                // With lr = -1 slot 2 lies on the left edge, so the same 23 pixels narrow the
                // shape: in orientation 0 its 96 pixels become 73 instead of 119.
                marks[2].translate(23, 0);
                const QRectF dropped = ReshapeByMark(2, shape, marks);
                SpaceRec rec;
                SpaceFromRect(v, dropped, rec);
                const QRectF again = SpaceRectOf(v, rec);
                EXPECT_NEAR(again.left(), dropped.left(), 1e-3);
                EXPECT_NEAR(again.top(), dropped.top(), 1e-3);
                EXPECT_NEAR(again.width(), dropped.width(), 1e-3);
                EXPECT_NEAR(again.height(), dropped.height(), 1e-3);
            }
}

TEST_F(FreeSpacesTest, NegativeLeftStartsAtThePitchCentre)
{
    gPitchView = View(0, 1, 1);
    gCurSpaces[1] = Space(-70, 0, 10, 6);  // 505 - 560 - 40 < 0
    // The left edge would be at -95, so the top left corner, not the centre, is put on the pitch
    // centre.
    const QRectF r = SpaceRectOnPicture(1);
    EXPECT_EQ(r, QRectF(505, 280, 80, 48));
    gCurSpaces[1] = Space(10, 0, 10, 6);
    EXPECT_EQ(SpaceRectOnPicture(1), CalcSpaceRect(1));
}

TEST_F(FreeSpacesTest, StoreCopiesSlotsZeroToFourAndInterpolates)
{
    gTimePoints[0].dt002 = 1;
    gTimePoints[10].dt002 = 1;
    gSpaces(0, 0) = Space(0, 0, 4, 4);
    gSpaces(0, 0).Space_Disp = 1;
    gSpaces(5, 10) = Space(9, 9, 9, 9);
    for (int k = 0; k <= 10; ++k)
        gCurSpaces[k] = Space(static_cast<float>(k + 1) * 10.0f, 0, 4, 4);
    gCurSpaces[0].Space_Disp = 1;
    StoreSpacesRecalc(10);
    ExpectSameSpace(gSpaces(0, 10), gCurSpaces[0], "stored");
    ExpectSameSpace(gSpaces(4, 10), gCurSpaces[4], "stored");
    ExpectSameSpace(gSpaces(5, 10), Space(9, 9, 9, 9), "slot 5 untouched");
    EXPECT_NEAR(gSpaces(0, 5).Space_X1, 5.0f, 1e-5);  // halfway between the key points

    // Blanked so that a load that did nothing would be noticed. Slot 5 holds 60 here against 9 in
    // the table, which shows whether it was loaded.
    gCurSpaces[0] = SpaceRec{};
    LoadCurrentSpaces(10);
    ExpectSameSpace(gCurSpaces[0], gSpaces(0, 10), "loaded");
    ExpectSameSpace(gCurSpaces[5], Space(60, 0, 4, 4), "slot 5 not loaded");
}

TEST_F(FreeSpacesTest, ClearButtonOnlyOffKeyPoints)
{
    gTimePoints[3].dt002 = 0;
    gTimePoints[4].dt002 = 1;
    // Only the value 1 hides the button; a point marked 2 is treated like a plain one.
    gTimePoints[5].dt002 = 2;
    EXPECT_TRUE(SpaceClearButtonShown(3));
    EXPECT_FALSE(SpaceClearButtonShown(4));
    EXPECT_TRUE(SpaceClearButtonShown(5));
}
