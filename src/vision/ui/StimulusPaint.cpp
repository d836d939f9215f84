#include "vision/ui/StimulusPaint.h"

#include "platform/PerfClock.h"
#include "platform/ui/DisplayTime.h"

#include <QWidget>

namespace kv::vision {

qint64 PaintStimulusNow(QWidget* area)
{
    if (!area || !area->isVisible())
        return PerfCounterRead();
    // A synchronous repaint: the window's pending region is painted into its
    // back buffer and handed to the display server; the wait returns once
    // the server has drawn it.
    area->repaint();
    return WaitUntilDrawn();
}

}  // namespace kv::vision
