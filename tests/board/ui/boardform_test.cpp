/*
 * Drives the board form without the real program around it: a test board is built, registered or
 * loaded, its controls are moved, and the global view, marker and scene state is compared with
 * what the controls show. Registering makes a board the target of free functions such as
 * FillSceneCombos and ApplyLineWidths, which take no board themselves. The name given to a board
 * decides how it behaves, so several tests run the same call on two boards. Control handlers act
 * at once unless gControlSetByCode is set.
 */
#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "board/ui/BoardWork.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/TestBoard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

using namespace kv;
using kv::test::TestBoard;

namespace {

// The fixture owns the boards, so a test may keep plain pointers to them until the end. SetUp
// clears the globals before it builds the scene, since loading a board reads that scene.
class BoardFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        test::MakeBoardTestScene();
    }
    void TearDown() override
    {
        // A board that is destroyed takes itself out of the global board pointers. The boards
        // therefore go first, while the state they touch is still in place, and the reset comes
        // after.
        boards.clear();
        test::ResetBoardTestState();
    }
    // Makes a board that is neither registered nor loaded. The vector holds owning pointers, so a
    // board stays at its address when more are added.
    TestBoard* Board(const QString& name = QStringLiteral("frmAnimationPitch"))
    {
        boards.push_back(std::make_unique<TestBoard>(name));
        return boards.back().get();
    }
    // Loading also makes the board the current one; tests that use LoadedBoard don't register it
    // themselves.
    TestBoard* LoadedBoard(const QString& name = QStringLiteral("frmAnimationPitch"))
    {
        TestBoard* b = Board(name);
        b->StandardLoad();
        return b;
    }
    static QStringList Items(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    std::vector<std::unique_ptr<TestBoard>> boards;
};

}  // namespace

TEST_F(BoardFormTest, RegistrationAndClearing)
{
    TestBoard* viewer = Board();
    TestBoard* strategy = Board(QStringLiteral("frmSimpleTboard"));
    RegisterBoard(viewer);
    EXPECT_EQ(gBoardForm, viewer);
    EXPECT_EQ(gMotionBoard, viewer);
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmAnimationPitch"));
    RegisterBoard(strategy);
    EXPECT_EQ(gBoardForm, strategy);
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmSimpleTboard"));
    UnregisterBoard(viewer);  // not the current one: nothing changes
    EXPECT_EQ(gBoardForm, strategy);
    boards.pop_back();  // the strategy board unloads
    // The viewer still exists but doesn't come back as the current board. After the current one
    // goes, both pointers are null until another board is registered.
    EXPECT_EQ(gBoardForm, nullptr);
    EXPECT_EQ(gMotionBoard, nullptr);
}

TEST_F(BoardFormTest, ControlArraysRaiseErrorsInsteadOfReachingAnything)
{
    TestBoard* b = Board();
    EXPECT_EQ(b->linShoot.UBound(), 1);
    // At answers a missing index with null, while the square brackets raise an error. Code that
    // isn't sure of an index must use At and check the result.
    EXPECT_EQ(b->linShoot.At(2), nullptr);
    try {
        (void)b->linShoot[2];
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 340);
    }
    EXPECT_THROW((void)b->imgPly1[-1], AppError);
    try {
        // Index 1 exists already, and loading it a second time is an error of its own, told apart
        // from the missing index by its number.
        b->linShoot.Load(1, b->linShoot[0]);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 360);
    }
    EXPECT_TRUE(b->btnKeyFr6.Empty());  // a control this board does not have
}

