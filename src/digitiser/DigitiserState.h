#pragma once
// State of the simple digitiser that no other area reads. The photo and pitch
// switches it shares with the boards' photo work keep their board names:
// the photo painted under the drawings is gPhotoPlacing (board/BoardState.h),
// the plain pitch over the photo gPlainPitchShown, the pitch projected onto
// the photo gPhotoPitchShown and gPhotoPitchActive, the grass-stripe lines
// gTurfLines (render/PhotoState.h), the stripe width gStripeWidth and the
// grid squares gGridSquareCount (render/RenderState.h).

namespace kv {

// Pitch kind drawn by the digitiser: 2 grid, 5 futsal, 8 eight-a-side,
// 11 eleven-a-side; set together with gGameCategory.
inline short gPitchKind = 11;
// 1 in mark mode: moving a correspondence handle solves the mappings again
// (while the projected pitch is active too).
inline short gMarkEditOn = 0;
// 1 while the program itself changes a check box: the box's handler skips
// its redraw and sets this back to 0.
inline short gCheckRedrawOff = 0;

// The table row of the photo being worked on (set by registering and loading).
inline short gDigitizeRow = 0;
// The first-point and the second-point marker last gripped (0..3).
inline short gPoint1DragIndex = 0;
inline short gPoint2DragIndex = 0;
// 1 while the comparison's pictures show the photos, 0 the pitch.
inline short gCompareShowsPhoto = 0;
// Pitch-to-photo coefficients c0..c7 of the left and the right compared row.
inline double gLeftPitchToPicCoef[9] = {};
inline double gRightPitchToPicCoef[9] = {};

// Every global above back to its program-start value.
void ResetDigitiserState();

}  // namespace kv
