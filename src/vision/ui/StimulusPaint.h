#pragma once
// Putting a stimulus on the screen before its start mark. A widget that
// changes is normally painted later, when the event loop comes round to it,
// and a start mark taken right after the change would charge that delay to
// the user. PaintStimulusNow paints every pending change of the window at
// once and hands the picture to the window system, so a mark taken next is
// the moment the stimulus can be seen.
class QWidget;

namespace kv::vision {

// Paints `area` (and whatever else of its window is waiting to be painted)
// now. Nothing happens while the area is hidden.
void PaintStimulusNow(QWidget* area);

}  // namespace kv::vision
