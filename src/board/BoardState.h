#pragma once
// Working state of the current board: which board is current, the state a
// board starts from (ResetSceneWorkState), the scroll position of its pitch
// picture, facing edits, the selected piece and the panel drag. The board
// window itself is reached through gBoardForm (board/ui/BoardForm.h).
#include "scene/Geometry.h"

#include <QString>

namespace kv {

class BoardForm;

// The current board; set by a board when it loads, cleared when it unloads.
inline BoardForm* gBoardForm = nullptr;

// 1 once the board has finished loading (FinishSceneFormLoad).
inline short gBoardReady = 0;
// 1 while the program sets a control's value, so that the control's own
// handler returns at once.
inline short gControlSetByCode = 0;
// Form width in pixels of a board that parks tool panels at its right edge.
inline int gBoardScaleWidth = 0;
// 1 after a board has loaded, for the team setup window.
inline short gPlayerSetupBack = 0;

// Pitch picture of the board.
inline constexpr int kVisiblePitchWidth = 1010;
inline constexpr int kVisiblePitchHeight = 560;
inline short gPictureTop = 148;
// Scroll fractions 0..1 along the pitch length and across it (from the +Y side).
inline float gScrollAlong = 0.5f;
inline float gScrollAcross = 0.5f;
// Orientation the pitch picture was last sized in (its scroll bars read so).
inline short gPictureOrientation = 0;
// Line-width setting: the cmbLine index, 0 thin, 1 normal, 2 thick.
inline short gLineWidthSetting = 1;
// Lengths of the defence and view lines.
inline float gDefenseLineLength = 50.0f;
inline float gViewLineLength = 50.0f;

// Photo work.
inline short gPhotoPitchKind = 11;
inline short gPhotoPlacing = 0;
inline short gPicLoaded = 0;
inline QString gPicPath;
inline PointXY gPhotoPreviewPos{0.5f, 0.5f};
inline short gCalibClicksLeft = 0;
inline short gCalibClickSide = 0;

// Facing edits: the player of each team whose facing is being edited (0 none).
inline short gAngleEditPlayer1 = 0;
inline short gAngleEditPlayer2 = 0;

// The selected piece and the working centres the marker placement leaves.
struct SelectedPiece {
    short kind = 0;          // 0 ball, 1 team-1 player, 2 team-2 player, 9 nothing
    short team1Player = 0;
    short team2Player = 0;
    short keyPoint = 0;
    PointXY ballCentre;
    PointXY team1Centre;
    PointXY team2Centre;
    short team1Facing = 0;
    short team2Facing = 0;
};
inline SelectedPiece gSelectedPiece;

// Texts of the selected player (GetTeam1PlayerInfo / GetTeam2PlayerInfo).
struct SelectedPlayerTexts {
    QString name;
    QString shortName;
    short shirtNumber = 0;
    QString position;
    QString colourWord;
};
inline SelectedPlayerTexts gSelectedPlayerTexts;

// Play and free-space editing.
inline short gWaitMs = 10;
inline short gPlaying = 0;
inline short gSelectedSpace = -3;
inline short gSpPosIndex = -1;  // key-position entry last selected by the program
// The governing key point of the shown point.
inline short gEditFrame = 0;
// 1 while the ball-colour panel is open.
inline short gBallPanelOpen = 0;

// Panel drag: the grip point within the panel (pixels) and the armed flag
// (10 while a panel moves). The grip point is shared with piece dragging.
struct FrameDragState {
    float gripX = 0.0f;
    float gripY = 0.0f;
    short armed = 0;
};
inline FrameDragState gFrameDrag;

// Every global above back to its program-start value.
void ResetBoardState();

// Team colours and the team icon lists for the board that opens: the
// defaults for a new scene (gSceneOpenMode 1), else the header's colours
// (each 0 replaced by its default).
void PreparePlayerImages();

// ---- Working state ----------------------------------------------------------

// The state every board starts from (also the pitch view, the marker and
// show switches, the overlay switches, the working range and the display flags).
void ResetSceneWorkState();

// Scene length, point count, marker size class and display flags from the
// scene header; a point count other than 100 is taken as 100.
void LoadSceneLength();

// Line widths of the pitch, the overlays and thin lines for a size step, by
// the thin, normal and thick settings; SetLineWidths picks by gLineWidthSetting
// (any other setting leaves the widths as they are).
void LineWidthsThin(short step);
void LineWidthsNormal(short step);
void LineWidthsThick(short step);
void SetLineWidths(short step);

// Scroll fractions from scroll-bar values (1..100) in the given orientation,
// and scroll-bar values from the fractions (rounded half to even, 1..100).
void KeepScrollPosition(short orientation, int hValue, int vValue);
void ScrollBarValues(short orientation, int& hValue, int& vValue);

// True when no facing is being edited; otherwise tells the user to finish or
// cancel the edit first and returns false.
bool CheckAngleEditing();

}  // namespace kv
