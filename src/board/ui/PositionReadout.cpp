/*
 * Builds the read-out and moves it aside when a shown panel overlaps it. Event filters on the
 * listed panels call KeepReadoutClear, which works on gBoardForm and its stored list, not on the
 * panel that sent the event.
 */
#include "board/ui/PositionReadout.h"

#include "board/ui/BoardForm.h"
#include "board/ui/FormBuilders.h"

#include <QEvent>
#include <QFrame>

namespace kv {

void KeepReadoutClear()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->fraCursor || !b->fraCursor->parentWidget())
        return;
    QWidget* form = b->fraCursor->parentWidget();
    QList<QRect> panels;
    QList<QWidget*> kept = b->readoutClearOf;
    kept.prepend(b->fraGazo);
    // Only panels with the read-out's own parent count, because geometries compare only within one
    // parent.
    for (QWidget* p : kept)
        if (p && !p->isHidden() && p->parentWidget() == form)
            panels << p->geometry();
    const auto clear = [&](const QRect& r) {
        if (!form->rect().contains(r))
            return false;
        for (const QRect& p : panels)
            if (p.intersects(r))
                return false;
        return true;
    };
    const QRect readout = b->fraCursor->geometry();
    if (clear(readout))
        return;
    constexpr int kGap = 4;
    // When no place beside or under any overlapping panel is clear, the read-out stays where it
    // is.
    for (const QRect& p : panels) {
        if (!p.intersects(readout))
            continue;
        QRect left = readout;
        // QRect edges are inclusive: a panel whose left is 100 puts the read-out's right at 95,
        // leaving columns 96 to 99 free.
        left.moveRight(p.left() - kGap - 1);
        QRect right = readout;
        right.moveLeft(p.right() + kGap + 1);
        QRect under = readout;
        under.moveTop(p.bottom() + kGap + 1);
        for (const QRect& place : {left, right, under})
            if (clear(place)) {
                b->fraCursor->move(place.topLeft());
                return;
            }
    }
}

namespace {

// Has the read-out step aside whenever a watched panel is shown or moved.
class ReadoutWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            KeepReadoutClear();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepReadoutClearOf(BoardForm* b, const QList<QWidget*>& panels)
{
    b->readoutClearOf = panels;
    // Each watch is a child of its panel and goes with it; the photo bar gets none here unless it
    // is in the list.
    for (QWidget* p : panels)
        if (p)
            p->installEventFilter(new ReadoutWatch(p));
}

QFrame* BuildPositionReadout(QWidget* form, BoardForm* b, const QRect& r, const QRect& tate, const QRect& yoko)
{
    QFrame* panel = controls::Panel(form, QStringLiteral("fraCursor"), r, false);
    b->fraCursor = panel;
    b->lblTate = controls::Label(panel, QStringLiteral("lblTate"), QString(), tate);
    b->lblYoko = controls::Label(panel, QStringLiteral("lblYoko"), QString(), yoko);
    return panel;
}

}  // namespace kv
