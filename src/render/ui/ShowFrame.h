#pragma once
// Bringing the current board to the shown point gCurrentPoint.
namespace kv {

// The governing key point, the pieces of the point, their screen positions
// and every marker.
void ShowCurrentFrame();
// Clamps gCurrentPoint into the working range, redraws the pitch when a
// triangle overlay is on, then CalcScreenPositions and BuildMarkers.
void ClampFrameRedraw();

}  // namespace kv
