/*
 * Exercises how the mouse selects, drags, holds, turns and positions the players and the ball on
 * the board. Most tests set a scene point, call the selection, drag or panel functions directly
 * with button and modifier numbers, and then compare the marker widgets, the screen positions in
 * pixels and the current records in metres, which must agree. The current records are a working
 * copy: a drag changes them and leaves the scene's motion table alone. Screen positions are
 * derived from them, so tests that write a record by hand recompute the positions before looking
 * at markers or panels. All of this state is global and is reset before and after each test.
 */
#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "board/ui/Overlays.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/PiecePanels.h"
#include "platform/Text.h"
#include "render/FramePositions.h"
#include "render/IconStore.h"
#include "board/KeyFrames.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestBoard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace kv;
using kv::test::ScriptedDialogs;
using kv::test::TestBoard;

namespace {

// Compares the bytes and not the values, so a number that was turned into text and back with the
// slightest change is noticed. EXPECT_FLOAT_EQ would let a few units in the last place pass.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives each test a loaded board on a fresh scene, with the piece controls connected and message
// boxes answered from a script.
class PieceMouseTest : public ::testing::Test {
protected:
    // The order matters: the scene and the operation level are in place before the board loads,
    // and the controls are connected after StandardLoad, which creates the marker elements.
    void SetUp() override
    {
        test::ResetBoardTestState();
        test::MakeBoardTestScene();
        // The level decides what a press may do; with 2 the trails work in both menu areas that
        // the press table covers.
        gOperationLevel = 2;
        board = std::make_unique<TestBoard>();
        board->StandardLoad();
        ConnectPieceControls(board.get());
    }
    void TearDown() override
    {
        board.reset();
        test::ResetBoardTestState();
    }
    // A key point at p with the players of point 0 moved by dx metres, then
    // the points between recomputed.
    void AddKeyPoint(short p, float dx)
    {
        // A dt002 of 1 makes the point a registered key point; RecalcMotion must run after the
        // records are filled in, because the points between are worked out from them.
        gTimePoints[p].dt002 = 1;
        gBallFrames[p] = gBallFrames[0];
        // Covers all 17 records of a team, more than the 11 in play. Team 2 is copied unmoved, so
        // a difference between the points comes from team 1.
        for (int i = 1; i <= 17; ++i) {
            gTeam1Motion(i, p) = gTeam1Motion(i, 0);
            gTeam1Motion(i, p).dt007 += dx;
            gTeam2Motion(i, p) = gTeam2Motion(i, 0);
        }
        RecalcMotion();
    }
    // ShowCurrentFrame takes the point from the global, so the global is set first.
    void Show(short p)
    {
        gCurrentPoint = p;
        ShowCurrentFrame();
    }
    std::unique_ptr<TestBoard> board;
    ScriptedDialogs dialogs;
};

TEST_F(PieceMouseTest, ShowCurrentFrameShowsTimesPointAndPieces)
{
    // Points lie 0.05 s apart, so point 37 is at 37 x 0.05 = 1.85 s.
    Show(37);
    EXPECT_EQ(board->lblCurTime->text(), QStringLiteral("1.85"));
    EXPECT_EQ(board->lblSceneLength->text(), QStringLiteral("5.00"));
    EXPECT_EQ(board->txtTimeTime3->text(), QStringLiteral("5.00"));
    EXPECT_EQ(board->lblCurPos->text(), QStringLiteral("37"));
    EXPECT_EQ(board->Slider1->value(), 37);
    EXPECT_EQ(gSliderPoint, 37);
    EXPECT_EQ(gEditFrame, 0);
    // Every piece at the pixel of its record, the markers on it.
    for (int i = 1; i <= 11; ++i) {
        float px = 0, py = 0;
        PitchToPixel(gTeam1Current[i].dt007, gTeam1Current[i].dt008, px, py);
        EXPECT_FLOAT_EQ(gTeam1ScreenPos[i].dt007, px) << i;
        EXPECT_FLOAT_EQ(gTeam1ScreenPos[i].dt008, py) << i;
        // The record gives the centre of the piece and the widget its left edge, hence the half
        // width. Halves round to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12.
        EXPECT_EQ(board->imgPly1[i]->x(), RoundHalfEven(px - gMarkerSizes.halfPlayerWidth)) << i;
    }
    // The extent tracker holds the team's players in use.
    float minX = 1e9f;
    // The smallest x is worked out here from the screen positions, so the tracker is checked
    // against an independent result.
    for (int i = 1; i <= 11; ++i)
        minX = std::min(minX, gTeam1ScreenPos[i].dt007);
    EXPECT_FLOAT_EQ(gTeamExtents[1].minX, minX);
}

TEST_F(PieceMouseTest, SectionTextsNotesAndMirrorFollowThePoint)
{
    gTimePoints[0].dt007 = QStringLiteral("攻撃");
    // This one value must tick the box, mirror the pitch and set the half turn, as expected below.
    gTimePoints[0].dt017 = -1;  // the section was stored turned
    // The trailing blanks are dropped on display, while the section text is padded with blanks to
    // 40 characters.
    gFrameNotes[0].dt002 = QStringLiteral("note one  ");
    gFrameNotes[0].dt004 = QStringLiteral("note three");
    Show(0);
    EXPECT_EQ(board->txtTimeExp1->text(), QStringLiteral("攻撃").leftJustified(40, u' '));
    EXPECT_TRUE(board->chkChange->isChecked());
    EXPECT_EQ(gPitchView.gMirrorLR, -1);
    EXPECT_EQ(gPitchView.gHalfTurn, 1);
    EXPECT_EQ(board->txtInfo->text(), QStringLiteral("note one"));
    // A plain point under the same key point leaves the texts alone.
    board->txtInfo->setText(QStringLiteral("typed"));
    // Reloading the notes at each point would wipe what the user is typing while stepping through
    // the scene.
    Show(5);
    EXPECT_EQ(board->txtInfo->text(), QStringLiteral("typed"));
}

TEST_F(PieceMouseTest, StrategyBoardKeepsItsPointLabelAndFollowsItsPlacement)
{
    gActiveFormName = QStringLiteral("frmSimpleTboard");
    board->lblCurPos->setText(QStringLiteral("typed"));
    // The list needs enough rows for index 3 to exist; that row shows "4", since the rows count
    // from 1.
    board->cmbSpPos->clear();
    for (int i = 0; i < 10; ++i)
        board->cmbSpPos->addItem(QString::number(i + 1));
    gBoardPoint = 3;
    gCurrentPoint = 33;
    ShowFrameInfo(0);
    EXPECT_EQ(board->lblCurPos->text(), QStringLiteral("typed"));
    EXPECT_EQ(board->cmbSpPos->currentIndex(), 3);
}

TEST_F(PieceMouseTest, PieceControlSetUp)
{
    // A board that has not loaded its marker elements yet.
    board = std::make_unique<TestBoard>();
    // The assignment above builds the new board before it destroys the old one, so the new one is
    // registered explicitly once the old one is gone.
    RegisterBoard(board.get());
    // A scene without a length must fall back to 5 s, which over 100 steps gives the 0.05 s
    // expected for a point.
    gSceneSeconds = 0;
    board->Slider1->resize(1350, 20);
    InitPieceControls();
    EXPECT_EQ(board->imgPly2.UBound(), 17);
    EXPECT_EQ(board->lblSceneLength->text(), QStringLiteral("5.00"));
    EXPECT_DOUBLE_EQ(gPointSeconds, 0.05);
    EXPECT_EQ(gBallPieceState.holdPoint, -1);
    // The picker's compass: lines through its centre and along its diagonals.
    const PictureCanvas& c = board->picPlayerAngle->Canvas();
    // Taken near the top at a quarter of the width, away from the lines, as the background colour.
    // The three probes below lie on the vertical, a diagonal and the horizontal.
    const QColor back = c.Point(c.ScaleWidth() / 4, 2);
    EXPECT_NE(c.Point(c.ScaleWidth() / 2, c.ScaleHeight() / 4), back);
    EXPECT_NE(c.Point(c.ScaleWidth() / 4, c.ScaleHeight() / 4), back);
    EXPECT_NE(c.Point(c.ScaleWidth() / 4, c.ScaleHeight() / 2), back);
}

TEST_F(PieceMouseTest, KeyMarkColoursByState)
{
    gTimePoints[10].dt002 = 1;
    gTimePoints[20].dt002 = 1;
    gTimePoints[20].dt006 = 1;
    gTimePoints[30].dt002 = 2;  // not registered
    // When current is set, the point is painted as the one being shown; otherwise its colour comes
    // from its stored state alone.
    struct Case { short point; bool current; QColor colour; };
    const Case cases[] = {
        {5, false, QColor(0, 255, 255)},  {10, false, QColor(255, 255, 0)}, {20, false, QColor(255, 0, 255)},
        {30, false, QColor(0, 255, 255)}, {10, true, QColor(255, 0, 0)},    {5, true, QColor(0, 0, 192)},
        {20, true, QColor(255, 0, 0)},
    };
    // Points 5, 10 and 20 come up twice, so their later rows also show that the current colour
    // replaces the one painted before.
    for (const Case& c : cases) {
        if (c.current)
            MarkCurrentKeyPosition(c.point);
        else
            PaintKeyMarkerByState(c.point);
        EXPECT_EQ(board->lblKeyFr1[c.point]->BackColor(), c.colour) << c.point << " " << c.current;
    }
}

// Outcome of a press, as letters: a armed, h held, f freed, t trail drawn,
// p picker open, m message, P position panel, C curve panel, B ball panel.
class PressMatrix : public PieceMouseTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because AddKeyPoint works on the scene and the board it
        // creates.
        PieceMouseTest::SetUp();
        AddKeyPoint(1, 10.0f);  // two neighbouring key points: trails on every board
        Show(0);
    }
    // Performs one press on the ball (team 0) or on player 4 of team 1 and spells out what
    // changed. Panels, messages and the armed flag are cleared first, so a letter stands for this
    // press. The hold is left as it was, which lets two equal presses give "h" and then "f".
    std::string Press(int team, short button, short shift)
    {
        gPieceDragArmed = 0;
        board->picPlayerAngle->hide();
        board->FraPosData->hide();
        board->fraCurve->hide();
        board->fraBall->hide();
        dialogs.messages.clear();
        // QImage shares its pixels until one side is painted on, so this copy keeps the picture
        // from before the press.
        const QImage before = board->Picture1->Canvas().Image();
        const short hold0 = team == 0 ? gBallPieceState.holdPoint : gTeam1PieceState[4].holdPoint;
        if (team == 0)
            SelectBall(button, shift, 5, 5);
        else
            SelectTeam1Player(4, button, shift, 8, 8);
        const short hold1 = team == 0 ? gBallPieceState.holdPoint : gTeam1PieceState[4].holdPoint;
        std::string s;
        if (gPieceDragArmed == 10) s += 'a';
        // A hold point of -1 means free and 0 or more is the point the piece was held at, so
        // crossing zero tells held from freed.
        if (hold0 < 0 && hold1 >= 0) s += 'h';
        if (hold0 >= 0 && hold1 < 0) s += 'f';
        if (board->Picture1->Canvas().Image() != before) s += 't';
        if (!board->picPlayerAngle->isHidden()) s += 'p';
        if (!dialogs.messages.isEmpty()) s += 'm';
        if (!board->FraPosData->isHidden()) s += 'P';
        if (!board->fraCurve->isHidden()) s += 'C';
        if (!board->fraBall->isHidden()) s += 'B';
        return s;
    }
};

