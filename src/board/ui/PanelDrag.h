#pragma once
// Floating tool panels: dragging a panel by its own background, parking it
// in a corner of its form, and showing or hiding a tool panel. The forms pass
// every mouse-down, mouse-move and mouse-up of a draggable panel, whatever
// the button, with the mouse position in pixels relative to the panel. One
// drag state serves the whole program (gFrameDrag).

#include <QPoint>

class QEvent;
class QWidget;

namespace kv {

// Keeps the grip point, brings the panel to the front and arms the drag.
void FrameDragStart(QWidget* panel, float x, float y);
// While armed: moves the panel so that the grip point stays under the mouse.
void FrameDragMove(QWidget* panel, float x, float y);
// Disarms the drag.
void FrameDragEnd();
// Routes a mouse press, move or release of the panel (from an event filter)
// to the three above; true when the event was one of them.
bool FrameDragEvent(QWidget* panel, QEvent* event);

// Parks the panel at the top-left corner of its form.
void MoveFrameTopLeft(QWidget* panel);
// Parks the panel at the top-right corner of a form gBoardScaleWidth wide.
void MoveFrameTopRight(QWidget* panel);

// Moves the panel, as little as it takes, to lie over the pitch area below
// the bars (left 0 .. kVisiblePitchWidth, top gPictureTop ..
// gPictureTop + kVisiblePitchHeight), so that it covers none of the bars'
// controls around the pitch; a panel larger than the area keeps its left
// and top edge in it.
void KeepOverPitch(QWidget* panel);

// Action 0 shows the panel in front (a panel already shown is fetched to the
// top-right corner), tag "ON"; action 1 hides it, tag "OFF"; others nothing.
// The tag is the panel's "Tag" property.
void ToggleFrame(QWidget* panel, short action);

// Opens a tool panel: placed at 'at', moved over the pitch as little as it
// takes, in front and shown.
void OpenPanelAt(QWidget* panel, QPoint at);

// The area panel's buttons on the viewer and the strategy board: 0 opens the
// panel at 'at', 1 closes it, 2 takes the rectangle box into display flag 8
// and marks the scene changed; others nothing.
void AreaPanelButton(QWidget* panel, bool rectangleTicked, int index, QPoint at);

}  // namespace kv
