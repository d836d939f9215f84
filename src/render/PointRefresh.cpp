/*
 * Copies the pieces of the current point into the current records, then converts those records
 * into screen positions. CalcScreenPositions reads only the current records, so a load must come
 * first when the point has changed.
 */
#include "render/PointRefresh.h"

#include "board/BoardState.h"
#include "board/FreeSpaces.h"
#include "render/MarkerState.h"
#include "render/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "shell/NavState.h"

namespace kv {

void LoadCurrentPieces()
{
    // A hold point other than -1 keeps the piece's current record instead of loading the one of
    // this point.
    if (gBallPieceState.holdPoint == -1)
        gBallCurrent = gBallFrames[gCurrentPoint];
    // Team records are used from index 1 up to the team size.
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

void TeamScreenPositions(short size, SceneArray<PlayerMotionRec>& current, SceneArray<PlayerMotionRec>& screen)
{
    for (int i = 1; i <= size; ++i) {
        float px = 0, py = 0;
        PitchToPixelPlain(current[i].dt007, current[i].dt008, px, py);
        // With direction 30, half turn 1 and sign -1 this gives -210; orientation 1 makes it -300,
        // which wraps to 60.
        float angle = static_cast<float>((current[i].dt011 + 180 * gPitchView.gHalfTurn) * gPitchView.gFacingSign);
        if (gPitchView.gPitchOrientation == 1)
            angle -= 90.0f;
        NormalizeAngle(angle);
        // The photo mapping takes pitch pixels, so it must follow the conversion above.
        if (gPhotoMode == 1)
            PitchPixelToPhoto(px, py);
        screen[i].dt007 = px;
        screen[i].dt008 = py;
        screen[i].dt011 = static_cast<short>(angle);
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
    TeamScreenPositions(gTeam1Size, gTeam1Current, gTeam1ScreenPos);
    TeamScreenPositions(gTeam2Size, gTeam2Current, gTeam2ScreenPos);
}

}  // namespace kv
