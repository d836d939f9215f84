/*
 * Turns mouse events on the ball and player markers into selection, dragging, holding, trails and
 * the editing panels. A press is translated to button and shift codes and goes to SelectBall or
 * SelectPlayer, which record the piece in gSelectedPiece and may arm a drag by setting
 * gPieceDragArmed to 10. While it is armed, moves go to PieceDragMove and the release to
 * PieceDragEnd. A drag keeps three things in step: the control on the form, the screen position of
 * its centre and the current position in metres. The lines and areas attached to pieces follow
 * through RefreshFollowers.
 */
#include "board/ui/PieceMouse.h"

#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "board/ui/BoardForm.h"
#include "board/ui/Overlays.h"
#include "board/ui/PiecePanels.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/FramePositions.h"
#include "render/IconStore.h"
#include "board/KeyFrames.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "board/Trails.h"
#include "render/PitchRedraw.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/CurveEdit.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QSlider>

namespace kv {

namespace {

bool TacticsArea() { return gMenuArea == QLatin1String("Senjutu"); }

int Round(float v) { return RoundToInt(v); }

// The marker control of a player in the current style.
QWidget* PlayerControl(BoardForm& b, int team, short i)
{
    // Each player has up to three controls, one for each family of styles: picture, label and dot.
    // The result is null when the board lacks the control, so callers test it.
    if (gMarkerStyle == kStyleImage)
        return (team == 1 ? b.imgPly1 : b.imgPly2).At(i);
    if (gMarkerStyle >= kStyleLabelNumber && gMarkerStyle <= kStyleLabelName)
        return (team == 1 ? b.lblPly1 : b.lblPly2).At(i);
    return (team == 1 ? b.picPly1 : b.picPly2).At(i);
}

bool LabelStyle() { return gMarkerStyle >= kStyleLabelNumber && gMarkerStyle <= kStyleLabelName; }

// Half the marker's size in the current style. It converts the top left corner of a control to the
// centre that positions are stored by; the picture and dot styles share one size.
float HalfWidth() { return LabelStyle() ? gMarkerSizes.labelHalfWidth : gMarkerSizes.halfPlayerWidth; }
float HalfHeight() { return LabelStyle() ? gMarkerSizes.halfLabelHeight : gMarkerSizes.halfPlayerHeight; }

// Centre pixel to metres, following the photo while its panel is open; the
// centre takes the pitch pixel the photo mapping gave.
void CentreToMetres(PointXY& centre, float& X, float& Y)
{
    if (gPhotoPanelOpen == 1 && gPhotoMode == 1)
        ProjectPoint(gPicToPitchCoef.data(), centre.x, centre.y);
    PixelToPitch(centre.x, centre.y, X, Y, false);
}

// Holds or releases one player. All three controls are changed, not just the one in the current
// style, so the mark survives a change of style. Holding also stores the point and the player's
// present position and facing; releasing only resets the point.
void TeamRegion(int team, short i, bool hold)
{
    BoardForm* b = gBoardForm;
    if (!b || i < 0 || i > kPlayerBound)
        return;
    if (PieceImage* img = (team == 1 ? b->imgPly1 : b->imgPly2).At(i))
        img->SetBorderStyle(hold ? 1 : 0);
    if (PieceLabel* lbl = (team == 1 ? b->lblPly1 : b->lblPly2).At(i))
        lbl->SetBorderStyle(hold ? 1 : 0);
    const int w = gMarkerSizes.playerWidth;
    const int h = gMarkerSizes.playerHeight;
    if (PictureBox* pic = (team == 1 ? b->picPly1 : b->picPly2).At(i))
        pic->setMask(hold ? QRegion(0, 0, w, h, QRegion::Rectangle) : QRegion(0, 0, w, h, QRegion::Ellipse));
    PieceStateRec& s = (team == 1 ? gTeam1PieceState : gTeam2PieceState)[i];
    if (!hold) {
        // Released is -1, and a hold is tested with >= 0, because point 0 is a point that can be
        // held.
        s.holdPoint = -1;
        return;
    }
    const PlayerMotionRec& c = (team == 1 ? gTeam1Current : gTeam2Current)[i];
    s.holdPoint = gCurrentPoint;
    s.heldX = c.dt007;
    s.heldY = c.dt008;
    s.heldFacing = c.dt011;
}

// Option 0 releases the whole team, 1 holds it, and 2 asks gManualFlagHook for each player. With
// option 2 and no hook set, every player is released. Other options change nothing.
void ResetTeamRegions(int team, short option)
{
    const short size = team == 1 ? gTeam1Size : gTeam2Size;
    if (option < 0 || option > 2)
        return;
    for (short i = 1; i <= size; ++i) {
        bool hold = option == 1;
        if (option == 2)
            hold = gManualFlagHook && gManualFlagHook(team, i);
        TeamRegion(team, i, hold);
    }
}

// Draws the trail of one piece into the pitch picture: kind 0 is the ball, 1 and 2 are the teams.
// The range depends on the area: among the tactics the ball runs from 0 to gLastPoint and a player
// from gStartPoint to gEndPoint, elsewhere both run from gStartPoint to gLastKeyPoint. Tactics
// need operation level 1 or more, the other areas 2 or more.
void DrawTrailOf(int kind, short player)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->Picture1)
        return;
    short from = 0;
    short to = 0;
    if (TacticsArea()) {
        if (gOperationLevel <= 0)
            return;
        from = kind == 0 ? 0 : gStartPoint;
        to = kind == 0 ? gLastPoint : gEndPoint;
    } else {
        if (gOperationLevel <= 1)
            return;
        from = gStartPoint;
        to = gLastKeyPoint;
    }
    PictureCanvas& c = b->Picture1->Canvas();
    if (kind == 0)
        DrawBallTrail(c, from, to);
    else if (kind == 1)
        DrawTeam1Trails(c, player, from, to);
    else
        DrawTeam2Trails(c, player, from, to);
    b->Picture1->update();
}

