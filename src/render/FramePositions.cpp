/*
 * Turns the current point and a fraction towards the next into pixel positions for players, ball
 * and link lines. FramePlayerPos writes the screen records and folds each position into the team's
 * extent tracker, but does not reset that tracker; CompactExtentReset has to run first or extents
 * of earlier frames remain. FrameLinkLinePos then reads the player ends back from those records.
 * PictureZoomCopy stands apart and works on whole pictures.
 */
#include "render/FramePositions.h"

#include "platform/Text.h"
#include "render/FrameTeams.h"
#include "render/PictureCanvas.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"

#include <QPainter>

#include <algorithm>

namespace kv {

namespace {

// Folds v into the two smallest values. Until the axis has two values the
// reset values take no part in the comparisons, so that positions beyond the
// reset values (pictures wider than 2000 pixels) are kept as well.
void foldSmallest(float v, int count, float& smallest, float& second)
{
    // With the reset values 2100 and 2000, a first value 300 leaves 300 and 2100, so the second is
    // still a reset value. Then 500 gives 300 and 500, and 200 gives 200 and 300. Another 200
    // gives 200 and 200, as duplicates count separately.
    if (count < 2 || second > v) {
        second = v;
        if (count < 1 || v < smallest) {
            // The old smallest must move to second place before it is overwritten.
            second = smallest;
            smallest = v;
        }
    }
}

void foldLargest(float v, int count, float& largest, float& second)
{
    // The mirror of foldSmallest: after one value the second largest holds the reset value 1,
    // which is why readers need the count.
    if (count < 2 || second < v) {
        second = v;
        if (count < 1 || v > largest) {
            second = largest;
            largest = v;
        }
    }
}

void ballMetres(double f, float& x, float& y)
{
    if (gBallPieceState.holdPoint >= 0) {
        x = gBallPieceState.heldX;
        y = gBallPieceState.heldY;
        return;
    }
    const int c = gCurrentPoint;
    // At the last point both records are the same one, so the ball stays there and no record past
    // the end is read.
    const int n = std::min<int>(c + 1, gLastPoint);
    const BallFrameRec& a = gBallFrames[c];
    const BallFrameRec& b = gBallFrames[n];
    // A plain weighted mean: from 10 to 20 at f = 0.25 the result is 12.5.
    x = float(f * b.dt003 + (1.0 - f) * a.dt003);
    y = float(f * b.dt004 + (1.0 - f) * a.dt004);
}

}  // namespace

void CompactExtentReset(int team)
{
    gTeamExtents[team == 1 ? 1 : 2] = TeamExtent{};
}

void CompactExtentResetBoth()
{
    CompactExtentReset(1);
    CompactExtentReset(2);
}

void CompactExtentAdd(int team, float x, float y)
{
    TeamExtent& e = gTeamExtents[team == 1 ? 1 : 2];
    const PitchView& v = gPitchView;
    if (v.gPitchLeft <= x && x <= v.gPitchRight) {
        foldSmallest(x, e.countX, e.minX, e.secondMinX);
        foldLargest(x, e.countX, e.maxX, e.secondMaxX);
        // Raised after both folds, since they decide by the number of values taken in before this
        // one.
        ++e.countX;
    }
    if (v.gPitchTop <= y && y <= v.gPitchBottom) {
        foldSmallest(y, e.countY, e.minY, e.secondMinY);
        foldLargest(y, e.countY, e.maxY, e.secondMaxY);
        ++e.countY;
    }
}

void CompactExtentTeam1(short displayThreshold1)
{
    // The reset precedes the show test, so a hidden team ends with zero counts and not with old
    // extents.
    CompactExtentReset(1);
    if (gShowTeam1 == 0)
        return;
    for (int i = 1; i <= gTeam1Size; ++i) {
        if (gTeam1Header[i].dt018 > displayThreshold1)
            CompactExtentAdd(1, gTeam1ScreenPos[i].dt007, gTeam1ScreenPos[i].dt008);
    }
}

void CompactExtentTeam2()
{
    CompactExtentReset(2);
    for (int i = 1; i <= gTeam2Size; ++i) {
        if (gTeam2Header[i].dt018 > 0)
            CompactExtentAdd(2, gTeam2ScreenPos[i].dt007, gTeam2ScreenPos[i].dt008);
    }
}

void FramePlayerPos(int team, double f)
{
    const FrameTeam t = FrameTeamOf(team);
    if (t.show == 0)
        return;
    const int c = gCurrentPoint;
    // At f = 0 or at the end point the next record is not needed, and point c + 1 is not read.
    const bool between = f != 0.0 && c != gEndPoint;
    for (int i = 1; i <= t.size; ++i) {
        // A skipped player's screen record keeps whatever it held before.
        if (t.header[i].dt018 <= 0)
            continue;
        float x, y, facing;
        const PieceStateRec& held = t.state[i];
        if (held.holdPoint >= 0) {
            x = held.heldX;
            y = held.heldY;
            facing = held.heldFacing;
        } else {
            const PlayerMotionRec& a = t.motion(i, c);
            if (between) {
                const PlayerMotionRec& b = t.motion(i, c + 1);
                x = float(f * b.dt007 + (1.0 - f) * a.dt007);
                y = float(f * b.dt008 + (1.0 - f) * a.dt008);
            } else {
                x = a.dt007;
                y = a.dt008;
            }
            // The facing is not blended: it holds until the current point changes, so no mean
            // across the step from 359 to 0 degrees arises.
            facing = a.dt011;
        }
        float px, py;
        PitchToPixelPlain(x, y, px, py);
        PitchPixelToPhoto(px, py);
        // The tracker compares against the pitch edges in pixels, so it gets the position after
        // both conversions.
        CompactExtentAdd(team, px, py);
        // The drawn facing is the screen angle of the still board, in whole
        // degrees 0..359.
        float a = FacingToScreen(facing);
        short whole = RoundToShort(a);
        // An angle such as 359.7 rounds to 360 and is stored as 0.
        if (whole >= 360)
            whole = short(whole - 360);
        PlayerMotionRec& s = t.screen[i];
        s.dt007 = px;
        s.dt008 = py;
        s.dt011 = whole;
    }
}

void FramePlayer1Pos(double f) { FramePlayerPos(1, f); }
void FramePlayer2Pos(double f) { FramePlayerPos(2, f); }

void FrameBallPixel(double f, float& px, float& py)
{
    float x, y;
    ballMetres(f, x, y);
    PitchToPixel(x, y, px, py);
}

void FrameLinkLinePos(int i, double f, float& x1, float& y1, float& x2, float& y2)
{
    const LinkLineRec& link = gLinkLines[i];
    // The ball end is computed here for f while player ends are already placed, so f must be the
    // one the player positions were made with, or the ends belong to different moments.
    auto end = [f](short kind, short player, float& x, float& y) {
        switch (kind) {
        case 0:
            FrameBallPixel(f, x, y);
            break;
        case 1:
            x = gTeam1ScreenPos[player].dt007;
            y = gTeam1ScreenPos[player].dt008;
            break;
        case 2:
            x = gTeam2ScreenPos[player].dt007;
            y = gTeam2ScreenPos[player].dt008;
            break;
        default:
            break;
        }
    };
    end(link.dt003, link.dt004, x1, y1);
    end(link.dt005, link.dt006, x2, y2);
}

void PictureZoomCopy(PictureCanvas& target, const PictureCanvas& source, int x, int y, double zoom)
{
    PictureZoomCopy(target, source, x, y, zoom, gPitchColors.gPitchOliveColor);
}

void PictureZoomCopy(PictureCanvas& target, const PictureCanvas& source, int x, int y, double zoom, const QColor& back)
{
    ErrEnter(QStringLiteral("0080-"));
    Guarded(QStringLiteral("m0410-"), [&] {
        const int w = target.ScaleWidth();
        const int h = target.ScaleHeight();
        // The result is composed in a separate image and reaches the target in one last step, so a
        // failure before that leaves the target untouched.
        QImage frame(w, h, QImage::Format_ARGB32_Premultiplied);
        frame.fill(back);
        const int sw = source.ScaleWidth();
        const int sh = source.ScaleHeight();
        const int dw = RoundToInt(sw * zoom);
        const int dh = RoundToInt(sh * zoom);
        {
            // The block ends this painter before the frame is read as an image below.
            QPainter p(&frame);
            p.drawImage(QRect(x, y, dw, dh), source.Image(), QRect(0, 0, sw, sh));
        }
        QPainter t(&target.Image());
        // Pixels are replaced, not blended, so nothing of the old target shows through a
        // translucent background.
        t.setCompositionMode(QPainter::CompositionMode_Source);
        t.drawImage(0, 0, frame);
        // Ended before the callback, which may want to use the image itself.
        t.end();
        if (target.Changed)
            target.Changed();
    });
}

}  // namespace kv
