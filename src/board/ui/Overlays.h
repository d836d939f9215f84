#pragma once
// The analysis overlays on the current board (gBoardForm): shot lines,
// offside lines, compact areas, link lines, defence and view lines, coaching
// words, free spaces and triangles. Each overlay has three faces kept in step
// by its toggle: the switch in gOverlayFlags, the board's check box and the
// scene's stored copy (a display-flag position, a link or an area record).
//
// The boards connect their overlay controls to these operations with
// ConnectOverlayControls; a control set from code runs its operation exactly
// when its value changes, as a user's click does, and does nothing while
// gControlSetByCode is 1. PlaceAnalysisOverlays recomputes the team extents
// and places every overlay bound to a piece at the shown point (end of every
// marker build, every drag step).
class QLabel;

namespace kv {

class BoardForm;
class LineControl;

// ---- Wiring and group operations ------------------------------------------------
// Connects every overlay control the board has to its operation.
void ConnectOverlayControls(BoardForm* board);
// Gives the board's overlay lines, shapes, coaching label and free-space
// marks their designed colours and styles (all hidden).
void SetOverlayDesign(BoardForm* board);
// Gives each free space's check box and option its space's colour as back
// colour, with black captions (part of SetOverlayDesign).
void SetFreeSpaceSwitchColours(BoardForm* board);

// Restores the overlay controls and switches of the current board from the
// scene, by operation level and working area.
void ApplyDisplayOptions();
void RestoreDisplayOptions();
// Clears the switches and hides every overlay control; the boxes keep their
// values.
void HideOverlays();
// Sets the switches again from the boxes, shows the ticked overlays and
// rebuilds the markers.
void ShowOverlays();

// Places the shot lines, offside lines, compact areas, link lines, defence
// and view lines, coaching words and free spaces at the shown point.
void PlaceAnalysisOverlays();

// ---- Shot lines, offside lines, compact areas --------------------------------------
void ToggleShotLines(bool ticked, LineControl* line0, LineControl* line1);
void ShowShotLines(LineControl* line0, LineControl* line1);
void PlaceShotLines(LineControl* line0, LineControl* line1);
void ToggleOffsideLine(int i);
void PlaceOffsideLine1();
void PlaceOffsideLine2();
void PlaceOffsideLines(LineControl* line0, LineControl* line1);
void ShowOffsideLines(LineControl* line0, LineControl* line1);
void ToggleCompactArea();
void ToggleAreaOption(int i);
// The area-team choice optArDsp(i): team i + 1.
void SelectAreaTeam(int i);
void DrawCompactAreas();
void PlaceTeamBlock();
void PlaceFixedArea();
void ShowCompactAreas();
// A fixed-area size text was left: one that is no number above 0 is refused
// ("データを数値で入力してください。") and gets its last usable size back.
void CheckFixedAreaSize();

// ---- Link lines, defence and view lines, coaching words --------------------------------
void SetLinkPoint(int k);
void ClearLinkPoint(int k, int keyCode);
void ToggleLinkLine(int i);
void ToggleLinkLines();
void PlaceLinkLines();
void ShowLinkLines();

void SetDefensePlayer();
void DefensePlayerKeyDown(int keyCode);
void ClearDefensePlayer();
void LoadDefensePlayer();
void ToggleDefenseLine();
void ShowDefenseLine();
void PlaceDefenseLines();
void FollowDefensePlayer();

void SetViewPlayer();
void ViewPlayerKeyDown(int keyCode);
void ClearViewPlayer();
void LoadViewPlayer();
void ToggleViewLine();
void ShowViewLine();
void PlaceViewLines();
void FollowViewPlayer();

void ShowCoachLabel(QLabel* label);
void CoachLabelVisible(QLabel* label);
// The viewer's chkCoach and chkBall boxes.
void ToggleCoachWords();
void ToggleBallCourse();

// ---- Triangles ---------------------------------------------------------------------
// chkTriangle(i): the team's switch and display flag, then the pitch redrawn
// with the meshes of the switched-on teams.
void ToggleTriangle(int i);

// ---- Free spaces -------------------------------------------------------------------
void PlaceFreeSpaces();
void ToggleFreeSpace(int index);
void SetFreeSpaceAtKey(int slot);
void PlacePosLabels(int slot);
void PlaceSpaceShape(int slot);
void FreeSpaceMarkAction(int button);
void ShowSpaceClearButton(int point);
void HideSpaceMarkers();
void ParkSpaceMarkers();
// "閉じる" of the free-space panel: the selection ends, the panel and
// "目印消" are hidden, the marks parked.
void CloseFreeSpacePanel();
// Dragging position mark k with the mouse (pixels within the mark).
void SpaceMarkMouseDown(int k, float x, float y);
void SpaceMarkMouseMove(int k, float x, float y);
void SpaceMarkMouseUp(int k, float x, float y);

}  // namespace kv