// The key point whose curve the panel edits: the shown point when it is a
// key point, else its governing key point, which also becomes gEditFrame.
void SetCurveKeyPoint()
{
    const short p = ClampPoint(gCurrentPoint);
    if (gTimePoints[p].dt002 != 0) {
        gSelectedPiece.keyPoint = p;
    } else {
        gSelectedPiece.keyPoint = GoverningKeyPoint(p);
        gEditFrame = gSelectedPiece.keyPoint;
    }
}

// A nonzero dt002 marks a key point. The point is clamped first, so a current point outside the
// table cannot index past it.
bool OnKeyPoint() { return gTimePoints[ClampPoint(gCurrentPoint)].dt002 != 0; }

// Handles a press on a player of either team. The left button holds or releases with Shift, draws
// the trail with Ctrl and otherwise arms a drag. The right button opens the angle picker, with
// Shift the position panel and with Ctrl the curve panel. The shift code is compared as a whole,
// so Shift and Ctrl together (3) arm a drag on the left button and do nothing on the right.
void SelectPlayer(int team, short index, short button, short shift, float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b || index < 1 || index > (team == 1 ? gTeam1Size : gTeam2Size))
        return;
    // Any press on a player ends an angle edit begun on another one; only the plain right button
    // below starts a new one.
    gAngleEditPlayer1 = 0;
    gAngleEditPlayer2 = 0;
    if (team == 1) {
        gSelectedPiece.team1Player = index;
        gSelectedPiece.kind = 1;
        gLastPressedTeam = 1;
        GetTeam1PlayerInfo();
    } else {
        gSelectedPiece.team2Player = index;
        gSelectedPiece.kind = 2;
        gLastPressedTeam = 2;
        GetTeam2PlayerInfo();
    }
    if (b->picPlayerAngle)
        b->picPlayerAngle->hide();
    PointXY& centre = team == 1 ? gSelectedPiece.team1Centre : gSelectedPiece.team2Centre;
    // The place inside the marker where it was gripped. PieceDragMove measures the mouse against
    // it.
    gFrameDrag.gripX = x;
    gFrameDrag.gripY = y;
    if (QWidget* w = PlayerControl(*b, team, index)) {
        // A control at x 100 with half width 12 has its centre at 112. The panels and the picker
        // below are placed from this centre.
        centre = PointXY{w->x() + HalfWidth(), w->y() + HalfHeight()};
        w->raise();
    }

    if (button == 1) {
        if (shift == 1) {
            const bool held = (team == 1 ? gTeam1PieceState : gTeam2PieceState)[index].holdPoint >= 0;
            TeamRegion(team, index, !held);
        } else if (shift == 2) {
            DrawTrailOf(team, index);
        } else {
            // 10 is the value the move and release handlers wait for; after any other press they
            // leave the piece alone.
            gPieceDragArmed = 10;
        }
        return;
    }
    if (button != 2)
        return;
    if (shift == 0) {
        // The angle can be set only in the styles that show which way a player faces; the others
        // get a message.
        if (gMarkerStyle != kStyleImage && gMarkerStyle != kStyleDotNumber && gMarkerStyle != kStyleDotShort) {
            MsgBox(QStringLiteral("顔の方向が無いので角度設定はできません！！"));
            return;
        }
        if (gMarkerStyle == kStyleImage) {
            if (b->Image1) {
                b->Image1->SetPicture(&(team == 1 ? b->imgPly1 : b->imgPly2)[index]->Picture());
                b->Image1->show();
            }
        } else {
            (team == 1 ? b->picPly1 : b->picPly2)[index]->raise();
            if (b->Image1)
                b->Image1->hide();
        }
        if (b->picPlayerAngle) {
            // The picker is centred on the player: centre 200 and picker width 80 put its left
            // edge at 160.
            b->picPlayerAngle->move(Round(centre.x - b->picPlayerAngle->width() / 2.0f),
                                    Round(centre.y - b->picPlayerAngle->height() / 2.0f));
            b->picPlayerAngle->show();
            b->picPlayerAngle->raise();
        }
        (team == 1 ? gAngleEditPlayer1 : gAngleEditPlayer2) = index;
        return;
    }
    if (shift == 1) {
        if (gPitchView.gPitchOrientation == 1) {
            MsgBox(team == 1 ? QStringLiteral("正確な位置と角度の設定は横ピッチで行ってください。")
                             : QStringLiteral("正確な位置と角度設定は横ピッチで行ってください。"));
            return;
        }
        // Exact positions are entered at key points only. Between two of them the user is asked to
        // move to the governing one first.
        if (!OnKeyPoint()) {
            const QString question =
                team == 1 ? QStringLiteral("位置データを入力するために、\r\n設定ポイントへ移動して、\r\nデータを設定をしますか？")
                          : QStringLiteral("位置データを入力するために設定ポイントへ移動しますか？");
            if (MsgBox(question, MsgButtons::YesNo) != MsgResult::Yes)
                return;
            MoveToGoverningKeyPoint();
            // For team 2 the question offers only the move, as it does for the ball, so the panel
            // opens with a further click there. Team 1's question includes entering the data, so
            // it goes on.
            if (team == 2)
                return;
            // The centre was taken before the move to another point, so it is read again from the
            // player's new screen position.
            centre = PointXY{gTeam1ScreenPos[index].dt007, gTeam1ScreenPos[index].dt008};
        }
        gPanelPiece = PanelPiece{static_cast<short>(team), index};
        ShowPositionPanel(centre.x, centre.y);
        return;
    }
    if (shift == 2 && TacticsArea()) {
        // The key point is settled before the panel opens, since the curve belongs to a key point
        // and the shown point may lie between two.
        SetCurveKeyPoint();
        gPanelPiece = PanelPiece{static_cast<short>(team), index};
        ShowCurvePanel(centre.x, centre.y);
    }
}

