#include "vision/ui/StimulusPaint.h"

#include <QWidget>

namespace kv::vision {

void PaintStimulusNow(QWidget* area)
{
    if (!area || !area->isVisible())
        return;
    // A synchronous repaint: the window's pending region is painted into its
    // back buffer and flushed to the screen before this returns.
    area->repaint();
}

}  // namespace kv::vision
