#pragma once
// Notes of the points and the small piece helpers the boards share: note copy
// and spreading over the plain points of a key point, note mode runs, the
// display name of a piece and the facing of a drag vector.
#include <QString>

namespace kv {

// Copies the nine lines, mode, player and comment of the source point's note
// to the target point's note; the target keeps its point number and scene id.
void CopyFrameNote(short source, short target);
// Spreads the note of a point over the plain points of its run: a plain
// point's note reaches back to (not including) the key point before it; any
// point's note reaches forward to (not including) the next key point.
void SpreadFrameNote(short point);
// Sets mode, player and comment on the key point at or before the point and
// on the plain points after it up to the next key point (key flag 1).
void SetFrameNoteMode(short mode, short player, short point, const QString& comment);

// "ボール" for kind 0, the trimmed roster name for kind 1 (team 1) or 2 (team 2),
// the empty text for any other kind.
QString PieceName(short kind, short player);

// Facing in degrees [0, 360) of a vector (y pointing up) on the current pitch
// view: its direction, +90 on a vertical pitch, +180 per half turn, times the
// up/down factor.
float VectorAngle(float dx, float dy);
// The same with the view factors given.
float VectorAngleFor(float dx, float dy, short orientation, short halfTurn, short mirrorUD);

}  // namespace kv
