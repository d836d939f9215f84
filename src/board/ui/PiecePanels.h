#pragma once
// Editing one piece at the shown point without dragging it: the facing
// picker, the position panel FraPosData, the curve panel fraCurve and the
// ball-colour panel fraBall of the current board.
#include <QString>

namespace kv {

// The picker's mouse-up at (x, y) pixels within picPlayerAngle, or within
// Image1: the facing becomes the direction from the player to the click.
void PickerMouseUp(float x, float y);
void PickerImageMouseUp(float x, float y);
// Applies gPickerAngle to the player being edited and redraws his marker;
// the defence or view lines turn with him when he is their player.
void SetFacingFromPicker();

// Opens the position panel for gPanelPiece beside the pixel (cx, cy): the
// true position to two decimals with the side of the centre line in the
// option buttons, and the facing.
void ShowPositionPanel(float cx, float cy);
// 0 "設定": the typed values that were changed go into the piece's
// current-position record; 1 "中止": the panel closes.
void ApplyPositionInput(short button);

// Opens the curve panel for gPanelPiece beside the pixel (cx, cy).
void ShowCurvePanel(float cx, float cy);

// Places and shows the ball-colour panel beside the ball.
void PlaceBallPanel();
// Sets the colour option of the ball's colour at the shown point.
void SyncBallColorOption();
// "閉じる": the panel closes and moves out of sight.
void CloseBallPanel();

}  // namespace kv