// Moves the selected player's control and brings the stored positions after it. It does nothing
// without a valid selection or a control in the current style.
void DragPlayer(BoardForm& b, int team, float dx, float dy)
{
    const short i = team == 1 ? gSelectedPiece.team1Player : gSelectedPiece.team2Player;
    if (i < 1 || i > kPlayerBound)
        return;
    QWidget* w = PlayerControl(b, team, i);
    if (!w)
        return;
    w->move(Round(w->x() + dx), Round(w->y() + dy));
    PointXY& centre = team == 1 ? gSelectedPiece.team1Centre : gSelectedPiece.team2Centre;
    // Read back from the control after rounding, so the stored position is the one shown and
    // rounding errors do not add up during a long drag.
    centre = PointXY{w->x() + HalfWidth(), w->y() + HalfHeight()};
    PlayerMotionRec& screen = (team == 1 ? gTeam1ScreenPos : gTeam2ScreenPos)[i];
    // Stored before CentreToMetres, which may replace the centre with the pitch pixel when the
    // photo mapping is in use. The screen position must stay the pixel of the control.
    screen.dt007 = centre.x;
    screen.dt008 = centre.y;
    PlayerMotionRec& current = (team == 1 ? gTeam1Current : gTeam2Current)[i];
    CentreToMetres(centre, current.dt007, current.dt008);
    // The team's extent depends on where its players stand, so it is renewed at each step of the
    // drag.
    if (team == 1)
        CompactExtentTeam1(gDisplayThreshold1);
    else
        CompactExtentTeam2();
}

}  // namespace

// Buttons outside these three give 0, which the select functions ignore after making the
// selection.
short ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The codes add up, so Shift with Alt gives 5.
short ShiftCode(Qt::KeyboardModifiers modifiers)
{
    short s = 0;
    if (modifiers & Qt::ShiftModifier)
        s += 1;
    if (modifiers & Qt::ControlModifier)
        s += 2;
    if (modifiers & Qt::AltModifier)
        s += 4;
    return s;
}

