/*
 * Runs the small panels opened from a piece marker: the facing compass, the position entry panel,
 * the curve panel and the ball-colour panel. The position and curve panels work on the piece named
 * by gPanelPiece and read its record of current metres. The position panel stores what it
 * displayed in gPositionPanelShown when it opens, and applying the input compares against that, so
 * showing must come before applying. A release on the compass sets gPickerAngle, which is then
 * written to the player armed in gAngleEditPlayer1 or gAngleEditPlayer2.
 */
#include "board/ui/PiecePanels.h"

#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "board/ui/BoardForm.h"
#include "board/ui/Overlays.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "scene/FrameNotes.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/TextHelpers.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

namespace {

const QString kNotNumeric = QStringLiteral("データを数値で入力してください。");

int Round(float v) { return RoundToInt(v); }

void Check(const ControlArray<QRadioButton>& options, int i)
{
    if (QRadioButton* o = options.At(i))
        o->setChecked(true);
}

// A missing option counts as not checked, so the position input then reads as right or up.
bool Checked(const ControlArray<QRadioButton>& options, int i)
{
    QRadioButton* o = options.At(i);
    return o && o->isChecked();
}

QString TextOf(QLineEdit* box) { return box ? box->text() : QString(); }

// Top-left of a panel of the board beside the piece at pitch pixel (cx, cy):
// to the right of it on the left half (leftSide), else to its left; below it
// on the upper half, above it on the lower half (lowerSide). The pitch
// picture's place in the board is added, so a scrolled picture keeps the
// panel at the piece.
QPoint PanelPlace(const QFrame* panel, float cx, float cy, bool leftSide, bool lowerSide)
{
    // The result is the panel's top-left corner. With the picture origin at (0, 0), a 200 by 100
    // panel and a piece at (500, 400) on the right lower half, it is (300, 300).
    const BoardForm* b = gBoardForm;
    const QPoint origin = b ? b->PictureOrigin(b->Picture1) : QPoint();
    const float x = origin.x() + cx;
    const float y = origin.y() + cy;
    return QPoint(Round(leftSide ? x : x - panel->width()), Round(lowerSide ? y - panel->height() : y));
}

// The record the panels edit: x, y of the ball or of a player.
bool PanelMetres(float& x, float& y)
{
    // The player index is not checked here, so callers test PanelPlayerValid first. Another kind
    // returns false and leaves x and y as they were.
    switch (gPanelPiece.kind) {
    case 0: x = gBallCurrent.dt003; y = gBallCurrent.dt004; return true;
    case 1: x = gTeam1Current[gPanelPiece.player].dt007; y = gTeam1Current[gPanelPiece.player].dt008; return true;
    case 2: x = gTeam2Current[gPanelPiece.player].dt007; y = gTeam2Current[gPanelPiece.player].dt008; return true;
    default: return false;
    }
}

// The ball needs no player number. Kinds 1 and 2 need one from 0 to kPlayerBound, since it indexes
// the team arrays directly, and other kinds are refused.
bool PanelPlayerValid()
{
    return gPanelPiece.kind == 0 ||
           ((gPanelPiece.kind == 1 || gPanelPiece.kind == 2) && gPanelPiece.player >= 0 &&
            gPanelPiece.player <= kPlayerBound);
}

// Gives one player a new facing. The current record keeps the picked angle gPickerAngle, while a,
// the same angle converted for the screen, goes to the marker drawing and the screen record; n is
// the image number for a.
void ApplyPickedFacing(int team, short p, float a, short n)
{
    BoardForm* b = gBoardForm;
    if (p < 1 || p > kPlayerBound)
        return;
    (team == 1 ? gTeam1Current : gTeam2Current)[p].dt011 = RoundToShort(gPickerAngle);
    (team == 1 ? gTeam1ImageNo : gTeam2ImageNo)[p] = n;
    if (b) {
        if (gMarkerStyle == kStyleImage) {
            team == 1 ? SetTeam1Picture(p) : SetTeam2Picture(p);
        } else if (gMarkerStyle == kStyleDotNumber || gMarkerStyle == kStyleDotShort) {
            team == 1 ? DrawTeam1Marker(p, a) : DrawTeam2Marker(p, a);
            if (PictureBox* pic = (team == 1 ? b->picPly1 : b->picPly2).At(p))
                pic->update();
        }
    }
    PlayerMotionRec& screen = (team == 1 ? gTeam1ScreenPos : gTeam2ScreenPos)[p];
    // The line players as the scene's link entries hold them now.
    gDefenseLineTeam = gLinkLines[kLinkDefenseEntry].dt003;
    gDefenseLinePlayer = gLinkLines[kLinkDefenseEntry].dt004;
    gViewLineTeam = gLinkLines[kLinkViewEntry].dt003;
    gViewLinePlayer = gLinkLines[kLinkViewEntry].dt004;
    // The screen record takes the new angle before the lines are placed, and only when this player
    // is the one the line belongs to. The view line below follows the same rule.
    if (gOverlayFlags.gDefenseLineOn == 1 && gDefenseLineTeam == team && gDefenseLinePlayer == p) {
        screen.dt011 = static_cast<short>(a);
        PlaceDefenseLines();
    }
    if (gOverlayFlags.gViewLineOn == 1 && gViewLineTeam == team && gViewLinePlayer == p) {
        screen.dt011 = static_cast<short>(a);
        PlaceViewLines();
    }
}

}  // namespace