TEST_F(PressMatrix, ButtonsAndModifiers)
{
    struct Case { const char* area; short level; short style; int team; short button; short shift; const char* outcome; };
    // Buttons are 1 left, 2 right, 4 middle; modifiers add up from 1 Shift, 2 Ctrl, 4 Alt, so 3 is
    // Shift with Ctrl. The order of rows counts where "h" is followed by "f": the second press
    // relies on the hold left by the first. The trail needs level 1 in "Senjutu" but level 2 in
    // "Sakusen".
    const Case cases[] = {
        // Left button.
        {"Senjutu", 2, 0, 1, 1, 0, "a"},
        {"Senjutu", 2, 0, 1, 1, 4, "a"},   // Alt alone still drags
        {"Senjutu", 2, 0, 1, 1, 3, "a"},   // Shift + Ctrl is no rule of its own
        {"Senjutu", 2, 0, 1, 1, 1, "h"},
        {"Senjutu", 2, 0, 1, 1, 1, "f"},   // the same press frees him again
        {"Senjutu", 1, 0, 1, 1, 2, "t"},
        {"Senjutu", 0, 0, 1, 1, 2, ""},
        {"Sakusen", 1, 0, 1, 1, 2, ""},
        {"Sakusen", 2, 0, 1, 1, 2, "t"},
        // Right button.
        {"Senjutu", 2, 0, 1, 2, 0, "p"},
        {"Senjutu", 2, 1, 1, 2, 0, "p"},
        {"Senjutu", 2, 3, 1, 2, 0, "m"},   // open circle: no facing
        {"Senjutu", 2, 6, 1, 2, 0, "m"},   // label: no facing
        {"Senjutu", 2, 0, 1, 2, 1, "P"},   // on a key point
        {"Senjutu", 2, 0, 1, 2, 2, "C"},
        {"Sakusen", 2, 0, 1, 2, 2, ""},
        {"Senjutu", 2, 0, 1, 2, 4, ""},
        // Middle button.
        {"Senjutu", 2, 0, 1, 4, 0, ""},
        // The ball.
        {"Senjutu", 2, 0, 0, 1, 0, "a"},
        {"Senjutu", 2, 0, 0, 1, 1, "h"},
        {"Senjutu", 2, 0, 0, 1, 1, "f"},
        {"Senjutu", 1, 0, 0, 1, 2, "t"},
        {"Sakusen", 1, 0, 0, 1, 2, ""},
        {"Senjutu", 1, 0, 0, 2, 0, "B"},
        {"Senjutu", 0, 0, 0, 2, 0, ""},
        {"Sakusen", 2, 0, 0, 2, 0, ""},
        {"Senjutu", 2, 0, 0, 2, 1, "P"},
        {"Senjutu", 2, 0, 0, 2, 2, "C"},
        {"Sakusen", 2, 0, 0, 2, 2, ""},
    };
    for (const Case& c : cases) {
        gMenuArea = QLatin1String(c.area);
        gOperationLevel = c.level;
        // The style is chosen through the combo box, as a user would do it, and just when it
        // differs from the present one.
        if (gMarkerStyle != c.style)
            board->cmbDisp->setCurrentIndex(c.style);
        RedrawBoard(board->Picture1->Canvas());  // a clean pitch for the trail test
        EXPECT_EQ(Press(c.team, c.button, c.shift), c.outcome)
            << c.area << " level " << c.level << " style " << c.style << " team " << c.team << " button "
            << c.button << " shift " << c.shift;
    }
}

