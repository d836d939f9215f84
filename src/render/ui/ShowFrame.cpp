/*
 * Resolves which key point governs the shown point, then loads its pieces; the clamping step comes
 * last and can be called alone to refresh pitch, screen positions and markers.
 */
#include "render/ui/ShowFrame.h"

#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "render/PitchRedraw.h"
#include "render/PointRefresh.h"
#include "render/RenderState.h"
#include "render/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"

namespace kv {

void ShowCurrentFrame()
{
    if (gCurrentPoint >= 0 && gCurrentPoint <= gLastPoint) {
        const TimePointRec& tp = gTimePoints[gCurrentPoint];
        // A point with dt002 set governs itself; the others take the index stored in dt011.
        gEditFrame = tp.dt002 != 0 ? gCurrentPoint : tp.dt011;
    }
    LoadFramePieces();
    ClampFrameRedraw();
}

void ClampFrameRedraw()
{
    if (gCurrentPoint > gEndPoint)
        gCurrentPoint = gEndPoint;
    // Tested last, so the start wins if the range is empty.
    if (gCurrentPoint < gStartPoint)
        gCurrentPoint = gStartPoint;
    if ((gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1) && gBoardForm && gBoardForm->Picture1)
        RedrawPitch(gBoardForm->Picture1->Canvas());
    CalcScreenPositions();
    BuildMarkers();
}

}  // namespace kv
