#pragma once
// Drawing state of the pitch pictures: colours and colour scheme, line widths,
// grass stripes, zone overlays and marks, and the switches of the board's
// overlays and pieces that every pitch redraw and every frame reads.
#include "scene/PitchView.h"

#include <QColor>

namespace kv {

class PictureCanvas;

// Colours of the pitch drawing. The main menu's load gives the start values.
struct PitchColors {
    QColor gPitchOliveColor{200, 200, 0};    // background of scheme 1
    QColor gPitchGreenColor{0, 176, 0};      // background of schemes 2, 3 and any other
    QColor gPitchStripeColor{0, 192, 0};     // grass stripes of scheme 3
    QColor gPitchLineColor{255, 255, 255};   // line colour of the scheme (SetPitchColors)
};
inline PitchColors gPitchColors;

// 0 light, 1 olive, 2 green, 3 green with grass stripes.
inline short gPitchColorScheme = 2;

// Line widths in pixels: pitch lines, overlay lines, thin (dotted) lines.
struct LineWidths {
    short gPitchLineWidth = 2;
    short gOverlayLineWidth = 1;
    short gThinLineWidth = 1;
};
inline LineWidths gLineWidths;

// Grass-stripe width: 0 narrow ("狭い"), 1 normal ("普通"), 2 wide ("広い").
inline short gStripeWidth = 1;

// Zone overlay of the current pitch: 0 none, 11 zones, 12 zones with numbers,
// 13 zones with distance circles, 14 numbers and circles, 21 and 22 vital areas.
inline short gOverlayKind = 0;

// Zone grid of the last overlay: pixel boundaries 0..9 along screen x and y,
// and the colours of the zones (indices 1..9 used).
inline float gZoneBoundX[10] = {};
inline float gZoneBoundY[10] = {};
inline QColor gZoneColor[10][10];

// Options of the goal/penalty points, set from the figure name.
inline short gPointMarkLabels = 0;
inline short gPointMarkLines = 0;

// Squares of the digitiser's grid pitch: 4, 16, 36 or 64.
inline short gGridSquareCount = 4;

// Selected figure tool of the board: -1 none, 0..6 (6 the curve tool).
inline short gFigureTool = -1;

// Overlay switches of the board (0 off, 1 on).
struct OverlayFlags {
    short gShotLinesOn = 0;
    short gBallCourseOn = 0;
    short gOffsideOn1 = 0;
    short gOffsideOn2 = 0;
    short gFreeSpacesOn = 0;
    short gCompactOn = 0;
    short gAreaTeam = 0;          // 1 or 2; 0 until a team is chosen
    short gTeamBlockOn = 0;
    short gFixedAreaOn = 0;
    short gTeamBlockHatch = 0;
    short gFixedAreaHatch = 0;
    short gDefenseLineOn = 0;
    short gViewLineOn = 0;
    short gLinkLinesOn = 0;
    short gCoachWordsOn = 0;
    short gTriangleOn1 = 0;
    short gTriangleOn2 = 0;
};
inline OverlayFlags gOverlayFlags;

// Piece show switches.
inline short gShowBall = 1;
inline short gShowTeam1 = 1;
inline short gShowTeam2 = 1;

// The photo switches gPhotoMode and gPhotoPanelOpen, which the pitch mapping
// reads, live with the pitch view (scene/PitchView.h).

// Draws one team's triangle overlay (team index 0 or 1) on a pitch picture.
// The board layer installs it; without it a redraw draws no triangles.
using TriangleOverlayFn = void (*)(PictureCanvas& picture, int teamIndex);
inline TriangleOverlayFn gTriangleOverlay = nullptr;

// Back to the values at program start.
void ResetRenderState();

}  // namespace kv
