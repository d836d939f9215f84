#pragma once
// The pointer's position read-out of the boards (fraCursor with lblTate and
// lblYoko). It lies over the pitch only with a position in it: it is built
// hidden, appears with the first position the pointer reports over the pitch
// (ShowCursorPosition) and comes back with the pitch after the digitise
// management only when it has a position to show (LoadKeyPositionImage).
#include <QList>

class QFrame;
class QRect;
class QWidget;

namespace kv {

class BoardForm;

// The read-out moved off the panels it keeps clear of (the photo bar and the
// board's readoutClearOf) when one of them, shown, lies over it: beside that
// panel at the same height, to its left or else to its right, or else under
// it, at the first of these places that lies inside the form and clear of
// every such panel shown. Neither then hides part of the other. The boards
// call it whenever such a panel opens and after the read-out is put back in
// its place.
void KeepReadoutClear();

// The panels of board, besides the photo bar, that the read-out keeps clear
// of: each time one is shown or moved, the read-out steps aside from it
// (KeepReadoutClear).
void KeepReadoutClearOf(BoardForm* board, const QList<QWidget*>& panels);

// Builds the read-out, hidden, into form at r, its two captions at tate and
// yoko inside it, and loads the three into board.
QFrame* BuildPositionReadout(QWidget* form, BoardForm* board, const QRect& r, const QRect& tate, const QRect& yoko);

}  // namespace kv
