#pragma once
// A player moved on a board as the mouse moves it, and where the players
// stand: what the board tests change and compare.
#include "board/ui/BoardControls.h"
#include "scene/SceneState.h"

#include <QList>
#include <QPointF>

namespace kv::test {

// A player marker dragged by the mouse by (dx, dy) pixels.
inline void DragPiece(PieceImage* marker, int dx, int dy)
{
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 5 + dx, 5 + dy);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5 + dx, 5 + dy);
}

// Where each player of team 1 stands at a point.
inline QList<QPointF> Team1Positions(short point)
{
    QList<QPointF> at;
    for (int p = 1; p <= 17; ++p)
        at << QPointF(gTeam1Motion(p, point).dt007, gTeam1Motion(p, point).dt008);
    return at;
}

}  // namespace kv::test
