#pragma once
// Putting a stimulus on the screen before its start mark. A widget that
// changes is normally painted later, when the event loop comes round to it,
// and a start mark taken right after the change would charge that delay to
// the user. PaintStimulusNow paints every pending change of the window at
// once, hands the picture to the window system and waits until the display
// server has drawn it, so the mark is the moment the stimulus can be seen.
#include <QtGlobal>

class QWidget;

namespace kv::vision {

// Paints `area` (and whatever else of its window is waiting to be painted)
// now; the performance counter at the moment it was on the screen, to be
// the start mark. Nothing is painted while the area is hidden (the counter
// now comes back).
qint64 PaintStimulusNow(QWidget* area);

}  // namespace kv::vision
