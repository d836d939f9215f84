#pragma once
// The pieces of the shown point: the current-position records loaded from
// the point, and their pixel positions and drawn facings on the pitch
// picture (screen records), which the markers and overlays read.
namespace kv {

// Current-position records of the ball and of every free player from
// gCurrentPoint; held pieces keep theirs.
void LoadCurrentPieces();
// LoadCurrentPieces, then the free spaces of gCurrentPoint
// (LoadCurrentSpaces, board/FreeSpaces.h).
void LoadFramePieces();

// Pixel centres of the ball and every player and the drawn facings (screen
// angle, whole degrees, 0..359) into gBallScreenPos (render/MarkerState.h),
// gTeam1ScreenPos and gTeam2ScreenPos; each team's extent tracker from its players
// in use (display class above 0), at their pitch pixels before any photo
// mapping.
void CalcScreenPositions();
}  // namespace kv
