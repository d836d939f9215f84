#pragma once
// The strategy board keeps ten tactics of ten placements each: tactic t
// (0..9) owns the points t * 10 .. t * 10 + 9.
namespace kv {

// Copies the ten points of the source tactic onto the destination tactic,
// placement by placement: notes (the destination's first point keeps its own
// first note line; every note keeps its point number and scene id), time
// points (all but Scene_ID and the point number), ball, the motion of the
// players 1..gTeam1Size and 1..gTeam2Size, and free-space slots 0..4. Only the
// in-memory scene changes; the caller recomputes the destination's range.
void CopyBoardStep(short source, short destination);

}  // namespace kv