TEST_F(BoardFormTest, MotionEngineSeam)
{
    TestBoard* b = LoadedBoard();
    // The motion engine reaches the board through calls like these, and they must bear marks and
    // buttons that the current board lacks.
    b->SetKeyMarkColor(37, QColor(255, 0, 255));
    EXPECT_EQ(b->lblKeyFr1[37]->BackColor(), QColor(255, 0, 255));
    b->SetKeyMarkColor(150, QColor(1, 1, 1));  // no such mark: nothing
    b->SetKeyButtonVisible(5, true);           // no such buttons on this board: nothing
    b->chkCurve->setChecked(true);
    EXPECT_TRUE(b->CurveChecked());
    b->SetCurveButtonEnabled(1, false);
    EXPECT_FALSE(b->btnCurve[1]->isEnabled());
    gSelectedPiece.kind = 2;
    gSelectedPiece.team2Player = 7;
    gSelectedPiece.keyPoint = 30;
    const PieceSelection s = b->Selection();
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(s.team2Player, 7);
    EXPECT_EQ(s.keyPoint, 30);
    float px = 0, py = 0;
    PitchToPixel(10.0f, -5.0f, px, py);
    // The board must convert exactly as PitchToPixel does; otherwise pieces placed by the motion
    // engine would stand beside those placed by the view.
    const PointXY p = b->MetresToPixels(PointXY{10.0f, -5.0f});
    EXPECT_FLOAT_EQ(p.x, px);
    EXPECT_FLOAT_EQ(p.y, py);
    // The motion engine fills the key-position list through the board.
    gTimePoints[30].dt002 = 1;
    gTimePoints[70].dt002 = 1;
    // Point 50 is no key point, so the list shows 0, 30 and 70 without it. Point 0 is in the list
    // because the test scene has it as a key point.
    gCurrentPoint = 50;
    RecalcMotion();
    EXPECT_EQ(Items(b->cmbSpPos), (QStringList{"0", "30", "70"}));
    EXPECT_EQ(b->lblKeyFr1[70]->BackColor(), QColor(255, 255, 0));
}

TEST_F(BoardFormTest, SceneCombosPerBoard)
{
    TestBoard* viewer = Board();
    RegisterBoard(viewer);
    // Fills the combos of whichever board is registered at the moment, so each board must be
    // registered before the call.
    FillSceneCombos();
    EXPECT_EQ(Items(viewer->cmbDisp), (QStringList{"◎画像", "●背番号", "●省略名", "○背番号", "○省略名", "□背番号", "□省略名", "□名前"}));
    EXPECT_EQ(Items(viewer->cmbSize), (QStringList{"自動", "小", "中", "大", "最大"}));
    EXPECT_EQ(Items(viewer->cmbShibame), (QStringList{"狭い", "普通", "広い"}));
    EXPECT_EQ(viewer->cmbShibame->currentIndex(), 1);
    EXPECT_EQ(Items(viewer->cmbKubun2), (QStringList{"表示（全員）", "必要な選手", "重要な選手"}));
    EXPECT_EQ(Items(viewer->cmbPitchType), (QStringList{"標準ピッチ", "コーナーキック", "バイタル１", "バイタル２", "色分", "色分文字", "色分距離"}));
    EXPECT_EQ(Items(viewer->cmbLine), (QStringList{"細い", "普通", "太い"}));
    EXPECT_EQ(Items(viewer->cmbZukei), (QStringList{"　", "シュート距離 ", "芝目線", "マス目", "区分線", "区分線番号", "GP", "GPM", "GPL", "GPML"}));
    FillSceneCombos();  // filled again, not appended
    EXPECT_EQ(viewer->cmbDisp->count(), 8);
    TestBoard* editor = Board(QStringLiteral("frmAnimationMake"));
    RegisterBoard(editor);
    FillSceneCombos();
    EXPECT_EQ(editor->cmbDisp->count(), 8);
    // The editor gets the display styles, but these three lists stay empty on it. Code that
    // selects an entry in them must allow for a count of 0.
    EXPECT_EQ(editor->cmbKubun1->count(), 0);
    EXPECT_EQ(editor->cmbPitchType->count(), 0);
    EXPECT_EQ(editor->cmbZukei->count(), 0);
}

