/*
 * Drives the pitch's figure tool through its handlers: clicks go to PitchGazoMatch, cursor moves
 * to ShowCursorPosition, and the outcome is read from the shared globals, the widgets and the
 * canvas of Picture1. An option button sets gFigureTool, the first click fixes one point, moves
 * stretch linZukei, and the second click draws the figure. The globals outlive a board, so they
 * are reset before and after each test.
 */
#include "board/ui/FigureBoard.h"

#include "board/BoardState.h"
#include "board/PitchToolState.h"
#include "board/ui/PhotoMatchBoard.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "support/PhotoTestBoard.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kv;
using kv::test::PhotoTestBoard;

namespace {

class FigureBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetPhotoTestState();
        test::MakeBoardTestScene();
        board = std::make_unique<PhotoTestBoard>();
        board->StandardLoad();
    }
    void TearDown() override
    {
        // The board goes first, so none is alive while the globals are reset.
        board.reset();
        test::ResetPhotoTestState();
    }
    void Click(float x, float y) { PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, x, y); }
    QColor Pixel(int x, int y) const { return board->Picture1->Canvas().Point(x, y); }

    std::unique_ptr<PhotoTestBoard> board;
};

}  // namespace

TEST_F(FigureBoardTest, ClicksOnThePitchDrawTheChosenFigure)
{
    board->optZukei[5]->click();   // rectangle
    EXPECT_EQ(gFigureTool, 5);
    Click(300, 200);
    EXPECT_FALSE(board->linZukei->isHidden());
    ShowCursorPosition(Qt::NoButton, Qt::NoModifier, 350, 260);
    EXPECT_EQ(board->linZukei->X1(), 300.0f);
    EXPECT_EQ(board->linZukei->X2(), 350.0f);
    Click(400, 300);
    EXPECT_TRUE(board->linZukei->isHidden());
    // The corners are (300,200) and (400,300), so (350,200) lies on the top edge and shows the
    // black outline.
    EXPECT_EQ(Pixel(350, 200), QColor(0, 0, 0));
    EXPECT_EQ(gFigureTool, -1);
    EXPECT_FALSE(board->optZukei[5]->isChecked());

    // The next click starts no figure: it ends a facing edit instead.
    gAngleEditPlayer1 = 4;
    gAngleEditPlayer2 = 2;
    board->picPlayerAngle->show();
    Click(500, 100);
    EXPECT_EQ(gAngleEditPlayer1, 0);
    EXPECT_EQ(gAngleEditPlayer2, 0);
    EXPECT_TRUE(board->picPlayerAngle->isHidden());
}

TEST_F(FigureBoardTest, FillBoxFillsAndClearWipesTheFigures)
{
    board->chkZukei->setChecked(true);
    EXPECT_EQ(gFigureFill, 1);
    board->optZukei[0]->click();
    Click(300, 200);
    Click(400, 200);
    // Midway between the two clicks is inside the circle, so neither background nor outline is
    // expected there.
    EXPECT_NE(Pixel(350, 200), board->Picture1->Canvas().BackColor());
    EXPECT_NE(Pixel(350, 200), QColor(0, 0, 0));   // the fill colour

    board->optZukei[1]->click();
    // A tool is chosen but not yet clicked with, which shows that clearing also drops the pending
    // choice.
    board->btnPicClear->click();
    EXPECT_EQ(gFigureTool, -1);
    EXPECT_FALSE(board->optZukei[1]->isChecked());
    EXPECT_NE(Pixel(350, 200), QColor(0, 0, 0));
    // (350,170) was inside the circle and (350,10) well outside it, so equal colours mean the fill
    // is gone.
    EXPECT_EQ(Pixel(350, 170), Pixel(350, 10));   // the circle is gone

    board->optZukei[2]->click();
    board->btnFraDraw[1]->click();
    EXPECT_EQ(gFigureTool, -1);
    EXPECT_TRUE(board->fraDraw->isHidden());
}

TEST_F(FigureBoardTest, CurvePickComesBeforeTheFigureTool)
{
    board->optZukei[1]->click();
    gCurveStartPx = PointXY{200, 300};
    gCurveEndPx = PointXY{600, 300};
    // Both ends are set by hand, leaving just the bend to pick while figure tool 1 is also active.
    gCurvePickPending = 1;
    ShowCursorPosition(Qt::NoButton, Qt::NoModifier, 400, 200);   // the trial curve follows
    EXPECT_EQ(gCurveBendPx, (PointXY{400, 200}));
    Click(400, 200);
    EXPECT_EQ(gCurvePickPending, 0);
    EXPECT_EQ(gFigurePointCount, 0);   // the figure tool saw nothing
    EXPECT_EQ(gFigureTool, 1);
    EXPECT_EQ(gBallFrames[0].dt006, 1);   // the ball is the selected piece
}