TEST_F(PressMatrix, PositionEntryOnAVerticalPitchOnlyTellsTheUser)
{
    // Turns the pitch through its option button, so the board's own handling sets the orientation
    // checked next.
    board->optPitch[1]->setChecked(true);
    ASSERT_EQ(gPitchView.gPitchOrientation, 1);
    // The outcome is "m" without "P": the message appears and the panel stays shut.
    EXPECT_EQ(Press(1, 2, 1), "m");
    EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("正確な位置と角度の設定は横ピッチで行ってください。"));
    EXPECT_EQ(Press(0, 2, 1), "m");
    // The ball's text speaks of the position alone, since a ball has no facing to enter.
    EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("正確な位置設定は横ピッチで行ってください。"));
}

TEST_F(PieceMouseTest, PositionEntryBetweenKeyPointsAsksToMove)
{
    AddKeyPoint(40, 5.0f);
    // Point 25 lies between the key points 0 and 40, so an exact position cannot be entered there
    // directly.
    Show(25);
    // No: nothing changes.
    dialogs.messageAnswers = {MsgResult::No};
    SelectTeam1Player(4, 2, 1, 8, 8);
    EXPECT_EQ(gCurrentPoint, 25);
    EXPECT_TRUE(board->FraPosData->isHidden());
    // Yes on a team-1 player: the board moves to the governing key point and the panel opens there.
    dialogs.messageAnswers = {MsgResult::Yes};
    SelectTeam1Player(4, 2, 1, 8, 8);
    // The governing key point is the one before, not the nearest: 40 is 15 points away and 0 is
    // 25, yet the board goes to 0.
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gMarkedPoint, 0);
    EXPECT_EQ(board->lblKeyFr1[0]->BackColor(), QColor(255, 0, 0));
    EXPECT_FALSE(board->FraPosData->isHidden());
    // The panel must show the place at point 0 and not the one between that was on screen when the
    // user pressed.
    EXPECT_EQ(board->txtXpos->text(), QStringLiteral("38.00"));  // his place at point 0
    // Yes on a team-2 player: moves without a panel.
    board->FraPosData->hide();
    // The board stands on 0 after the part above, so it is taken back between the key points for
    // the question to come up again.
    Show(30);
    dialogs.messageAnswers = {MsgResult::Yes};
    SelectTeam2Player(4, 2, 1, 8, 8);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_TRUE(board->FraPosData->isHidden());
}

