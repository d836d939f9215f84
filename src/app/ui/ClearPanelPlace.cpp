/*
 * Finds room for a floating panel by testing a small set of candidate corners instead of every
 * pixel. The two rectangle collectors supply the areas to avoid, in the coordinates of the panel's
 * parent, and PlacePanelClear passes them to ClearPanelPoint and moves the panel to the result.
 */
#include "app/ui/ClearPanelPlace.h"

#include <QWidget>

#include <limits>
#include <vector>

namespace kv {

bool ClearPanelPoint(QSize size, QPoint preferred, QRect bounds, const QList<QRect>& keepClear, QPoint& at)
{
    // A nearest clear place touches the bounds or one of the areas on each
    // axis, or keeps the preferred coordinate: those are the candidates.
    std::vector<int> xs{preferred.x(), bounds.left(), bounds.right() + 1 - size.width()};
    // QRect's bottom() is top + height - 1, hence the + 1: bounds of height 600 from 0 and a panel
    // of 100 give 599 + 1 - 100 = 500.
    std::vector<int> ys{preferred.y(), bounds.top(), bounds.bottom() + 1 - size.height()};
    for (const QRect& r : keepClear) {
        xs.push_back(r.right() + 1);
        xs.push_back(r.left() - size.width());
        ys.push_back(r.bottom() + 1);
        ys.push_back(r.top() - size.height());
    }
    long long best = std::numeric_limits<long long>::max();
    bool found = false;
    for (int x : xs) {
        for (int y : ys) {
            const QRect place(QPoint(x, y), size);
            if (!bounds.contains(place))
                continue;
            bool clear = true;
            for (const QRect& r : keepClear) {
                if (r.intersects(place)) {
                    clear = false;
                    break;
                }
            }
            if (!clear)
                continue;
            // Widened so that the squares cannot overflow an int; only the order of distances
            // matters, so no root is taken.
            const long long dx = x - preferred.x();
            const long long dy = y - preferred.y();
            const long long d = dx * dx + dy * dy;
            // On equal distances the candidate tried first stays.
            if (d < best) {
                best = d;
                at = QPoint(x, y);
                found = true;
            }
        }
    }
    return found;
}

QList<QRect> ShownRects(const QWidget* panel, std::initializer_list<const QWidget*> widgets)
{
    QList<QRect> out;
    const QWidget* parent = panel->parentWidget();
    for (const QWidget* w : widgets) {
        // isVisibleTo asks whether the widget would show if the parent did, so this also works
        // before the window is opened.
        if (!w || !w->isVisibleTo(parent) || w == panel)
            continue;
        // mapTo also handles widgets nested deeper than direct children, but needs the panel's
        // parent to be one of their ancestors.
        out << QRect(w->mapTo(parent, QPoint(0, 0)), w->size());
    }
    return out;
}

QList<QRect> ShownChildRectsAbove(const QWidget* panel, int y)
{
    QList<QRect> out;
    const QWidget* parent = panel->parentWidget();
    if (!parent)
        return out;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == panel || w->isWindow() || !w->isVisibleTo(parent))
            continue;
        if (w->y() + w->height() <= y)
            out << w->geometry();
    }
    return out;
}

bool PlacePanelClear(QWidget* panel, QPoint preferred, const QList<QRect>& keepClear)
{
    const QWidget* parent = panel->parentWidget();
    if (!parent)
        return false;
    QPoint at;
    if (!ClearPanelPoint(panel->size(), preferred, parent->rect(), keepClear, at))
        return false;
    panel->move(at);
    return true;
}

}  // namespace kv