TEST_F(BoardFormTest, KeyPositionListOfTheViewer)
{
    TestBoard* b = Board();
    RegisterBoard(b);
    gTimePoints[25].dt002 = 1;
    gTimePoints[60].dt002 = 2;  // any flag above 0 counts
    // The field dt011 has two uses. On a plain point it names the key point that governs it, here
    // 25; on a key point the filling writes its place in the list there, as checked below.
    gTimePoints[40].dt011 = 25;  // plain point governed by 25
    gSpPosIndex = 3;
    FillKeyPositionCombo(b->cmbSpPos, 40);
    EXPECT_EQ(Items(b->cmbSpPos), (QStringList{"0", "25", "60"}));
    EXPECT_EQ(b->cmbSpPos->itemData(2).toInt(), 60);
    EXPECT_EQ(gTimePoints[60].dt011, 2);
    EXPECT_EQ(gTimePoints[25].dt011, 1);
    // Point 40 isn't in the list itself, so its governing point 25 is selected, which is entry 1.
    EXPECT_EQ(b->cmbSpPos->currentIndex(), 1);
    // Filling forgets the earlier choice, here 3, as an index into the old list may mean another
    // point in the new one.
    EXPECT_EQ(gSpPosIndex, -1);
    FillKeyPositionCombo(b->cmbSpPos, 60);
    EXPECT_EQ(b->cmbSpPos->currentIndex(), 2);
}

TEST_F(BoardFormTest, KeyPositionListOfTheStrategyBoard)
{
    TestBoard* b = Board(QStringLiteral("frmSimpleTboard"));
    RegisterBoard(b);
    gTimePoints[0].dt002 = 0;
    // On this board placements are counted from the start point of the tactic: point 23 is 23 - 20
    // + 1 = 4. Point 22 isn't flagged, so number 3 is missing and the entries don't run in step
    // with the numbers.
    gStartPoint = 20;
    for (int p : {20, 21, 23})
        gTimePoints[p].dt002 = 1;
    gTimePoints[30].dt002 = 1;  // the next tactic's placement
    // The second argument is an offset from the start point here, not a point of the time axis as
    // on the viewer: 3 means point 23, which is entry 2.
    FillKeyPositionCombo(b->cmbSpPos, 3);
    EXPECT_EQ(Items(b->cmbSpPos), (QStringList{"配置1", "配置2", "配置4"}));
    EXPECT_EQ(b->cmbSpPos->itemData(2).toInt(), 23);
    EXPECT_EQ(b->cmbSpPos->currentIndex(), 2);
    for (int p : {20, 21, 23})
        gTimePoints[p].dt002 = 0;
    // With no placement flagged the list stays empty; point 0 isn't added as it is on the viewer.
    FillKeyPositionCombo(b->cmbSpPos, 0);
    EXPECT_EQ(b->cmbSpPos->count(), 0);
}

TEST_F(BoardFormTest, LoadEndsReadyAtPointZero)
{
    TestBoard* b = LoadedBoard();
    EXPECT_EQ(gBoardReady, 1);
    EXPECT_EQ(gPlayerSetupBack, 1);
    // Loading sets the controls with the guard raised and must lower it again, or the user's later
    // changes would go unheeded.
    EXPECT_EQ(gControlSetByCode, 0);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_TRUE(b->optPitch[0]->isChecked());
    EXPECT_EQ(b->hsPitchSize->value(), 2);
    EXPECT_EQ(b->cmbDisp->currentIndex(), 0);
    EXPECT_EQ(b->cmbKubun1->currentIndex(), 0);
    EXPECT_EQ(gMarkerSizeClass, 1);  // "自動" at step 2
    EXPECT_EQ(gAppliedSizeClass, 1);
    EXPECT_EQ(gBoardScaleWidth, b->width());
    // The pieces of point 0 stand on the pitch: team-1 player 1 in his goal area.
    float px = 0, py = 0;
    // The expected place is worked out from the motion data after the load, since the conversion
    // depends on the pitch size and orientation the load has chosen.
    PitchToPixel(gTeam1Motion(1, 0).dt007, gTeam1Motion(1, 0).dt008, px, py);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt007, px);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt008, py);
    EXPECT_LT(px, gPitchView.gPitchCentreX);
}

