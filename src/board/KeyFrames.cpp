/*
 * Writes the current-position records into a point of the scene and looks up key points by the
 * flag dt002. StoreKeyFrame sets that flag and then stores pieces and spaces, while
 * StoreCurrentPieces alone leaves the flag as it was. Points are clamped before they index the
 * scene arrays.
 */
#include "board/KeyFrames.h"

#include "board/BoardState.h"
#include "board/FreeSpaces.h"
#include "board/PieceWork.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"

namespace kv {

short GoverningKeyPoint(short point)
{
    const short p = ClampPoint(point);
    const TimePointRec& tp = gTimePoints[p];
    // The recorded dt011 is clamped too, so the result can be used as an index. Any non-zero flag
    // counts here, whereas the two searches accept only 1.
    return tp.dt002 != 0 ? p : ClampPoint(tp.dt011);
}

void StoreCurrentPieces(short point)
{
    const short p = ClampPoint(point);
    if (gPhotoPlacing != 1) {
        gTimePoints[p].dt017 = gPitchView.gMirrorLR;
        gTimePoints[p].dt018 = gPitchView.gHalfTurn;
    }
    gBallFrames[p].dt003 = gBallCurrent.dt003;
    gBallFrames[p].dt004 = gBallCurrent.dt004;
    for (int i = 1; i <= gTeam1Size; ++i) {
        PlayerMotionRec& m = gTeam1Motion(i, p);
        m.dt007 = gTeam1Current[i].dt007;
        m.dt008 = gTeam1Current[i].dt008;
        m.dt011 = gTeam1Current[i].dt011;
    }
    for (int i = 1; i <= gTeam2Size; ++i) {
        PlayerMotionRec& m = gTeam2Motion(i, p);
        m.dt007 = gTeam2Current[i].dt007;
        m.dt008 = gTeam2Current[i].dt008;
        m.dt011 = gTeam2Current[i].dt011;
    }
}

void StoreKeyFrame()
{
    const short p = ClampPoint(gKeyPosition);
    gTimePoints[p].dt002 = 1;
    StoreCurrentPieces(p);
    StoreCurrentSpaces(p);
}

short FindPrevKeyFrame(short point)
{
    // Tested before clamping, because -1 would otherwise become 0 and point 0 could be reported as
    // lying before itself.
    if (point < 0)
        return -1;
    for (int p = ClampPoint(point); p >= 0; --p) {
        if (gTimePoints[p].dt002 == 1)
            return static_cast<short>(p);
    }
    return -1;
}

short FindNextKeyFrame(short point)
{
    if (point > kLastPointBound)
        return -1;
    for (int p = ClampPoint(point); p <= kLastPointBound; ++p) {
        if (gTimePoints[p].dt002 == 1)
            return static_cast<short>(p);
    }
    return -1;
}

void CalcBallScreenPos(float& x1, float& y1, float& x2, float& y2)
{
    // The line starts at gEditFrame itself and ends at the point in its dt012.
    const short e = ClampPoint(gEditFrame);
    const short n = ClampPoint(gTimePoints[e].dt012);
    PitchToPixel(gBallFrames[e].dt003, gBallFrames[e].dt004, x1, y1);
    PitchToPixel(gBallFrames[n].dt003, gBallFrames[n].dt004, x2, y2);
}

}  // namespace kv
