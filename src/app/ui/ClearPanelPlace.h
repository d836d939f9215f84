#pragma once
// Where a floating panel opens: at its own place when that place leaves the
// window's controls free, otherwise at the nearest place that does. The
// windows name the areas a panel keeps clear of (their control bars and
// panels); what lies outside those areas (the pitch, the photo, the views)
// the panel may cover.
#include <QList>
#include <QPoint>
#include <QRect>
#include <initializer_list>

class QWidget;

namespace kv {

// The top-left corner nearest to `preferred` at which a panel of `size` lies
// wholly inside `bounds` and overlaps none of `keepClear`; nothing when no
// such place exists.
bool ClearPanelPoint(QSize size, QPoint preferred, QRect bounds, const QList<QRect>& keepClear, QPoint& at);

// The rectangles, in the coordinates of the panel's parent, of those widgets
// that are shown.
QList<QRect> ShownRects(const QWidget* panel, std::initializer_list<const QWidget*> widgets);

// The rectangles of the shown children of the panel's parent, other than the
// panel, that lie wholly above the height y: a window's control area above
// its pictures.
QList<QRect> ShownChildRectsAbove(const QWidget* panel, int y);

// Moves the panel (a child of its window) to the nearest clear place from
// `preferred` within its parent. False, with the panel left where it was,
// when there is none.
bool PlacePanelClear(QWidget* panel, QPoint preferred, const QList<QRect>& keepClear);

}  // namespace kv