// Prepares the scene times, the ball picture, the player markers and the angle picker of the
// board. gLastPoint has to be set before, since the scene length is divided by it.
void InitPieceControls()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // Written as a negated test so that a value that is not a number is replaced too, along with
    // zero and negative lengths.
    if (!(gSceneSeconds > 0))
        gSceneSeconds = 5.0;
    if (b->lblSceneLength)
        b->lblSceneLength->setText(FormatFixed(gSceneSeconds, QStringLiteral("###0.00")));
    // The time between two points: 5 seconds over 50 points give 0.1.
    gPointSeconds = gSceneSeconds / gLastPoint;
    gBallPieceState.holdPoint = -1;
    if (b->imgBall && gMarkerSizeClass >= 0 && gMarkerSizeClass <= 3) {
        // A null image leaves the ball's present picture in place.
        if (const QImage* ball = gIconStore.ImageListBall[static_cast<size_t>(gMarkerSizeClass)].Image(1))
            b->imgBall->SetPicture(ball);
    }
    LoadMarkerControls();
    if (b->picPlayerAngle) {
        PictureCanvas& c = b->picPlayerAngle->Canvas();
        // The pen colour is borrowed for the guide lines and put back below, so later drawing on
        // this canvas keeps its own colour. The four lines cross in the middle and mark eight
        // directions.
        const QColor oldFore = c.ForeColor;
        c.ForeColor = QApplication::palette().color(QPalette::WindowText);
        const float w = static_cast<float>(c.ScaleWidth());
        const float h = static_cast<float>(c.ScaleHeight());
        c.Line(0, h / 2, w, h / 2);
        c.Line(w / 2, 0, w / 2, h);
        c.Line(0, 0, w, h);
        c.Line(0, h, w, 0);
        c.ForeColor = oldFore;
        b->picPlayerAngle->update();
    }
}

// Hides the overlays and moves them far off the left edge, keeping their heights, so that one
// shown again before it is placed does not appear at its old spot. The defence and view lines are
// parked only among the tactics.
void ParkOverlays()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    auto parkShape = [](QWidget* w) {
        if (w) {
            w->hide();
            w->move(-5000, w->y());
        }
    };
    auto parkLine = [](LineControl* l) {
        if (l) {
            l->hide();
            l->SetEnds(-5000, l->Y1(), -5000, l->Y2());
        }
    };
    for (int i = 0; i <= 1; ++i)
        parkShape(b->shpCompact.At(i));
    if (TacticsArea()) {
        for (int i = 0; i <= 1; ++i) {
            parkLine(b->linDefense.At(i));
            parkLine(b->linView.At(i));
        }
    }
    for (int i = 0; i <= 4; ++i) {
        parkShape(b->shpSpace.At(i));
        parkShape(b->lblPos.At(i));
    }
    for (int i = 0; i <= 7; ++i)
        parkLine(b->linLink.At(i));
}

// The ball's counterpart of SelectPlayer, with the same button and shift codes. The plain right
// button opens the ball panel instead of an angle picker, as the ball has no facing.
void SelectBall(short button, short shift, float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->imgBall)
        return;
    b->imgBall->raise();
    gSelectedPiece.kind = 0;
    gFrameDrag.gripX = x;
    gFrameDrag.gripY = y;
    gSelectedPiece.ballCentre = PointXY{static_cast<float>(b->imgBall->x() + gMarkerSizes.halfBallWidth),
                                        static_cast<float>(b->imgBall->y() + gMarkerSizes.halfBallHeight)};
    const PointXY centre = gSelectedPiece.ballCentre;
    if (button == 1) {
        if (shift == 1) {
            if (gBallPieceState.holdPoint >= 0)
                BallRegionRound();
            else
                BallRegionSquare();
        } else if (shift == 2) {
            DrawTrailOf(0, 0);
        } else {
            // The ball panel would be in the way of the drag. PieceDragEnd places it again as long
            // as gBallPanelOpen is -1.
            if (TacticsArea() && gOperationLevel > 1 && b->fraBall)
                b->fraBall->hide();
            gPieceDragArmed = 10;
        }
        return;
    }
    if (button != 2)
        return;
    if (shift == 0) {
        if (TacticsArea() && gOperationLevel > 0) {
            // The colour options are matched to the ball before the panel comes up.
            SyncBallColorOption();
            if (b->fraBall)
                b->fraBall->raise();
            // -1 means open. PieceDragEnd tests it to bring the panel back beside the ball after a
            // drag.
            gBallPanelOpen = -1;
            PlaceBallPanel();
        }
    } else if (shift == 1) {
        if (gPitchView.gPitchOrientation == 1) {
            MsgBox(QStringLiteral("正確な位置設定は横ピッチで行ってください。"));
            return;
        }
        // At a key point the position panel opens at once. Elsewhere a yes only moves to the
        // governing key point, and the panel needs another click there.
        if (OnKeyPoint()) {
            gPanelPiece = PanelPiece{0, 0};
            ShowPositionPanel(centre.x, centre.y);
        } else if (MsgBox(QStringLiteral("位置データを入力するために設定ポイントへ移動しますか？"), MsgButtons::YesNo) ==
                   MsgResult::Yes) {
            MoveToGoverningKeyPoint();
        }
    } else if (shift == 2 && TacticsArea()) {
        SetCurveKeyPoint();
        gPanelPiece = PanelPiece{0, 0};
        ShowCurvePanel(centre.x, centre.y);
    }
}