void PickerMouseUp(float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->picPlayerAngle)
        return;
    const float dx = x - b->picPlayerAngle->width() / 2.0f;
    // Screen y grows downwards, so dy is taken the other way round to make up positive. In a 100
    // by 100 control, a release at (75, 25) gives dx 25 and dy 25.
    const float dy = b->picPlayerAngle->height() / 2.0f - y;
    gPickerAngle = VectorAngle(dx, dy);
    b->picPlayerAngle->hide();
    SetFacingFromPicker();
}

void PickerImageMouseUp(float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->Image1)
        return;
    // The position is relative to Image1 here, so the centre comes from that image's size and not
    // from the surrounding picture box.
    const float dx = x - b->Image1->width() / 2.0f;
    const float dy = b->Image1->height() / 2.0f - y;
    gPickerAngle = VectorAngle(dx, dy);
    if (b->picPlayerAngle)
        b->picPlayerAngle->hide();
    SetFacingFromPicker();
}

void SetFacingFromPicker()
{
    const float a = FacingToScreen(gPickerAngle);
    const short n = FacingImageNo(a);
    if (gAngleEditPlayer1 > 0)
        ApplyPickedFacing(1, gAngleEditPlayer1, a, n);
    if (gAngleEditPlayer2 > 0)
        ApplyPickedFacing(2, gAngleEditPlayer2, a, n);
    // Clearing both numbers ends the edit: a later call changes no player until one is armed
    // again.
    gAngleEditPlayer1 = 0;
    gAngleEditPlayer2 = 0;
}

void ShowPositionPanel(float cx, float cy)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->FraPosData || !PanelPlayerValid())
        return;
    float x = 0, y = 0;
    PanelMetres(x, y);
    QString team, name, angle;
    if (gPanelPiece.kind == 1 || gPanelPiece.kind == 2) {
        const bool one = gPanelPiece.kind == 1;
        team = one ? QStringLiteral("チーム１") : QStringLiteral("チーム２");
        name = Trim((one ? gTeam1Header : gTeam2Header)[gPanelPiece.player].dt006);
        angle = QString::number((one ? gTeam1Current : gTeam2Current)[gPanelPiece.player].dt011);
    } else {
        team = QStringLiteral("ボール");
    }
    if (b->lblTeam)
        b->lblTeam->setText(team);
    if (b->lblPlayer)
        b->lblPlayer->setText(name);
    if (b->txtAngle)
        b->txtAngle->setText(angle);

    PositionPanelShown& shown = gPositionPanelShown;
    QFrame* f = b->FraPosData;
    // PanelDistanceText also fills shown.left and, below, shown.down, which the option buttons and
    // the panel's placement then use.
    shown.xText = PanelDistanceText(x, shown.left);
    Check(b->optLR, shown.left ? 0 : 1);
    shown.yText = PanelDistanceText(y, shown.down);
    Check(b->optUpDown, shown.down ? 1 : 0);
    if (b->txtXpos)
        b->txtXpos->setText(shown.xText);
    if (b->txtYpos)
        b->txtYpos->setText(shown.yText);
    shown.angleText = angle;
    f->move(PanelPlace(f, cx, cy, shown.left, shown.down));
    f->show();
    f->raise();
}

