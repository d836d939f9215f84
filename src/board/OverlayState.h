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

// Last origin of the defence and view lines (kept while their player is not
// a team player).
inline float gDefenseLineX = 0.0f;
inline float gDefenseLineY = 0.0f;
inline float gViewLineX = 0.0f;
inline float gViewLineY = 0.0f;

// Fixed area along and across the pitch, in pixels.
inline float gFixedAreaLength = 0.0f;
inline float gFixedAreaWidth = 0.0f;

// The free-space position mark being dragged (0..4).
inline short gDraggedSpaceMark = 0;

// Called after an error has disabled the triangle overlay, so that the main
// menu's check box shows it. Installed by the board windows' layer.
using TriangleDisabledFn = void (*)();
inline TriangleDisabledFn gTriangleDisabledNotify = nullptr;

// Back to the values at program start.
void ResetOverlayState();

}  // namespace kv