TEST_F(PieceMouseTest, DragMovesMarkerScreenRecordMetresAndFollowers)
{
    gOverlayFlags.gShotLinesOn = 1;
    gOverlayFlags.gLinkLinesOn = 1;
    // The fields are a shown flag and then team and number of each end, with team 0 for the ball.
    gLinkLines[2] = LinkLineRec{1, 1, 5, 0, 0};  // team-1 player 5 to the ball
    gLinkLines[3] = LinkLineRec{0, 2, 5, 1, 5};  // hidden line, second end on him
    const float scale = gPitchView.gPitchScale;
    // A copy of the record, because the drag overwrites the current one and the distance is
    // measured against this.
    const PlayerMotionRec before = gTeam1Current[5];
    const QPoint at = board->imgPly1[5]->pos();
    // The press at (8, 8) sets the grip. Later mouse positions are relative to the marker, so the
    // shift is the new position minus the grip.
    SelectTeam1Player(5, 1, 0, 8, 8);
    ASSERT_EQ(gPieceDragArmed, 10);
    PieceDragMove(28, -2);  // 20 right, 10 up
    EXPECT_EQ(board->imgPly1[5]->pos(), at + QPoint(20, -10));
    // The centre is the marker's corner plus half its width; screen position, metres and line ends
    // must all come from this one point.
    const PointXY centre = gSelectedPiece.team1Centre;
    EXPECT_FLOAT_EQ(centre.x, at.x() + 20 + gMarkerSizes.halfPlayerWidth);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[5].dt007, centre.x);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[5].dt008, centre.y);
    float X = 0, Y = 0;
    PixelToPitch(centre.x, centre.y, X, Y);
    EXPECT_FLOAT_EQ(gTeam1Current[5].dt007, X);
    EXPECT_FLOAT_EQ(gTeam1Current[5].dt008, Y);
    // Markers stand on whole pixels, so the result may be off by up to a pixel, which is 1 / scale
    // metres.
    EXPECT_NEAR(gTeam1Current[5].dt007 - before.dt007, 20.0f / scale, 1.0f / scale);
    // Ten pixels up adds to the value in metres: pitch y grows upwards, screen y downwards.
    EXPECT_NEAR(gTeam1Current[5].dt008 - before.dt008, 10.0f / scale, 1.0f / scale);
    EXPECT_EQ(gTeam1Motion(5, 0).dt007, before.dt007);  // the scene is not touched
    EXPECT_FLOAT_EQ(board->linLink[2]->X1(), centre.x);
    // The flag of this line is 0, yet its end follows too, so it is in the right place when it is
    // shown again.
    EXPECT_FLOAT_EQ(board->linLink[3]->Y2(), centre.y);
    // The defence lines of the dragged player follow him.
    gOverlayFlags.gDefenseLineOn = 1;
    gLinkLines[kLinkDefenseEntry] = LinkLineRec{1, 1, 5, 0, 0};
    // Called after the entry is filled in and before the next move, so that the drag knows whose
    // defence lines to carry along.
    LoadDefensePlayer();
    PieceDragMove(18, 8);  // 10 further right
    EXPECT_FLOAT_EQ(board->linDefense[0]->X1(), gSelectedPiece.team1Centre.x);
    EXPECT_FLOAT_EQ(board->linDefense[1]->Y1(), gSelectedPiece.team1Centre.y);
    // The offside line of team 1 stands on the tracker the drag rebuilt.
    gOverlayFlags.gOffsideOn1 = 1;
    // The mouse is exactly on the grip, so the marker does not move; the event still has to
    // rebuild the team's extent and place the offside line.
    PieceDragMove(8, 8);
    EXPECT_FALSE(board->linOffSide[0]->isHidden());
    EXPECT_EQ(gTeamExtents[1].countX, 11);

    // The ball, with the shot lines from its centre.
    SelectBall(1, 0, 5, 5);
    const QPoint ballAt = board->imgBall->pos();
    // The release carries a last shift of its own: 25 - 5 would be 20 to the right, while -25 - 5
    // gives the 30 to the left checked below.
    PieceDragEnd(5 - 30, 5);
    EXPECT_EQ(board->imgBall->pos(), ballAt - QPoint(30, 0));
    EXPECT_FLOAT_EQ(gBallScreenPos.dt003, gSelectedPiece.ballCentre.x);
    // The ball starts at the centre of the pitch, so its x in metres is the shift itself: -30 /
    // scale.
    EXPECT_NEAR(gBallCurrent.dt003, -30.0f / scale, 1.0f / scale);
    EXPECT_FLOAT_EQ(board->linShoot[0]->X1(), gSelectedPiece.ballCentre.x);
    EXPECT_FLOAT_EQ(board->linShoot[1]->Y1(), gSelectedPiece.ballCentre.y);
}

