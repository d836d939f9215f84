#pragma once
// Registering and cancelling a key point at the work point on the viewer and
// the editor, and the play picture the boards show their frames in while a
// scene plays or the slider is dragged. Everything acts on the current board
// (gBoardForm).
#include <functional>

class QFont;
class QLineEdit;

namespace kv {

// Point p becomes a key point holding the board's pieces: the photo mapping
// of p stored while the photo panel shows a photo, the section-start flag of
// p set (point 0 always stays a section start), the pieces stored, the
// motion and the timing recomputed, the players' records of p taken back,
// the board redrawn at p and every key mark repainted by its state. The
// board then reads p everywhere (ShowRegisteredPoint). The scene is marked
// changed; p becomes gKeyPosition, gCurrentPoint and gMarkedPoint.
void RegisterKeyPoint(short p, bool sectionStart);

// Point p (above 0) becomes a plain point again: its photo mapping cleared,
// its key and section-start flags 0, the motion and the timing recomputed,
// the players' records of p taken back, the board redrawn at p and every key
// mark repainted by its state. Point 0 keeps its flags. The board then reads
// p everywhere (ShowRegisteredPoint). The scene is marked changed; p becomes
// gKeyPosition, gCurrentPoint and gMarkedPoint.
void UnregisterKeyPoint(short p);

// The board shows point p, just registered or cancelled, as the point it
// stands on: the slider's handle, the point and time labels, the point box
// and the mark of p drawn as the current one (WorkPointMoved). A play or a
// step then goes on from the point the board reads.
void ShowRegisteredPoint(short p);

// The key buttons act on the work point the marks show. When the work-point
// box is left, a number typed in it but not yet confirmed becomes that point
// through show (a click on "設定" leaves the box first); any other text gives
// way to gKeyPosition again.
void TakeTypedWorkPoint(QLineEdit* box, const std::function<void(short)>& show);

// The play picture picPitch with the pitch picture's place and size, the
// frame of fraction f of the way from gCurrentPoint to the next point drawn
// into it over the pitch picture.
void DrawPlayFrame(double f);

// The play picture sized to the pitch picture and the frame buffer made,
// before a play: a lesson just chosen is played next, and its first frame
// then takes no new memory.
void ReadyPlayFrames();

// The name font of the play frames: the font of the first player label at
// 1.3 times the label size of the marker size class, normal weight.
QFont PlayFrameFont();

}  // namespace kv
