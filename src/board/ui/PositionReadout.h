#pragma once
// The pointer's position read-out of the boards (fraCursor with lblTate and
// lblYoko). It lies over the pitch only with a position in it: it is built
// hidden, appears with the first position the pointer reports over the pitch
// (ShowCursorPosition) and comes back with the pitch after the digitise
// management only when it has a position to show (LoadKeyPositionImage).
class QFrame;
class QRect;
class QWidget;

namespace kv {

class BoardForm;

// Builds the read-out, hidden, into form at r, its two captions at tate and
// yoko inside it, and loads the three into board.
QFrame* BuildPositionReadout(QWidget* form, BoardForm* board, const QRect& r, const QRect& tate, const QRect& yoko);

}  // namespace kv
