#pragma once
// The scene boards' drag of the free-space position marks (lblPos 0..4): the
// mark pressed is gripped and every move that follows, whichever mark
// reports it, moves the gripped mark and re-forms the chosen space from it.
// While a mark is gripped the pieces cannot be pressed; a release always
// frees them again and ends the drag. Positions are pixels within the mark
// that reports the event; the grip point is the board-wide one of
// gSpaceMarkGripX / gSpaceMarkGripY.
namespace kv {

class BoardForm;

// Routes the board's five marks to the three handlers below.
void ConnectGrippedSpaceMarks(BoardForm* board);

void GrippedSpaceMarkDown(int mark, float x, float y);
void GrippedSpaceMarkMove(float x, float y);
void GrippedSpaceMarkUp(float x, float y);

}  // namespace kv
