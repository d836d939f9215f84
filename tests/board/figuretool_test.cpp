/*
 * Checks the drawing of figures by mouse clicks on a canvas. ChooseFigureTool sets the tool and
 * how many clicks it needs; each AddFigurePoint then takes one point and tells the caller what to
 * do with the rubber band. The last click draws the figure and clears the tool, so a tool has to
 * be chosen again for each figure. Points, count and tool are kept in globals between clicks, and
 * results are judged by reading single pixels back.
 */
#include "board/FigureTool.h"

#include "board/PitchToolState.h"
#include "render/PictureCanvas.h"
#include "render/RenderState.h"
#include "scene/MotionState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

const QColor kGreen(0, 176, 0);
const QColor kBlack(0, 0, 0);
const QColor kFill(240, 240, 240);

class FigureToolTest : public testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        pic.SetBackColor(kGreen);
        // White is neither the green ground nor the black of the figures, so a pixel shows which
        // pen drew it.
        pic.ForeColor = QColor(255, 255, 255);
        // Without antialiasing a pixel on an outline has exactly the pen's colour and can be
        // compared directly.
        pic.Antialias = false;
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    PictureCanvas pic{300, 300};
};

}  // namespace

TEST_F(FigureToolTest, EachToolTakesItsNumberOfClicks)
{
    struct Case { short tool; short clicks; };
    const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {6, 3}};
    // Shared by all tools; one that needs fewer clicks uses only the first points.
    const PointXY clicks[] = {{50, 50}, {150, 60}, {120, 150}, {40, 140}};
    for (const Case& c : cases) {
        ChooseFigureTool(c.tool);
        EXPECT_EQ(gFigurePointsNeeded, c.clicks) << c.tool;
        for (short k = 0; k < c.clicks; ++k) {
            EXPECT_EQ(gFigureTool, c.tool) << "tool " << c.tool << " before click " << k + 1;
            const FigureClickResult r = AddFigurePoint(pic, clicks[k].x, clicks[k].y);
            EXPECT_EQ(r.finished, k == c.clicks - 1) << "tool " << c.tool << " click " << k + 1;
        }
        // Every completed figure leaves no tool chosen and no figure in progress.
        EXPECT_EQ(gFigureTool, -1) << c.tool;
        EXPECT_EQ(gFigurePointCount, 0) << c.tool;
    }
}

TEST_F(FigureToolTest, ClickWithoutAToolDrawsNothing)
{
    // A QImage shares its pixels only until one side is written to, so this copy keeps the picture
    // as it was.
    const QImage before = pic.Image();
    const FigureClickResult r = AddFigurePoint(pic, 10, 10);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(pic.Image(), before);
    EXPECT_EQ(gFigurePointCount, 0);
}

TEST_F(FigureToolTest, RubberBandRestartsAtEachClickUntilTheFigureIsDone)
{
    using Band = FigureClickResult::Band;
    ChooseFigureTool(4);
    EXPECT_TRUE(FigureBandFollowsMouse());
    EXPECT_EQ(AddFigurePoint(pic, 10, 10).band, Band::StartAt);
    EXPECT_EQ(AddFigurePoint(pic, 100, 10).band, Band::StartAt);
    EXPECT_EQ(AddFigurePoint(pic, 100, 100).band, Band::StartAt);
    EXPECT_EQ(AddFigurePoint(pic, 10, 100).band, Band::Hide);
    EXPECT_FALSE(FigureBandFollowsMouse());
}

TEST_F(FigureToolTest, CurveBandStopsFollowingAfterTheSecondClick)
{
    using Band = FigureClickResult::Band;
    ChooseFigureTool(6);
    EXPECT_FALSE(FigureBandFollowsMouse());   // no point yet
    EXPECT_EQ(AddFigurePoint(pic, 20, 150).band, Band::StartAt);
    EXPECT_TRUE(FigureBandFollowsMouse());
    // The first two clicks fix the ends of the curve and the third only bends it, so the band is
    // left lying between the ends and no longer follows the mouse.
    EXPECT_EQ(AddFigurePoint(pic, 280, 150).band, Band::Leave);
    EXPECT_FALSE(FigureBandFollowsMouse());
    const QImage before = pic.Image();
    EXPECT_EQ(AddFigurePoint(pic, 150, 50).band, Band::Hide);
    EXPECT_NE(pic.Image(), before);
    // The curve is drawn in the picture's foreground colour, bent upwards.
    EXPECT_EQ(gCurveBendPx, (PointXY{150, 50}));
    // Counts foreground pixels in column 150 above y = 150, the height of both ends. A curve bent
    // the other way would leave none there.
    int above = 0;
    for (int y = 0; y < 150; ++y)
        if (pic.Point(150, y) == pic.ForeColor)
            ++above;
    EXPECT_GT(above, 0);
}

