#pragma once
// Bringing the current board to the shown point gCurrentPoint: the governing
// key point and section timing, the slider and time labels, the section and
// note texts, the free-space boxes, the key-position combo and coaching
// words, the current-position records, their pixel positions and every
// marker. Also the colours of single key-point marks.
namespace kv {

class PictureCanvas;

// The full refresh of the current board for gCurrentPoint.
void ShowCurrentFrame();
// Updates gEditFrame and, at point 0 or in a new section, the section timing;
// shows the point's photo while the photo panel is open. 0 nothing changed,
// 1 a new governing key point, 2 the section timing was recomputed.
short KeyPositionChanged();
// Slider, elapsed time of the section and point label (tactics area only).
void ShowFrameTime();
// Section texts and mirror state (kind 2), note texts (kind above 0), the
// free-space boxes, point label, key-position combo and coaching words.
void ShowFrameInfo(short kind);
// Clamps gCurrentPoint into the working range, redraws the pitch when a
// triangle overlay is on, then CalcScreenPositions and BuildMarkers.
void ClampFrameRedraw();
// RedrawPitch, CalcScreenPositions and BuildMarkers.
void RedrawBoard(PictureCanvas& picture);

// The key mark of a point drawn as the current point: red on a key point,
// dark blue otherwise.
void MarkCurrentKeyPosition(short point);
// The key mark of a point by its state: plain cyan, key point yellow,
// section-start key point magenta.
void PaintKeyMarkerByState(short point);

}  // namespace kv