TEST_F(PieceMouseTest, HeldPieceKeepsItsPlaceAcrossPoints)
{
    AddKeyPoint(40, 10.0f);
    SelectTeam1Player(3, 1, 1, 8, 8);  // Shift + left: held at point 0
    ASSERT_EQ(gTeam1PieceState[3].holdPoint, 0);
    EXPECT_EQ(board->imgPly1[3]->BorderStyle(), 1);
    // A plain left press on a held player arms the drag without freeing him.
    SelectTeam1Player(3, 1, 0, 8, 8);
    PieceDragEnd(8 + 30, 8);
    const PlayerMotionRec dropped = gTeam1Current[3];
    // The drop must renew the held place, or the next point shown would throw him back to where he
    // was first held.
    EXPECT_FLOAT_EQ(gTeam1PieceState[3].heldX, dropped.dt007);
    Show(40);
    // The scene has him elsewhere at point 40, so equality with the drop shows that the hold wins
    // over the record.
    EXPECT_FLOAT_EQ(gTeam1Current[3].dt007, dropped.dt007);
    EXPECT_FLOAT_EQ(gTeam1Current[4].dt007, gTeam1Motion(4, 40).dt007);  // free players follow
    SelectTeam1Player(3, 1, 1, 8, 8);  // freed
    EXPECT_EQ(board->imgPly1[3]->BorderStyle(), 0);
    // Freeing alone is not what is checked here; the point is shown again before he is expected at
    // his recorded place.
    Show(40);
    EXPECT_FLOAT_EQ(gTeam1Current[3].dt007, gTeam1Motion(3, 40).dt007);

    // Esc: nothing selected, the border goes, the hold stays.
    SelectTeam1Player(5, 1, 1, 8, 8);
    // A right press on the same player opens the picker, so cancelling has both a selection and an
    // open picker to clear.
    SelectTeam1Player(5, 2, 0, 8, 8);  // picker open
    CancelPieceSelection();
    // A kind of 9 stands for no selected piece.
    EXPECT_EQ(gSelectedPiece.kind, 9);
    EXPECT_EQ(gAngleEditPlayer1, 0);
    EXPECT_TRUE(board->picPlayerAngle->isHidden());
    EXPECT_EQ(board->imgPly1[5]->BorderStyle(), 0);
    // The border and the hold are separate: Esc clears the first and keeps the second, still at
    // the point where he was held.
    EXPECT_EQ(gTeam1PieceState[5].holdPoint, 40);
    PieceDragMove(30, 30);  // nothing selected: nothing moves
    EXPECT_FLOAT_EQ(gTeam1Current[5].dt007, gTeam1Motion(5, 40).dt007);

    // "選択手動" with no manual flag frees the team; "手動" holds everyone.
    ResetTeam1Regions(1);
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(gTeam1PieceState[i].holdPoint, 40) << i;
    ResetTeam1Regions(2);
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(gTeam1PieceState[i].holdPoint, -1) << i;
}