TEST_F(FigureToolTest, FiguresAreBlackAndOnlyClosedShapesAreFilled)
{
    gFigureFill = 1;
    struct Case { short tool; std::vector<PointXY> clicks; PointXY inside; QColor insideColour; PointXY edge; };
    // The edge points follow from the clicks. The circle's clicks are the ends of a diameter, so
    // the first one lies on its outline; the ellipse fills the box between its clicks, so its top
    // is at (150, 120). Triangle and quadrilateral stay green inside although filling is on.
    const Case cases[] = {
        {0, {{100, 150}, {200, 150}}, {150, 150}, kFill, {100, 150}},                // circle
        {2, {{100, 120}, {200, 180}}, {150, 150}, kFill, {150, 120}},                // ellipse
        {5, {{100, 100}, {200, 200}}, {150, 150}, kFill, {100, 150}},                // rectangle
        {3, {{100, 200}, {200, 200}, {150, 100}}, {150, 170}, kGreen, {150, 200}},   // triangle
        {4, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {150, 150}, kGreen, {100, 150}},
    };
    for (const Case& c : cases) {
        // The shapes overlap, so without clearing, an earlier one could colour the pixels tested
        // next.
        pic.Cls();
        ChooseFigureTool(c.tool);
        for (const PointXY& p : c.clicks)
            AddFigurePoint(pic, p.x, p.y, kFill);
        EXPECT_EQ(pic.Point(int(c.inside.x), int(c.inside.y)), c.insideColour) << c.tool;
        EXPECT_EQ(pic.Point(int(c.edge.x), int(c.edge.y)), kBlack) << c.tool;
        // The fill style must be back to transparent after each figure, or later drawing on this
        // canvas would be filled too.
        EXPECT_EQ(pic.FillStyle, PictureCanvas::FillTransparent) << c.tool;
        EXPECT_EQ(pic.ForeColor, QColor(255, 255, 255)) << c.tool;   // the picture's own colour stays
    }
}

TEST_F(FigureToolTest, CrossedQuadrilateralIsDrawnAsClicked)
{
    ChooseFigureTool(4);
    // A bow tie: the closing line runs from the fourth click back to the first.
    for (const PointXY p : {PointXY{50, 50}, PointXY{250, 250}, PointXY{250, 50}, PointXY{50, 250}})
        AddFigurePoint(pic, p.x, p.y);
    EXPECT_EQ(pic.Point(50, 150), kBlack);    // closing line x = 50
    EXPECT_EQ(pic.Point(250, 150), kBlack);   // third side x = 250
    // Sorting the corners into a plain rectangle would put a side from (50, 50) to (250, 50) and
    // turn this pixel black.
    EXPECT_EQ(pic.Point(150, 50), kGreen);    // no side along the top
}

TEST_F(FigureToolTest, EllipseRadiusLiesAlongTheLongerAxis)
{
    struct Case { PointXY a, b; float aspect, radius, rx, ry; };
    // The aspect is height over width, with a width of at least 1, and the radius is half the
    // longer side. For 20 by 80 that gives aspect 4 and radius 40, so rx = 40 / 4 = 10. For 60 by
    // 30 the aspect is 0.5 and the radius 30, so ry = 30 * 0.5 = 15.
    const Case cases[] = {
        {{100, 100}, {100, 140}, 40.0f, 20.0f, 0.5f, 20.0f},   // one above the other: dx counts as 1
        {{100, 100}, {160, 130}, 0.5f, 30.0f, 30.0f, 15.0f},
        {{100, 100}, {120, 180}, 4.0f, 40.0f, 10.0f, 40.0f},
        {{100, 100}, {100, 100}, 0.0f, 0.5f, 0.5f, 0.0f},      // one spot
    };
    for (const Case& c : cases) {
        const EllipseShape e = FigureEllipse(c.a.x, c.a.y, c.b.x, c.b.y);
        EXPECT_FLOAT_EQ(e.aspect, c.aspect);
        EXPECT_FLOAT_EQ(e.radius, c.radius);
        EXPECT_FLOAT_EQ(e.rx, c.rx);
        EXPECT_FLOAT_EQ(e.ry, c.ry);
    }
    // Two clicks on one spot draw a dot.
    ChooseFigureTool(2);
    AddFigurePoint(pic, 100, 100);
    AddFigurePoint(pic, 100, 100);
    EXPECT_EQ(pic.Point(100, 100), kBlack);
}

TEST_F(FigureToolTest, ChoosingAnotherToolForgetsTheClickedPoints)
{
    ChooseFigureTool(4);
    AddFigurePoint(pic, 10, 10);
    AddFigurePoint(pic, 20, 20);
    ChooseFigureTool(0);
    EXPECT_EQ(gFigurePointCount, 0);
    EXPECT_EQ(gFigurePointsNeeded, 2);
    // Had the two points of the abandoned quadrilateral still counted, the circle would not take
    // these two clicks as its diameter.
    AddFigurePoint(pic, 100, 100);
    EXPECT_EQ(AddFigurePoint(pic, 200, 100).band, FigureClickResult::Band::Hide);
    // The centre is (150, 100) and the radius 50, which puts the top of the circle at y = 50.
    EXPECT_EQ(pic.Point(150, 50), kBlack);   // circle on the diameter 100..200
}
