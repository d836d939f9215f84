#include "platform/ui/GroupFrame.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace kv {

void GroupFrame::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The title and check box once, in the band that holds them; below it
    // only the frame.
    const QRect head = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this) |
                       style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
    const QRect dirty = event->rect();
    QStyleOptionGroupBox frameOnly = option;
    frameOnly.subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
    const int headRows = std::max(kBandRows, head.bottom() + 1);
    for (int top = 0; top < height(); top += top == 0 ? headRows : kBandRows) {
        const int rows = top == 0 ? headRows : kBandRows;
        const QRect band(0, top, width(), rows);
        if (!band.intersects(dirty))
            continue;
        painter.setClipRect(band);
        painter.drawComplexControl(QStyle::CC_GroupBox, top == 0 ? option : frameOnly);
    }
}

}  // namespace kv
