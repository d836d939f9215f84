#pragma once
// Key-point interpolation: every point of a range is derived from the key
// points around it. The section bookkeeping of the time points, the ball and
// every player along a straight line or a quadratic curve (or held still into
// a section start), the carried texts, facings and colours, the free spaces,
// the notes and the photo each point shows. After the last key point of the
// range everything is held to the end of the range.
//
// A point is a key point when its time point's key flag (dt002) is above 0;
// every flag above 0 counts as 1 here (only stored scenes and files carry
// other values).

namespace kv {

// True when point p is a key point.
bool IsKeyPoint(int p);

// Recomputes the working range gStartPoint..gEndPoint: free spaces, frames,
// photos; then the key-point marks (viewer and editor) and the key-position
// combo (viewer, editor and strategy board) of the current board.
void RecalcMotion();

// Bookkeeping, ball, both teams, notes and the hold after the last key point.
// Does nothing when end <= start. Errors are reported (unit "basMotionMain").
// A range without any key point only gets its next-key bookkeeping.
void InterpolateFrames(short start, short end);

// The ball, and player n of team 1 or team 2, over the segments of the range
// up to gLastKeyPoint (set by InterpolateFrames).
void InterpolateBall(short start, short end);
void InterpolateTeam1(short n, short start, short end);
void InterpolateTeam2(short n, short start, short end);

// Free-space slots 0 to 4 between consecutive key points of the range.
void InterpolateSpaces(short start, short end);

// Columns 0, 28, 29 and 50 of the digitise table for the points of the range:
// the photo each point shows.
void SetFramePictureData(short start, short end);

}  // namespace kv
