#pragma once
// Key points of the current scene as the boards set and find them: storing
// the current-position records into a point, the searches for the key point
// at or before / at or after a point, the governing key point of a point,
// and the pixel ends of the ball-course line.
namespace kv {

// The governing key point of a point: the point itself when its key flag is
// not 0, otherwise the key point recorded for it. The point is clamped into
// 0..100 first.
short GoverningKeyPoint(short point);

// Writes the mirror state (unless a photo placement mode is chosen), the
// ball's x and y and every player's x, y and facing of the current-position
// records into the point (clamped into 0..100). Nothing else of the point
// changes.
void StoreCurrentPieces(short point);

// Makes gKeyPosition a key point and stores the current pieces and free
// spaces into it.
void StoreKeyFrame();

// The last point at or before the point whose key flag is 1, or -1 (also for
// a point below 0); a start above 100 is taken as 100.
short FindPrevKeyFrame(short point);
// The first point at or after the point whose key flag is 1, or -1 (also for
// a point above 100); a start below 0 is taken as 0.
short FindNextKeyFrame(short point);

// Pixel ends (x1, y1) and (x2, y2) of the ball-course line: the ball at the
// governing key point and at the key point after it, through the photo
// mapping while a photo lies under the pitch.
void CalcBallScreenPos(float& x1, float& y1, float& x2, float& y2);

}  // namespace kv