TEST_F(PieceMouseTest, FacingPickerTurnsThePlayerToTheClick)
{
    // The stored facing belongs to the pitch, not to the screen. Straight up is 90 on a horizontal
    // pitch and 180 on a vertical one, which is drawn a quarter turn round.
    struct Case { short orientation; short facing; };
    for (const Case& c : {Case{0, 90}, Case{1, 180}}) {
        board->optPitch[c.orientation]->setChecked(true);
        ASSERT_EQ(gPitchView.gPitchOrientation, c.orientation);
        SelectTeam1Player(6, 2, 0, 8, 8);
        ASSERT_EQ(gAngleEditPlayer1, 6);
        ASSERT_FALSE(board->picPlayerAngle->isHidden());
        const int w = board->picPlayerAngle->width();
        // The position is relative to the picker, whose centre stands for the player: middle of
        // the width and y 0 is straight above.
        PickerMouseUp(w / 2.0f, 0.0f);  // straight above the player
        EXPECT_EQ(gTeam1Current[6].dt011, c.facing) << c.orientation;
        EXPECT_TRUE(board->picPlayerAngle->isHidden());
        EXPECT_EQ(gAngleEditPlayer1, 0);
        // The marker points up: its image is the one of screen angle 90.
        EXPECT_EQ(gTeam1ImageNo[6], FacingImageNo(90.0f)) << c.orientation;
        CalcScreenPositions();
        // The screen angle is 90 both times although the stored facings differ, so the marker
        // points where the user clicked.
        EXPECT_EQ(gTeam1ScreenPos[6].dt011, 90) << c.orientation;
    }
}

TEST_F(PieceMouseTest, FacingPickerTurnsTheDefenceLinesWithTheirPlayer)
{
    gOverlayFlags.gDefenseLineOn = 1;
    gLinkLines[kLinkDefenseEntry] = LinkLineRec{1, 2, 7, 0, 0};
    SelectTeam2Player(7, 2, 0, 8, 8);
    // The right edge at half height is facing 0.
    PickerMouseUp(board->picPlayerAngle->width(), board->picPlayerAngle->height() / 2.0f);  // to the right
    EXPECT_EQ(gTeam2Current[7].dt011, 0);
    EXPECT_EQ(gTeam2ScreenPos[7].dt011, 0);
    // Both lines start at him and point backwards, 135 degrees either side of his facing.
    const float x = gTeam2ScreenPos[7].dt007;
    // With facing 0 the lines run at +135 and -135 degrees. The cosine of both is about -0.71, so
    // both ends lie to the left of the player.
    for (int k = 0; k <= 1; ++k) {
        LineControl* line = board->linDefense[k];
        EXPECT_FLOAT_EQ(line->X1(), x);
        EXPECT_LT(line->X2(), x) << k;
    }
    // Screen y grows downwards, so the smaller value is the line that goes up.
    EXPECT_LT(board->linDefense[0]->Y2(), gTeam2ScreenPos[7].dt008);  // one up, one down
    EXPECT_GT(board->linDefense[1]->Y2(), gTeam2ScreenPos[7].dt008);
}