TEST_F(BoardFormTest, ScrollBarsByStepAndOrientation)
{
    TestBoard* b = LoadedBoard();
    struct Case { int step; int option; bool h; bool v; };
    const Case cases[] = {{2, 0, false, false}, {3, 0, true, true}, {2, 1, false, true},
                          {1, 1, false, false}, {6, 0, true, true}, {1, 0, false, false}};
    // One board goes through the cases in turn, so a bar shown by one case must be hidden again by
    // the next: the horizontal bar comes at step 3 and goes when the pitch is turned at step 2.
    // Option 0 is the pitch lying across, option 1 the upright one.
    for (const auto& c : cases) {
        b->optPitch[c.option]->setChecked(true);
        b->hsPitchSize->setValue(c.step);
        EXPECT_EQ(gPitchView.gPitchSizeStep, c.step);
        EXPECT_EQ(gPitchView.gPitchOrientation, c.option);
        EXPECT_EQ(!b->HScroll1->isHidden(), c.h) << c.step << " " << c.option;
        EXPECT_EQ(!b->VScroll1->isHidden(), c.v) << c.step << " " << c.option;
    }
}

TEST_F(BoardFormTest, PictureSizeByStep)
{
    TestBoard* b = LoadedBoard();
    // The scale gives the size of the pitch picture, while w and h give the canvas, which is never
    // smaller than 1010 by 560 in these cases. Upright at step 1 the scale is narrower than that
    // and the canvas stays at 1010; at step 3 it is 1680 / R, about 1088, and the canvas grows
    // with it.
    struct Case { int step; int option; float sw; float sh; int w; int h; };
    const float R = gPitchRatio;
    const Case cases[] = {
        {1, 0, 505.0f, 504.0f, 1010, 560}, {2, 0, 1010.0f, 560.0f, 1010, 560}, {3, 0, 1515.0f, 840.0f, 1515, 840},
        {6, 0, 3030.0f, 1680.0f, 3030, 1680}, {1, 1, 560.0f / R, 560.0f, 1010, 560},
        {3, 1, 1680.0f / R, 1680.0f, 1088, 1680},
    };
    for (const auto& c : cases) {
        b->optPitch[c.option]->setChecked(true);
        b->hsPitchSize->setValue(c.step);
        // Qt sends no signal when a button is already checked or a bar already has the value, so
        // the layout is applied here explicitly.
        ApplyPitchOrientation();
        EXPECT_NEAR(gPitchView.gBoxScaleWidth, c.sw, 0.01f) << c.step << " " << c.option;
        EXPECT_NEAR(gPitchView.gBoxScaleHeight, c.sh, 0.01f) << c.step << " " << c.option;
        EXPECT_EQ(b->Picture1->Canvas().ScaleWidth(), c.w) << c.step << " " << c.option;
        EXPECT_EQ(b->Picture1->Canvas().ScaleHeight(), c.h) << c.step << " " << c.option;
        // The marker size is on automatic after loading, so it must follow each change of step.
        EXPECT_EQ(gMarkerSizeClass, SizeClassForStep(static_cast<short>(c.step)));
    }
    // Step 1 horizontal: the picture at the left edge under the tool rows,
    // the help panel beside it, the pitch at (25, 100).
    b->optPitch[0]->setChecked(true);
    b->hsPitchSize->setValue(1);
    EXPECT_EQ(b->Picture1->pos(), QPoint(0, 148));
    EXPECT_FALSE(b->fraHelp->isHidden());
    EXPECT_EQ(b->fraHelp->geometry().topLeft(), QPoint(506, 180));
    EXPECT_EQ(b->fraCursor->pos(), QPoint(180, 148));
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, 25.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchTop, 100.0f);
    // The help panel has room beside the picture only at the small step; from step 2 the picture
    // fills the width and the panel must go.
    b->hsPitchSize->setValue(2);
    EXPECT_TRUE(b->fraHelp->isHidden());
    EXPECT_EQ(b->fraCursor->x(), (b->width() - b->fraCursor->width()) / 2);
}

