#pragma once
// Working values of the analysis overlays on the current board: the defence-
// and view-line players, the fixed area's size in pixels, the free-space mark
// being dragged, and the hook the triangle overlay calls when
// an error disables it. The switches themselves are gOverlayFlags
// (render/RenderState.h); what travels with the scene is in the scene state
// (display flags, link and area records, free spaces).
namespace kv {

// Copies of the first end of link entry 10 (defence line) and 11 (view
// line), refreshed by every defence or view operation before use.
inline short gDefenseLineTeam = 0;
inline short gDefenseLinePlayer = 0;
inline short gViewLineTeam = 0;
inline short gViewLinePlayer = 0;

// Fixed area along and across the pitch, in pixels.
inline float gFixedAreaLength = 0.0f;
inline float gFixedAreaWidth = 0.0f;
// The last usable sizes of the fixed area in metres ("横" along, "縦" across).
inline float gFixedAreaYokoMetres = 30.0f;
inline float gFixedAreaTateMetres = 40.0f;

// The free-space position mark being dragged (0..4), 1 while a mark is
// dragged, and the grip point within the mark (pixels).
inline short gDraggedSpaceMark = 0;
inline short gSpaceMarkDragArmed = 0;
inline float gSpaceMarkGripX = 0.0f;
inline float gSpaceMarkGripY = 0.0f;

// Called after an error has disabled the triangle overlay, so that the main
// menu's check box shows it. Installed by the board windows' layer.
using TriangleDisabledFn = void (*)();
inline TriangleDisabledFn gTriangleDisabledNotify = nullptr;

// Back to the values at program start.
void ResetOverlayState();

}  // namespace kv