TEST_F(PieceMouseTest, PositionPanelShowsAndWritesBackOnlyChanges)
{
    gTeam1Current[4].dt007 = -12.6f;
    gTeam1Current[4].dt008 = 3.4f;
    gTeam1Current[4].dt011 = 400;  // stored outside 0..360: kept unless edited
    // The record was written by hand, so the screen positions are recomputed before the panel is
    // shown beside the piece.
    CalcScreenPositions();
    gPanelPiece = PanelPiece{1, 4};
    ShowPositionPanel(300, 200);
    EXPECT_EQ(board->lblTeam->text(), QStringLiteral("チーム１"));
    EXPECT_EQ(board->lblPlayer->text(), QStringLiteral("選手1-4"));
    EXPECT_TRUE(board->optLR[0]->isChecked());
    // The panel splits a coordinate into a side button and an unsigned number with two decimals:
    // -12.6 is the first side and "12.60".
    EXPECT_EQ(board->txtXpos->text(), QStringLiteral("12.60"));
    EXPECT_TRUE(board->optUpDown[0]->isChecked());
    EXPECT_EQ(board->txtYpos->text(), QStringLiteral("3.40"));
    EXPECT_EQ(board->txtAngle->text(), QStringLiteral("400"));
    // Right of the piece (left half), below it (upper half), in the board's coordinates.
    const QPoint pic = board->Picture1->pos();
    EXPECT_EQ(board->FraPosData->pos(), pic + QPoint(300, 200));

    // "設定" without edits: bit-identical.
    ApplyPositionInput(0);
    EXPECT_TRUE(SameBits(gTeam1Current[4].dt007, -12.6f));
    EXPECT_TRUE(SameBits(gTeam1Current[4].dt008, 3.4f));
    EXPECT_EQ(gTeam1Current[4].dt011, 400);
    EXPECT_TRUE(board->FraPosData->isHidden());

    // Refused texts: the message, nothing moves, the panel stays open.
    struct Bad { const char* x; const char* y; const char* angle; };
    // In the rows with x "13" and a bad angle the x is valid, yet it must not be written: all the
    // fields are checked before one is applied. "12.5" fails because a facing is a whole number,
    // and "1e300" because it is too large for a float.
    for (const Bad& bad : {Bad{"abc", "3.40", "400"}, Bad{"12.60", "abc", "400"}, Bad{"13", "3.40", "12.5"},
                           Bad{"13", "3.40", "x"}, Bad{"1e300", "3.40", "400"}}) {
        ShowPositionPanel(300, 200);
        board->txtXpos->setText(QLatin1String(bad.x));
        board->txtYpos->setText(QLatin1String(bad.y));
        board->txtAngle->setText(QLatin1String(bad.angle));
        // Cleared on each pass, so exactly one message is expected for each refused input.
        dialogs.messages.clear();
        ApplyPositionInput(0);
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("データを数値で入力してください。")}) << bad.x << bad.angle;
        EXPECT_TRUE(SameBits(gTeam1Current[4].dt007, -12.6f));
        EXPECT_TRUE(SameBits(gTeam1Current[4].dt008, 3.4f));
        EXPECT_EQ(gTeam1Current[4].dt011, 400);
        EXPECT_FALSE(board->FraPosData->isHidden());
    }

    // Edited x, other side across, facing normalised; the marker follows.
    ShowPositionPanel(300, 200);
    board->txtXpos->setText(QStringLiteral("13"));
    // Only the side is changed here; the text still reads 3.40, and the new side turns it into
    // -3.4.
    board->optUpDown[1]->setChecked(true);
    board->txtAngle->setText(QStringLiteral("-90"));
    ApplyPositionInput(0);
    EXPECT_EQ(gTeam1Current[4].dt007, -13.0f);
    EXPECT_EQ(gTeam1Current[4].dt008, -3.4f);
    // Brought into one turn: -90 + 360 = 270.
    EXPECT_EQ(gTeam1Current[4].dt011, 270);
    float px = 0, py = 0;
    PitchToPixel(-13.0f, -3.4f, px, py);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[4].dt007, px);
    // The selection's centre moves as well, so that it agrees with the marker's new place.
    EXPECT_FLOAT_EQ(gSelectedPiece.team1Centre.x, px);

    // "中止" closes without change.
    ShowPositionPanel(300, 200);
    board->txtXpos->setText(QStringLiteral("20"));
    // With 1 the panel closes and the typed 20 is dropped.
    ApplyPositionInput(1);
    EXPECT_TRUE(board->FraPosData->isHidden());
    EXPECT_EQ(gTeam1Current[4].dt007, -13.0f);
}

