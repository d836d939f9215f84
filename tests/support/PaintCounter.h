#pragma once
// Counts the paint events a widget receives: install it as the widget's
// event filter.
#include <QEvent>
#include <QObject>

namespace kv::test {

struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

}  // namespace kv::test
