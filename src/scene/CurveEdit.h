#pragma once
// Curve editing on the scene boards: the curve panel's box switches the curve
// of the selected piece on or off, its finish button stores that choice at
// the selection's governing key point, and its trajectory button arms a click
// on the pitch that bends the path through the clicked point.

namespace kv {

// Follows the curve panel's box: enables the buttons and sets gCurveEditMode.
void SetCurveMode();

// 0 finish: the selected piece's curve flag and curve-edit flag at the
// governing key point (and in its record of the shown point) become 1 while
// the box is ticked, else 0; the control point stays and nothing is
// recomputed. 1 trajectory request: the piece's pixel positions at the
// governing key point and at the next key point go to gCurveStartPx and
// gCurveEndPx, and gCurvePickPending becomes 1. Other values do nothing.
void SetCurvePoint(short action);

}  // namespace kv