TEST_F(PieceMouseTest, PositionPanelForTheBallIgnoresTheAngle)
{
    gBallCurrent.dt003 = -0.4f;
    gBallCurrent.dt004 = -7.25f;
    gPanelPiece = PanelPiece{0, 0};
    ShowPositionPanel(300, 200);
    EXPECT_EQ(board->lblTeam->text(), QStringLiteral("ボール"));
    EXPECT_EQ(board->txtAngle->text(), QString());
    EXPECT_TRUE(board->optLR[0]->isChecked());
    EXPECT_EQ(board->txtXpos->text(), QStringLiteral("0.40"));
    EXPECT_TRUE(board->optUpDown[1]->isChecked());
    // The ball is in the lower half, so the panel opens above the point and its height is taken
    // off: 200 - height.
    EXPECT_EQ(board->FraPosData->pos(), board->Picture1->pos() + QPoint(300, 200 - board->FraPosData->height()));
    // For a player this text would be refused; the ball has no facing, so it must raise no
    // message.
    board->txtAngle->setText(QStringLiteral("abc"));
    board->txtYpos->setText(QStringLiteral("8"));
    ApplyPositionInput(0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Just y was edited, so x must keep its very bits while y becomes -8 from "8" and the lower
    // side.
    EXPECT_TRUE(SameBits(gBallCurrent.dt003, -0.4f));
    EXPECT_EQ(gBallCurrent.dt004, -8.0f);
}

TEST_F(PieceMouseTest, CurvePanelFollowsTheCurveFlags)
{
    gTeam2Current[3].dt007 = 20.0f;
    gTeam2Current[3].dt008 = -5.0f;
    // The fields are the two curve flags of the record, followed by the tick and the two buttons
    // they should give.
    struct Case { short curve; short set; bool ticked; bool finish; bool path; };
    // Without a curve just the first button is enabled, with a curve not yet set just the second,
    // and once it is set both.
    for (const Case& c : {Case{0, 0, false, true, false}, Case{1, 0, true, false, true}, Case{1, 1, true, true, true}}) {
        gTeam2Current[3].dt010 = c.curve;
        gTeam2Current[3].dt014 = c.set;
        gPanelPiece = PanelPiece{2, 3};
        ShowCurvePanel(400, 100);
        EXPECT_EQ(board->chkCurve->isChecked(), c.ticked);
        EXPECT_EQ(board->btnCurve[0]->isEnabled(), c.finish) << c.curve << c.set;
        EXPECT_EQ(board->btnCurve[1]->isEnabled(), c.path) << c.curve << c.set;
        EXPECT_FALSE(board->fraCurve->isHidden());
        // The piece is in the right and lower half, so the panel opens to the left and above: its
        // width and height are taken off the point.
        EXPECT_EQ(board->fraCurve->pos(),
                  board->Picture1->pos() + QPoint(400 - board->fraCurve->width(), 100 - board->fraCurve->height()));
    }
}

TEST_F(PieceMouseTest, BallPanelSideAndColourOption)
{
    // Level 1 is enough for the ball's own panel.
    gOperationLevel = 1;
    gBallFrames[0].dt022 = QStringLiteral("Blue");
    gBallCurrent.dt003 = 20.0f;  // right half
    CalcScreenPositions();
    // The panel is placed beside the ball's marker, so positions and markers must be brought up to
    // date before it opens.
    BuildMarkers();
    SelectBall(2, 0, 5, 5);
    EXPECT_EQ(gBallPanelOpen, -1);
    EXPECT_TRUE(board->optBall[4]->isChecked());
    // In the right half the panel stands to the left of the ball, its right edge touching the
    // marker; in the left half it goes to the other side.
    EXPECT_EQ(board->fraBall->x(), board->imgBall->x() - board->fraBall->width());
    gBallCurrent.dt003 = -20.0f;
    CalcScreenPositions();
    BuildMarkers();
    // Moves the open panel without another press, which shows that the placing works on its own.
    PlaceBallPanel();
    EXPECT_EQ(board->fraBall->x(), board->imgBall->x() + board->imgBall->width());
    // An unknown colour word chooses the white ball.
    gBallFrames[0].dt022 = QStringLiteral("Pink");
    SyncBallColorOption();
    EXPECT_TRUE(board->optBall[0]->isChecked());
    CloseBallPanel();
    EXPECT_EQ(gBallPanelOpen, 0);
    // The closed panel is also moved far off the board, to x -2000.
    EXPECT_EQ(board->fraBall->x(), -2000);
}

TEST_F(PieceMouseTest, MarkersFollowTheMouse)
{
    // The signals reach the piece code only after each marker is connected, so all 17 are wired
    // before one is emitted.
    for (int i = 1; i <= 17; ++i)
        ConnectPlayerMarker(board.get(), 1, i);
    PieceImage* marker = board->imgPly1[2];
    const QPoint at = marker->pos();
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 8, 8);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 18, 8);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 18, 8);
    EXPECT_EQ(gPieceDragArmed, 0);
    // After the first move the marker lies 10 further on, and the release at 18 is again 10 from
    // the grip at 8, so the two add up to 20.
    EXPECT_EQ(marker->pos(), at + QPoint(20, 0));  // the move and the release, both 10 from the grip
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 30, 8);  // not armed: nothing
    EXPECT_EQ(marker->pos(), at + QPoint(20, 0));
}

TEST_F(PieceMouseTest, ParkingAndSwitchingPieces)
{
    // Shown first, so that finding them hidden and moved away is the work of ParkOverlays.
    board->shpCompact[0]->show();
    board->linLink[4]->show();
    ParkOverlays();
    EXPECT_TRUE(board->shpCompact[0]->isHidden());
    EXPECT_EQ(board->shpCompact[0]->x(), -5000);
    EXPECT_EQ(board->linLink[4]->X1(), -5000);
    DisablePieces();
    EXPECT_FALSE(board->imgBall->isEnabled());
    // Number 17 is the last player element, so this also shows that the switch reaches the end of
    // the array.
    EXPECT_FALSE(board->lblPly2[17]->isEnabled());
    EXPECT_FALSE(board->lblPos[2]->isEnabled());
    EnablePieces();
    EXPECT_TRUE(board->imgBall->isEnabled());
    EXPECT_TRUE(board->picPly1[1]->isEnabled());
    EXPECT_TRUE(board->lblPos[2]->isEnabled());
}

}  // namespace