void SelectTeam1Player(short index, short button, short shift, float x, float y)
{
    SelectPlayer(1, index, button, shift, x, y);
}

void SelectTeam2Player(short index, short button, short shift, float x, float y)
{
    SelectPlayer(2, index, button, shift, x, y);
}

// Makes the key point governing the current point the current, edited, marked and work point in
// one go, so that the editing panels and the key buttons act on the same point.
void MoveToGoverningKeyPoint()
{
    // The old marker gets its normal look back first, while gMarkedPoint still names it.
    PaintKeyMarkerByState(gMarkedPoint);
    gCurrentPoint = GoverningKeyPoint(gCurrentPoint);
    gEditFrame = gCurrentPoint;
    MarkCurrentKeyPosition(gCurrentPoint);
    gMarkedPoint = gCurrentPoint;
    // The marked point is the work point the key buttons act on.
    gKeyPosition = gCurrentPoint;
    if (gBoardForm)
        gBoardForm->WorkPointMoved(gCurrentPoint);
    KeyPositionChanged();
    // Last, because it shows the frame of the new current point.
    ShowCurrentFrame();
}

// One step of a drag, for the piece chosen at the press. The coordinates are relative to the
// marker: gripped at 5 with the mouse now at 9, a marker at 100 goes to 104, and the mouse is back
// over the grip. The offset is therefore taken anew from the grip each time and never summed.
void PieceDragMove(float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const float dx = x - gFrameDrag.gripX;
    const float dy = y - gFrameDrag.gripY;
    switch (gSelectedPiece.kind) {
    case 0:
        if (b->imgBall) {
            b->imgBall->move(Round(b->imgBall->x() + dx), Round(b->imgBall->y() + dy));
            PointXY& centre = gSelectedPiece.ballCentre;
            centre = PointXY{static_cast<float>(b->imgBall->x() + gMarkerSizes.halfBallWidth),
                             static_cast<float>(b->imgBall->y() + gMarkerSizes.halfBallHeight)};
            // As in DragPlayer, the screen position is taken before the photo mapping can change
            // the centre.
            gBallScreenPos.dt003 = centre.x;
            gBallScreenPos.dt004 = centre.y;
            CentreToMetres(centre, gBallCurrent.dt003, gBallCurrent.dt004);
        }
        break;
    case 1:
        DragPlayer(*b, 1, dx, dy);
        break;
    case 2:
        DragPlayer(*b, 2, dx, dy);
        break;
    // After CancelPieceSelection the kind is 9 and no piece moves.
    default:
        break;
    }
    RefreshFollowers();
}

// Finishes a drag: one more step to the release position, then the work that is too much for every
// mouse move or needed only once.
void PieceDragEnd(float x, float y)
{
    BoardForm* b = gBoardForm;
    PieceDragMove(x, y);
    // The triangles are not among the followers, so they catch up with the moved piece here, by a
    // redraw of the whole pitch.
    if ((gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1) && b && b->Picture1) {
        RedrawPitch(b->Picture1->Canvas());
        b->Picture1->update();
    }
    const short kind = gSelectedPiece.kind;
    if (kind == 0) {
        // A held piece stays held when dragged, but at its new place; without this the hold would
        // keep the position from before the drag. The point it was held at does not change.
        if (gBallPieceState.holdPoint >= 0) {
            gBallPieceState.heldX = gBallCurrent.dt003;
            gBallPieceState.heldY = gBallCurrent.dt004;
        }
        if (gBallPanelOpen == -1)
            PlaceBallPanel();
    } else if (kind == 1 || kind == 2) {
        const short i = kind == 1 ? gSelectedPiece.team1Player : gSelectedPiece.team2Player;
        if (i >= 0 && i <= kPlayerBound) {
            PieceStateRec& s = (kind == 1 ? gTeam1PieceState : gTeam2PieceState)[i];
            const PlayerMotionRec& c = (kind == 1 ? gTeam1Current : gTeam2Current)[i];
            if (s.holdPoint >= 0) {
                s.heldX = c.dt007;
                s.heldY = c.dt008;
                s.heldFacing = c.dt011;
            }
        }
    }
    // Also raises the ball above the other pieces again.
    EnablePieces();
}

