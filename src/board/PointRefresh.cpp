/*
 * Takes the pieces of the shown point from the stored records to the screen in two steps: the load
 * functions fill the current records, then CalcScreenPositions turns those into pixels and drawn
 * facings. The load therefore has to come first after a change of point.
 */
#include "board/PointRefresh.h"

#include "board/BoardState.h"
#include "board/FreeSpaces.h"
#include "render/FramePositions.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

namespace kv {

void LoadCurrentPieces()
{
    // A holdPoint of -1 marks a free piece; any other value keeps the current record as it is when
    // the point changes.
    if (gBallPieceState.holdPoint == -1)
        gBallCurrent = gBallFrames[gCurrentPoint];
    for (int i = 1; i <= gTeam1Size; ++i) {
        if (gTeam1PieceState[i].holdPoint == -1)
            gTeam1Current[i] = gTeam1Motion(i, gCurrentPoint);
    }
    for (int i = 1; i <= gTeam2Size; ++i) {
        if (gTeam2PieceState[i].holdPoint == -1)
            gTeam2Current[i] = gTeam2Motion(i, gCurrentPoint);
    }
}

void LoadFramePieces()
{
    LoadCurrentPieces();
    LoadCurrentSpaces(gCurrentPoint);
}

namespace {

void TeamScreenPositions(int team, short size, SceneArray<PlayerHeaderRec>& header,
                         SceneArray<PlayerMotionRec>& current, SceneArray<PlayerMotionRec>& screen)
{
    // Emptied first, so the extent covers this pass alone and not earlier positions.
    CompactExtentReset(team);
    for (int i = 1; i <= size; ++i) {
        float px = 0, py = 0;
        PitchToPixelPlain(current[i].dt007, current[i].dt008, px, py);
        // The half turn is added before the sign is applied, and orientation 1 takes off 90
        // afterwards. With gHalfTurn 1, sign 1 and orientation 1, a facing of 90 becomes 270 and
        // then 180.
        float angle = static_cast<float>((current[i].dt011 + 180 * gPitchView.gHalfTurn) * gPitchView.gFacingSign);
        if (gPitchView.gPitchOrientation == 1)
            angle -= 90.0f;
        // The extents take the pitch pixel, before any photo mapping.
        if (header[i].dt018 > 0)
            CompactExtentAdd(team, px, py);
        // The offsets can leave the range of a circle, for example 0 - 90, so the angle is
        // normalised before it is cut to whole degrees.
        NormalizeAngle(angle);
        if (gPhotoMode == 1)
            PitchPixelToPhoto(px, py);
        screen[i].dt007 = px;
        screen[i].dt008 = py;
        screen[i].dt011 = static_cast<short>(angle);
        PointXY& centre = team == 1 ? gSelectedPiece.team1Centre : gSelectedPiece.team2Centre;
        centre = PointXY{px, py};
        (team == 1 ? gSelectedPiece.team1Facing : gSelectedPiece.team2Facing) = screen[i].dt011;
    }
}

}  // namespace

void CalcScreenPositions()
{
    float px = 0, py = 0;
    PitchToPixel(gBallCurrent.dt003, gBallCurrent.dt004, px, py);
    gBallScreenPos.dt003 = px;
    gBallScreenPos.dt004 = py;
    gBallScreenPos.dt022 = gBallCurrent.dt022;
    TeamScreenPositions(1, gTeam1Size, gTeam1Header, gTeam1Current, gTeam1ScreenPos);
    TeamScreenPositions(2, gTeam2Size, gTeam2Header, gTeam2Current, gTeam2ScreenPos);
}

}  // namespace kv