// Button 1 closes the panel without storing anything, button 0 applies the input, and other values
// do nothing.
void ApplyPositionInput(short button)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->FraPosData)
        return;
    if (button == 1) {
        b->FraPosData->hide();
        return;
    }
    if (button != 0 || !PanelPlayerValid())
        return;
    const bool player = gPanelPiece.kind == 1 || gPanelPiece.kind == 2;
    const QString xText = TextOf(b->txtXpos);
    const QString yText = TextOf(b->txtYpos);
    const QString angleText = TextOf(b->txtAngle);
    // The angle is tested for players only. A refused value returns before anything is stored and
    // leaves the panel open.
    if (NotNumericWarn(xText) || NotNumericWarn(yText) || (player && NotNumericWarn(angleText)))
        return;
    const PositionPanelShown& shown = gPositionPanelShown;
    const bool left = Checked(b->optLR, 0);
    const bool down = Checked(b->optUpDown, 1);
    // A coordinate counts as changed when its text or its side option differs. Unchanged ones are
    // neither parsed nor written, so the record keeps its exact metres instead of the value read
    // back from the displayed text.
    const bool xChanged = xText != shown.xText || left != shown.left;
    const bool yChanged = yText != shown.yText || down != shown.down;
    const bool angleChanged = player && angleText != shown.angleText;
    float x = 0, y = 0;
    short facing = 0;
    // Every changed field is parsed before the first one is stored, so one bad entry cannot leave
    // the piece half updated.
    if ((xChanged && !ParseTypedDistance(xText, x)) || (yChanged && !ParseTypedDistance(yText, y)) ||
        (angleChanged && !ParseTypedFacing(angleText, facing))) {
        MsgBox(kNotNumeric);
        return;
    }
    // The side option carries the sign: 12 typed with left checked is stored as -12. Down does the
    // same for y.
    if (left)
        x = -x;
    if (down)
        y = -y;
    if (player) {
        PlayerMotionRec& c = (gPanelPiece.kind == 1 ? gTeam1Current : gTeam2Current)[gPanelPiece.player];
        if (xChanged)
            c.dt007 = x;
        if (yChanged)
            c.dt008 = y;
        if (angleChanged)
            c.dt011 = facing;
    } else {
        if (xChanged)
            gBallCurrent.dt003 = x;
        if (yChanged)
            gBallCurrent.dt004 = y;
    }
    // Screen positions are worked out again from the new metres before the edited piece's picture
    // is set.
    CalcScreenPositions();
    if (gPanelPiece.kind == 0)
        SetBallPicture();
    else if (gPanelPiece.kind == 1)
        SetPlayer1Picture(gPanelPiece.player);
    else
        SetPlayer2Picture(gPanelPiece.player);
    b->FraPosData->hide();
}

void ShowCurvePanel(float cx, float cy)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->fraCurve || !PanelPlayerValid())
        return;
    float x = 0, y = 0;
    PanelMetres(x, y);
    // The side is judged on the rounded metres, so a piece at -0.4 rounds to 0 and is treated as
    // being on the right half.
    const long long X = RoundHalfEven(x);
    const long long Y = RoundHalfEven(y);
    short curve = 0, curveSet = 0;
    if (gPanelPiece.kind == 0) {
        curve = gBallCurrent.dt006;
        curveSet = gBallCurrent.dt014;
    } else {
        const PlayerMotionRec& c = (gPanelPiece.kind == 1 ? gTeam1Current : gTeam2Current)[gPanelPiece.player];
        curve = c.dt010;
        curveSet = c.dt014;
    }
    const bool on = curve == 1;
    if (b->chkCurve)
        b->chkCurve->setChecked(on);  // its handler applies the same states
    // setChecked signals no change when the box already has that state, so the mode and the
    // buttons are set here as well.
    gCurveEditMode = on ? 1 : 0;
    // With the curve off this button is enabled; with it on, only once dt014 is 1. The other
    // button is enabled only while the curve is on.
    if (QPushButton* finish = b->btnCurve.At(0))
        finish->setEnabled(on ? curveSet == 1 : true);
    if (QPushButton* path = b->btnCurve.At(1))
        path->setEnabled(on);
    QFrame* f = b->fraCurve;
    f->move(PanelPlace(f, cx, cy, X < 0, Y < 0));
    f->show();
    f->raise();
}

void PlaceBallPanel()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->fraBall || !b->imgBall)
        return;
    QFrame* f = b->fraBall;
    f->hide();
    const PitchView& v = gPitchView;
    const int ballLeft = b->imgBall->x();
    const int ballTop = b->imgBall->y();
    const int left = ballLeft < v.gOriginX ? ballLeft + b->imgBall->width() : ballLeft - f->width();
    // g is the share of the panel's height that lies above the ball's top. For a panel 200 high
    // that is 100 pixels normally; with orientation 0 it is 20 for a ball above the origin and 180
    // otherwise, so the panel extends mostly towards the middle.
    float g = 0.5f;
    if (v.gPitchOrientation == 0)
        g = ballTop < v.gOriginY ? 0.1f : 0.9f;
    const int pictureTop = b->PictureOrigin(b->Picture1).y();
    f->move(left, Round(pictureTop + ballTop - g * f->height()));
    f->show();
    f->raise();
}

void SyncBallColorOption()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // Option indexes start at 0 and are one below the image number. The colour comes from the
    // ball's frame at the current point, clamped to a valid index.
    const int k = BallImageNo(Trim(gBallFrames[ClampPoint(gCurrentPoint)].dt022)) - 1;
    if (QRadioButton* o = b->optBall.At(k))
        o->setChecked(true);
}

void CloseBallPanel()
{
    // The flag is cleared even when there is no board or panel to hide.
    gBallPanelOpen = 0;
    BoardForm* b = gBoardForm;
    if (b && b->fraBall) {
        b->fraBall->hide();
        b->fraBall->move(-2000, b->fraBall->y());
    }
}

}  // namespace kv