// Brings everything attached to pieces up to date after a move. The shot lines, link lines and
// coach label depend on their flags, the defence and view lines on the area and marker style; the
// offside lines and compact areas are placed every time.
void RefreshFollowers()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (gOverlayFlags.gShotLinesOn == 1)
        PlaceShotLines(b->linShoot.At(0), b->linShoot.At(1));
    if (TacticsArea() && gMarkerStyle < 3) {
        FollowDefensePlayer();
        FollowViewPlayer();
    }
    if (gOverlayFlags.gLinkLinesOn == 1)
        FollowLinkLines();
    PlaceOffsideLines(b->linOffSide.At(0), b->linOffSide.At(1));
    DrawCompactAreas();
    if (TacticsArea() && gOperationLevel >= 2 && gOverlayFlags.gCoachWordsOn == 1 && b->lblCoach)
        ShowCoachLabel(b->lblCoach);
}

// Moves the ends of the link lines fastened to the selected piece, using the centre in
// gSelectedPiece, so the piece has to be moved first. Each line stores a kind and a player for
// both ends: with ends (1, 7) and (2, 4), dragging player 7 of team 1 moves the first end and
// leaves the second.
void FollowLinkLines()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const short kind = gSelectedPiece.kind;
    PointXY centre;
    short player = 0;
    switch (kind) {
    case 0: centre = gSelectedPiece.ballCentre; break;
    case 1: centre = gSelectedPiece.team1Centre; player = gSelectedPiece.team1Player; break;
    case 2: centre = gSelectedPiece.team2Centre; player = gSelectedPiece.team2Player; break;
    default: return;
    }
    // The player number counts only for the teams; for the ball the kind alone decides.
    auto attached = [&](short endKind, short endPlayer) {
        return endKind == kind && (kind == 0 || endPlayer == player);
    };
    for (int k = 0; k <= 7; ++k) {
        LineControl* line = b->linLink.At(k);
        if (!line)
            continue;
        const LinkLineRec& r = gLinkLines[k];
        if (attached(r.dt003, r.dt004))
            line->SetEnds(centre.x, centre.y, line->X2(), line->Y2());
        if (attached(r.dt005, r.dt006))
            line->SetEnds(line->X1(), line->Y1(), centre.x, centre.y);
    }
}

// Releases the ball: round outline and hold point -1. The held coordinates are left and have no
// meaning until the next hold.
void BallRegionRound()
{
    BoardForm* b = gBoardForm;
    if (b && b->imgBall) {
        b->imgBall->SetBorderStyle(0);
        b->imgBall->setMask(QRegion(0, 0, gMarkerSizes.ballWidth, gMarkerSizes.ballHeight, QRegion::Ellipse));
    }
    gBallPieceState.holdPoint = -1;
}

// Holds the ball at the current point. The square outline shows the hold, and the position in
// metres is stored even if the board has no ball control.
void BallRegionSquare()
{
    BoardForm* b = gBoardForm;
    if (b && b->imgBall)
        b->imgBall->setMask(QRegion(0, 0, gMarkerSizes.ballWidth, gMarkerSizes.ballHeight, QRegion::Rectangle));
    gBallPieceState.holdPoint = gCurrentPoint;
    gBallPieceState.heldX = gBallCurrent.dt003;
    gBallPieceState.heldY = gBallCurrent.dt004;
}

void Team1RegionSquare(short player) { TeamRegion(1, player, true); }
void Team1RegionRound(short player) { TeamRegion(1, player, false); }
void Team2RegionSquare(short player) { TeamRegion(2, player, true); }
void Team2RegionRound(short player) { TeamRegion(2, player, false); }
void AllTeam1RegionsSquare() { ResetTeamRegions(1, 1); }
void AllTeam1RegionsRound() { ResetTeamRegions(1, 0); }
void AllTeam2RegionsSquare() { ResetTeamRegions(2, 1); }
void AllTeam2RegionsRound() { ResetTeamRegions(2, 0); }
void ResetTeam1Regions(short option) { ResetTeamRegions(1, option); }
void ResetTeam2Regions(short option) { ResetTeamRegions(2, option); }

