#pragma once
// Handlers the editing boards (the scene editor and the strategy board) share
// under the same control names: the help layout of the pitch orientation,
// the marker style and size, the half turn, clearing the drawings, and the
// Esc that cancels a piece selection. Each acts on the current board
// (gBoardForm); a board adds only what it does differently around them.
namespace kv {

// opPitch: "横" (horizontal true) or "縦"; the cursor readout, the help panel
// and the pitch view follow.
void HelpPitchLayout(bool horizontal);

// cmbDisp: marker style of the chosen item (nothing for no item). With
// redraw the markers and the lines bound to them are shown again and every
// marker is rebuilt from its picture.
void MarkerStyleChoose(int index, bool redraw);

// cmbSize: marker size of the chosen item; refused (the combo back on the
// current size) while a facing is being edited. With rebuild the markers
// are built again.
void MarkerSizeChoose(int index, bool rebuild);

// chkChange: the half turn on or off; with redraw the pitch and the markers
// follow unless the photo bar shows a photo placement.
void HalfTurnChoose(bool ticked, bool redraw);

// "消去": no figure tool (its option cleared), the triangles of the stored
// display switches back on, the pitch redrawn.
void ClearBoardDrawings();

// Esc (key code 27) cancels the piece selection; with reenable every marker
// takes the mouse again.
void CancelSelectionKey(int keyCode, bool reenable);

}  // namespace kv
