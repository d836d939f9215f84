#pragma once
// Working state of piece editing on the current board: the point the
// key-point buttons act on, the armed piece drag, the slider's point, the
// piece the position and curve panels edit, the key mark drawn as the
// current one and the facing chosen on the picker; the hook to the team
// setup's manual flags; and the window-free rules of points and typed
// positions and facings.
#include <QString>

namespace kv {

// The point typed in the board's point box; the key-point buttons act on it.
inline short gKeyPosition = 0;
// 10 while a piece drag is armed, otherwise 0.
inline short gPieceDragArmed = 0;
// The point that the program last put into the time slider.
inline short gSliderPoint = 0;
// The point whose key mark is drawn as the current one.
inline short gMarkedPoint = 0;
// Team (1 or 2) of the player last pressed; pressing the ball leaves it.
inline short gLastPressedTeam = 1;
// Facing in degrees chosen on the facing picker.
inline float gPickerAngle = 0.0f;

// The piece the position panel or the curve panel edits: kind 0 ball,
// 1 team 1, 2 team 2; player index (0 for the ball).
struct PanelPiece {
    short kind = 0;
    short player = 0;
};
inline PanelPiece gPanelPiece;

// What the position panel showed when it opened, so that "設定" writes back
// only what the user changed.
struct PositionPanelShown {
    QString xText;
    QString yText;
    QString angleText;
    bool left = false;  // "左" set
    bool down = false;  // "下" set
};
inline PositionPanelShown gPositionPanelShown;

// ---- Hooks to parts of the board that live elsewhere ---------------------------

// The team setup's manual flag of a player (team 1 or 2, player 1..17), read
// by the "選択手動" choice. Without the hook no player is manual.
using ManualFlagFn = bool (*)(int team, int player);
inline ManualFlagFn gManualFlagHook = nullptr;

// Every global above back to its program-start value (hooks included).
void ResetPieceWork();

// ---- Rules -------------------------------------------------------------------------

// A point brought into 0..100.
short ClampPoint(long long point);

// Position panel text of a coordinate: the side (true when below 0) and the
// distance from the centre line with two decimals.
QString PanelDistanceText(float metres, bool& negativeSide);

// A typed facing: a whole number (blanks around it allowed) brought into
// [0, 360). False for anything else; the value is then left alone.
bool ParseTypedFacing(const QString& text, short& facing);
// A typed distance in metres that a single can hold. False otherwise.
bool ParseTypedDistance(const QString& text, float& metres);

}  // namespace kv