// Leaves no piece selected and ends any angle edit. The old kind is read before it is overwritten,
// since it tells which marker loses its border.
void CancelPieceSelection()
{
    BoardForm* b = gBoardForm;
    const short kind = gSelectedPiece.kind;
    // 9 matches no piece: PieceDragMove then moves none, and FollowLinkLines returns.
    gSelectedPiece.kind = 9;
    gAngleEditPlayer1 = 0;
    gAngleEditPlayer2 = 0;
    if (!b)
        return;
    if (b->picPlayerAngle)
        b->picPlayerAngle->hide();
    if (kind == 0) {
        if (b->imgBall)
            b->imgBall->SetBorderStyle(0);
    } else if (kind == 1 || kind == 2) {
        const short i = kind == 1 ? gSelectedPiece.team1Player : gSelectedPiece.team2Player;
        if (PieceImage* img = (kind == 1 ? b->imgPly1 : b->imgPly2).At(i))
            img->SetBorderStyle(0);
        if (PieceLabel* lbl = (kind == 1 ? b->lblPly1 : b->lblPly2).At(i))
            lbl->SetBorderStyle(0);
    }
}

// Lets the markers take the mouse again. All three controls of a player are enabled, so a change
// of style does not bring up a dead marker. Players beyond the team size are left as they are.
void EnablePieces()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (b->imgBall) {
        b->imgBall->setEnabled(true);
        b->imgBall->raise();
    }
    for (int t = 1; t <= 2; ++t) {
        const short size = t == 1 ? gTeam1Size : gTeam2Size;
        for (int i = 1; i <= size; ++i) {
            if (QWidget* w = (t == 1 ? b->imgPly1 : b->imgPly2).At(i))
                w->setEnabled(true);
            if (QWidget* w = (t == 1 ? b->picPly1 : b->picPly2).At(i))
                w->setEnabled(true);
            if (QWidget* w = (t == 1 ? b->lblPly1 : b->lblPly2).At(i))
                w->setEnabled(true);
        }
    }
    if (gOperationLevel > 1) {
        for (int i = 0; i <= 1; ++i) {
            // The compact areas go to the bottom so that they do not cover the markers and catch
            // their clicks.
            if (QWidget* s = b->shpCompact.At(i))
                s->lower();
        }
        for (int i = 0; i <= 4; ++i) {
            if (QWidget* l = b->lblPos.At(i))
                l->setEnabled(true);
        }
    }
    if (b->fraCursor)
        b->fraCursor->setEnabled(true);
}

// The reverse of EnablePieces for the enabled states; Qt sends no mouse events to a disabled
// control. The stacking order is not touched.
void DisablePieces()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (b->imgBall)
        b->imgBall->setEnabled(false);
    for (int t = 1; t <= 2; ++t) {
        const short size = t == 1 ? gTeam1Size : gTeam2Size;
        for (int i = 1; i <= size; ++i) {
            if (QWidget* w = (t == 1 ? b->imgPly1 : b->imgPly2).At(i))
                w->setEnabled(false);
            if (QWidget* w = (t == 1 ? b->picPly1 : b->picPly2).At(i))
                w->setEnabled(false);
            if (QWidget* w = (t == 1 ? b->lblPly1 : b->lblPly2).At(i))
                w->setEnabled(false);
        }
    }
    if (gOperationLevel > 1) {
        for (int i = 0; i <= 4; ++i) {
            if (QWidget* l = b->lblPos.At(i))
                l->setEnabled(false);
        }
    }
    if (b->fraCursor)
        b->fraCursor->setEnabled(false);
}

namespace {

// Works for each control type with MouseDown, MouseMove and MouseUp signals, so pictures, dots and
// labels behave alike. Team 0 stands for the ball, whose index is unused. The context ties the
// connections to the form's lifetime.
template <class Control>
void RouteMarker(QWidget* context, Control* c, int team, int index)
{
    if (!c)
        return;
    QObject::connect(c, &Control::MouseDown, context,
                     [team, index](Qt::MouseButton button, Qt::KeyboardModifiers mods, float x, float y) {
                         const short bc = ButtonCode(button);
                         const short sc = ShiftCode(mods);
                         if (team == 0)
                             SelectBall(bc, sc, x, y);
                         else if (team == 1)
                             SelectTeam1Player(static_cast<short>(index), bc, sc, x, y);
                         else
                             SelectTeam2Player(static_cast<short>(index), bc, sc, x, y);
                     });
    // Moves count only while a drag is armed, so a press that held a piece or drew a trail does
    // not shift it.
    QObject::connect(c, &Control::MouseMove, context, [](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
        if (gPieceDragArmed == 10)
            PieceDragMove(x, y);
    });
    QObject::connect(c, &Control::MouseUp, context, [](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
        if (gPieceDragArmed == 10) {
            // Disarmed at the release, so mouse moves after it no longer drag the piece.
            gPieceDragArmed = 0;
            PieceDragEnd(x, y);
        }
    });
}

}  // namespace

