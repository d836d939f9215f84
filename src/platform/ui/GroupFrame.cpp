/*
 * Paints a group box in two steps: the frame primitive, repeated under a clip for the bands that
 * touch the dirty area, then the rest of the control through the style.
 */
#include "platform/ui/GroupFrame.h"

#include <QPaintEvent>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace kv {

void GroupFrame::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (option.subControls & QStyle::SC_GroupBoxFrame) {
        // The frame as the style draws it for the group box, band by band.
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(option);
        frame.features = option.features;
        frame.lineWidth = option.lineWidth;
        frame.midLineWidth = option.midLineWidth;
        // Set after the base copy above, which brings in the whole box's rect.
        frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        const QRect dirty = event->rect();
        // A frame with rows 0 to 149 gives bands at 0, 64 and 128, the last 22 rows high.
        for (int top = frame.rect.top(); top <= frame.rect.bottom(); top += kBandRows) {
            const QRect band(0, top, width(), std::min(kBandRows, frame.rect.bottom() + 1 - top));
            if (!band.intersects(dirty))
                continue;
            painter.save();
            painter.setClipRect(band);
            style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
            painter.restore();
        }
        // Otherwise the complex control would paint the frame again, in one piece.
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    }
    // The title and check box.
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace kv
