/*
 * Puts the shared drawing state back to its start values, including the photo switches that live
 * with the pitch view.
 */
#include "render/RenderState.h"

namespace kv {

void ResetRenderState()
{
    gPitchColors = PitchColors{};
    gPitchColorScheme = 2;
    gLineWidths = LineWidths{};
    gStripeWidth = 1;
    gOverlayKind = 0;
    for (int k = 0; k < 10; ++k) {
        gZoneBoundX[k] = 0.0f;
        gZoneBoundY[k] = 0.0f;
        for (int j = 0; j < 10; ++j)
            gZoneColor[k][j] = QColor();
    }
    gPointMarkLabels = 0;
    gPointMarkLines = 0;
    gGridSquareCount = 4;
    gFigureTool = -1;
    gOverlayFlags = OverlayFlags{};
    gShowBall = 1;
    gShowTeam1 = 1;
    gShowTeam2 = 1;
    gPhotoMode = 0;
    gPhotoPanelOpen = 0;
    // The installed overlay is dropped too, so redraws draw no triangles until one is set again.
    gTriangleOverlay = nullptr;
}

}  // namespace kv