// Connects the player's controls of all styles. Call it once for each set of controls: connected
// twice, a Shift click would hold the player and release it again at once.
void ConnectPlayerMarker(BoardForm* board, int team, int index)
{
    if (!board || (team != 1 && team != 2))
        return;
    QWidget* ctx = board->Form();
    RouteMarker(ctx, (team == 1 ? board->imgPly1 : board->imgPly2).At(index), team, index);
    RouteMarker(ctx, (team == 1 ? board->picPly1 : board->picPly2).At(index), team, index);
    RouteMarker(ctx, (team == 1 ? board->lblPly1 : board->lblPly2).At(index), team, index);
}

// Marks the scene as changed when a drag really moved the marker. Qt runs direct connections in
// the order they were made, so the marker must be routed before it is watched: the press has to
// arm the drag before the flag is read here, and the release has to finish the move before the
// positions are compared. The watch object must outlive these connections, which hold its pointer.
template <class Marker>
void PieceMoveWatch::watch(BoardForm* board, Marker* marker)
{
    if (!marker)
        return;
    QObject::connect(marker, &Marker::MouseDown, board->Form(), [this, marker] {
        // (-1, -1) stands for no drag, so presses that open a panel or toggle a hold are not
        // compared at the release.
        m_dragFrom = gPieceDragArmed == 10 ? marker->pos() : QPoint(-1, -1);
    });
    QObject::connect(marker, &Marker::MouseUp, board->Form(), [this, marker] {
        // A click that leaves the marker where it was does not make the scene dirty.
        if (m_dragFrom != QPoint(-1, -1) && marker->pos() != m_dragFrom)
            gSceneDirty = 1;
        m_dragFrom = QPoint(-1, -1);
    });
}

void PieceMoveWatch::WatchBall(BoardForm* board)
{
    if (board)
        watch(board, board->imgBall);
}

void PieceMoveWatch::WatchPlayer(BoardForm* board, int team, int index)
{
    if (!board || (team != 1 && team != 2))
        return;
    watch(board, (team == 1 ? board->imgPly1 : board->imgPly2).At(index));
    watch(board, (team == 1 ? board->picPly1 : board->picPly2).At(index));
    watch(board, (team == 1 ? board->lblPly1 : board->lblPly2).At(index));
}

// Connects the ball and the controls of the angle picker and the position, curve and ball panels.
// Players are connected one by one through ConnectPlayerMarker. Controls the board lacks are
// skipped.
void ConnectPieceControls(BoardForm* board)
{
    if (!board)
        return;
    QWidget* ctx = board->Form();
    RouteMarker(ctx, board->imgBall, 0, 0);
    if (board->picPlayerAngle)
        QObject::connect(board->picPlayerAngle, &PictureBox::MouseUp, ctx,
                         [](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) { PickerMouseUp(x, y); });
    if (board->Image1)
        QObject::connect(board->Image1, &PieceImage::MouseUp, ctx,
                         [](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) { PickerImageMouseUp(x, y); });
    if (board->picPlayerAngle)
        board->picPlayerAngle->setToolTip(QStringLiteral("選手はクリックした方向に向きます。"));
    for (int k = 0; k <= 1; ++k) {
        if (QPushButton* btn = board->btnData.At(k))
            QObject::connect(btn, &QPushButton::clicked, ctx, [k] { ApplyPositionInput(static_cast<short>(k)); });
    }
    // The side options of the position panel: two choices each.
    for (auto* options : {&board->optLR, &board->optUpDown}) {
        if (options->Exists(0) && options->Exists(1)) {
            // A group of its own makes each pair exclusive by itself; otherwise radio buttons with
            // the same parent would switch each other off across the pairs. The form owns the
            // group.
            auto* group = new QButtonGroup(ctx);
            group->addButton((*options)[0]);
            group->addButton((*options)[1]);
        }
    }
    if (board->chkCurve)
        QObject::connect(board->chkCurve, &QCheckBox::toggled, ctx, [] {
            // While code sets the box to show the present state, gControlSetByCode is 1 and the
            // curve must not be changed by it.
            if (gControlSetByCode != 1)
                SetCurveMode();
        });
    for (int k = 0; k <= 1; ++k) {
        if (QPushButton* btn = board->btnCurve.At(k))
            QObject::connect(btn, &QPushButton::clicked, ctx, [board, k] {
                if (board->fraCurve)
                    board->fraCurve->hide();
                SetCurvePoint(static_cast<short>(k));
            });
    }
    for (int k = 0; k <= 5; ++k) {
        if (QRadioButton* o = board->optBall.At(k))
            QObject::connect(o, &QRadioButton::toggled, ctx, [k](bool on) {
                // A new choice toggles two buttons, the old one off and the new one on. Only the
                // one going on sets the colour, and not when code made the choice.
                if (on && gControlSetByCode != 1)
                    SetBallColor(static_cast<short>(k));
            });
    }
}

}  // namespace kv
