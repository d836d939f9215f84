#pragma once
// The figure tool's controls on the current board (gBoardForm): the tool
// choice optZukei, the fill box, "消去" and "閉じる" of the panel fraDraw. The
// clicks themselves reach the tool through the pitch picture's mouse
// (board/ui/PhotoMatchBoard.h).
namespace kv {

class BoardForm;

// Connects optZukei(0..6) and btnFraDraw(1) "閉じる".
void ConnectFigureControls(BoardForm* board);

// optZukei(i) chosen.
void FigureToolClick(short index);
// The fill box "図形中塗" ticked or not.
void FigureFillClick(bool ticked);
// "消去": no tool, the pitch redrawn (the figures go).
void FigureClearClick();
// "閉じる": no tool, the panel hidden.
void FigurePanelClose();

}  // namespace kv
