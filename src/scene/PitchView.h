#pragma once
// The pitch view: the one current geometry that ties metres on the pitch to
// pixels in a pitch picture. A fit (PitchFit.h) overwrites it; every drawing
// and every placement of a piece, marker or overlay reads it.
//
// Pitch length, width, ratio and name are navigation state (app/NavState.h);
// everything else of the view is held here in one record, with the field names
// the rest of the program uses. All reals are single precision.

namespace kv {

struct PitchView {
    // Inputs that the boards set and the fits read.
    short gPitchOrientation = 0;   // 0 horizontal (goals left and right), 1 vertical (goals top and bottom)
    short gPitchSizeStep = 2;      // pitch-size step of the board, 1..6
    short gMirrorLR = 1;           // +1, or -1 to turn the whole pitch by half a turn
    short gHalfTurn = 0;           // 1 adds 180 degrees to every drawn facing (set with gMirrorLR)
    short gMirrorUD = 1;           // +1, or -1 to mirror the across coordinate
    short gFacingSign = 1;         // factor on facings, always equal to gMirrorUD
    float gBoxWidth = 1010.0f;     // size of the picture box
    float gBoxHeight = 560.0f;
    float gBoxScaleWidth = 1010.0f;   // pixel size of the area the fit fills
    float gBoxScaleHeight = 560.0f;

    // Results of the fits.
    float gPitchScale = 0.0f;      // pixels per metre
    float gPitchSpanX = 0.0f;      // drawn pitch size along screen x and y
    float gPitchSpanY = 0.0f;
    float gPitchLeft = 0.0f;
    float gPitchTop = 0.0f;
    float gPitchRight = 0.0f;
    float gPitchBottom = 0.0f;
    float gPitchCentreX = 0.0f;    // centre spot in pixels
    float gPitchCentreY = 0.0f;
    float gOriginX = 0.0f;         // mapping origin; gOriginY is -gPitchCentreY on a vertical pitch
    float gOriginY = 0.0f;

    // Marking sizes in pixels, each an extent along one screen axis.
    float gMarkGoalAreaX = 0.0f;   // goal area (futsal: penalty-area box)
    float gMarkGoalAreaY = 0.0f;
    float gMarkPenaltyX = 0.0f;
    float gMarkPenaltyY = 0.0f;
    float gMarkGoalX = 0.0f;       // goal, drawn outside the goal line
    float gMarkGoalY = 0.0f;
    float gMarkSpot = 0.0f;        // penalty mark from the goal line
    float gMarkSpot2 = 0.0f;       // futsal second penalty mark
    float gMarkCircle = 0.0f;      // centre-circle radius, also the penalty-arc radius
    float gMarkLaneX = 0.0f;       // eleven-a-side divisions (pitch marks)
    float gMarkLaneY = 0.0f;
    float gMarkCircleDistX = 0.0f;
    float gMarkCircleDistY = 0.0f;
    float gMarkMiddleX = 0.0f;
    float gMarkMiddleY = 0.0f;

    // gScaleMultiples[k] = k metres in pixels, k = 1..10 (element 0 unused).
    float gScaleMultiples[11] = {};
};

// The current pitch view.
inline PitchView gPitchView;

// Photo state read by the mapping: 1 while a photo with a solved mapping lies
// under the pitch; 1 while the photo panel is open. (Part of the drawing
// state: ResetRenderState clears them.)
inline short gPhotoMode = 0;
inline short gPhotoPanelOpen = 0;

// Back to the state a board starts from: 1010 x 560 box, no turn, no mirror,
// horizontal, size step 2, no fit yet.
void ResetPitchView();

// Brings an angle in degrees into [0, 360) in place and returns it.
float NormalizeAngle(float& angle);

// Metres on the pitch (X along the length, Y across, from the centre) to a
// pixel of the pitch picture, by the orientation, the left/right and up/down
// factors; while a photo with a solved mapping lies under the pitch
// (gPhotoMode 1) the pixel then passes through the pitch-to-photo mapping.
void PitchToPixel(float X, float Y, float& px, float& py);
// The same without the photo mapping.
void PitchToPixelPlain(float X, float Y, float& px, float& py);
// The pitch-to-photo step alone (only while gPhotoMode is 1).
void PitchPixelToPhoto(float& px, float& py);

// The inverse: a pixel of the pitch picture to metres. With followPhoto the
// pixel first passes through the photo-to-pitch mapping while the photo panel
// is open and gPhotoMode is 1.
void PixelToPitch(float px, float py, float& X, float& Y, bool followPhoto = true);

// Screen angle in degrees (counter-clockwise from the positive x axis, 90 up)
// of a facing in degrees, in [0, 360).
float FacingToScreen(float facing);

// Maps a point by the eight coefficients c0..c7 of a projective mapping:
// ((c0 x + c1 y + c2) / d, (c3 x + c4 y + c5) / d), d = c6 x + c7 y + 1.
void ProjectPoint(const double* c, float& x, float& y);

}  // namespace kv