TEST_F(BoardFormTest, ScrollPositionFollowsTheTurnOfThePitch)
{
    TestBoard* b = LoadedBoard();
    b->hsPitchSize->setValue(3);
    b->HScroll1->setValue(30);  // along the length
    b->VScroll1->setValue(80);  // across
    b->optPitch[1]->setChecked(true);
    // Turning the pitch swaps the bars. The place along the length passes over unchanged, 30,
    // while the place across is mirrored: 100 - 80 = 20. Turning back mirrors it again, 100 - 20 =
    // 80, so nothing is lost.
    EXPECT_EQ(b->VScroll1->value(), 30);
    EXPECT_EQ(b->HScroll1->value(), 20);
    b->optPitch[0]->setChecked(true);
    EXPECT_EQ(b->HScroll1->value(), 30);
    EXPECT_EQ(b->VScroll1->value(), 80);
    // The picture follows the bars.
    EXPECT_EQ(b->Picture1->x(), b->HScroll1->x() - static_cast<int>(std::lround(30 * (1515.0 - 1010) / 100.0)));
}

TEST_F(BoardFormTest, OverlayLineWidthsPerBoard)
{
    TestBoard* viewer = LoadedBoard();
    // The second width goes to the shooting, offside, defence and view lines, the third to the
    // link lines.
    gLineWidths = LineWidths{4, 3, 2};
    ApplyLineWidths();
    EXPECT_EQ(viewer->linShoot[1]->BorderWidth, 3);
    EXPECT_EQ(viewer->linOffSide[0]->BorderWidth, 3);
    EXPECT_EQ(viewer->linDefense[1]->BorderWidth, 3);
    EXPECT_EQ(viewer->linView[0]->BorderWidth, 3);
    EXPECT_EQ(viewer->linLink[7]->BorderWidth, 2);
    TestBoard* strategy = Board(QStringLiteral("frmSimpleTboard"));
    RegisterBoard(strategy);
    gLineWidths = LineWidths{5, 4, 3};
    ApplyLineWidths();
    EXPECT_EQ(strategy->linShoot[0]->BorderWidth, 4);
    // On the strategy board just the shooting line takes the new width; these two stay at 1
    // whatever the settings say.
    EXPECT_EQ(strategy->linDefense[0]->BorderWidth, 1);
    EXPECT_EQ(strategy->linLink[0]->BorderWidth, 1);
}

TEST_F(BoardFormTest, TeamVisibilityFromTheBoxes)
{
    TestBoard* viewer = LoadedBoard();
    gControlSetByCode = 1;  // the boxes' own handlers stay out
    viewer->chkTeam1->setChecked(false);
    gControlSetByCode = 0;
    // Set to 0 beforehand to show that ReadTeamVisibility turns the ball on itself, without asking
    // a box.
    gShowBall = 0;
    ReadTeamVisibility();
    EXPECT_EQ(gShowTeam1, 0);
    EXPECT_EQ(gShowTeam2, 1);
    EXPECT_EQ(gShowBall, 1);
    EXPECT_TRUE(viewer->imgPly1[2]->isHidden());
    EXPECT_FALSE(viewer->imgPly2[2]->isHidden());
    EXPECT_FALSE(viewer->imgBall->isHidden());
    TestBoard* editor = Board(QStringLiteral("frmAnimationMake"));
    // The boxes are cleared before loading, yet the editor ends up with both teams shown.
    editor->chkTeam1->setChecked(false);
    editor->chkTeam2->setChecked(false);
    editor->StandardLoad();
    ReadTeamVisibility();
    EXPECT_EQ(gShowTeam1, 1);
    EXPECT_EQ(gShowTeam2, 1);
}

TEST_F(BoardFormTest, HandlersStayOutWhileTheProgramSetsControls)
{
    TestBoard* b = LoadedBoard();
    gControlSetByCode = 1;
    // The controls themselves move, but their handlers return without touching the state, so style
    // 0 and step 2 remain. Code that raises the guard must bring the state in line itself.
    b->cmbDisp->setCurrentIndex(5);
    b->hsPitchSize->setValue(4);
    EXPECT_EQ(gMarkerStyle, 0);
    EXPECT_EQ(gPitchView.gPitchSizeStep, 2);
    gControlSetByCode = 0;
}
