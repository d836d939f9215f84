#pragma once
// The pitch picture's mouse on the current board (gBoardForm) and the
// correspondence handles. A press on Picture1 serves, in this order, the
// eight-click photo correspondence, the click that bends a path into a
// curve, the end of a facing edit and the figure tool; a move updates the
// cursor read-out and the rubber bands.
#include <Qt>

namespace kv {

class BoardForm;

// Connects Picture1's mouse to PitchGazoMatch / ShowCursorPosition and the
// handles lblLine1 / lblLine2 to their dragging.
void ConnectPitchMouse(BoardForm* board);

// Creates the four handle pairs (lblLine1 pitch side, white; lblLine2 photo
// side, green; 13 pixels square, bordered) and the lines linImg joining
// them, hidden on the pitch picture; before ConnectPitchMouse.
void LoadCorrespondenceHandles(BoardForm* board);

void PitchGazoMatch(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
void ShowCursorPosition(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);

// Matching by marks: the four handle pairs at their points, both pitch
// drawings on, pitch and photo redrawn.
void StartImageCorrespondence();
void PlaceCorrespondenceHandles();
void ShowCorrespondenceHandles();
void HideCorrespondenceHandles();
void HideCorrespondenceLines();
void HideCorrespondenceMarks();

// Dragging a handle: side 1 the pitch handle lblLine1(i), 2 the photo handle
// lblLine2(i); positions in the handle's own pixels.
void HandleMouseDown(short side, short index, Qt::MouseButton button, float x, float y);
void HandleMouseMove(short side, short index, float x, float y);
void HandleMouseUp(short side, short index, float x, float y);

}  // namespace kv
