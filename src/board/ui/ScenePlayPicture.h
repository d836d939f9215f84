#pragma once
// The play picture of the viewer and the scene editor while a scene plays or
// its point slider is dragged. During a play or a drag the board shows its
// frames in the play picture picPitch laid over the hidden pitch picture
// Picture1; afterwards the pitch picture comes back with the frame of the
// point reached. The board keeps its own play buttons, play timer and play
// run (SectionPlay) and passes them in.
#include "board/ui/ControlArray.h"

#include <functional>

class QPushButton;
class QTimer;

namespace kv {

class BoardForm;
class SectionPlay;

// The start of a play at gCurrentPoint: "停止" / "止" on btnPlay(0) / (1),
// gPlayStartPoint the current point, gPlaying 1, the play run begun at the
// play clock's time, the play picture shown with the first frame in the
// pitch picture's place, and the play timer started.
void BeginScenePlay(BoardForm& b, const ControlArray<QPushButton>& btnPlay, SectionPlay& play, QTimer* timer);

// The end of a play: the play timer stopped, gPlaying 0, "プレイ" / "再"
// back on the buttons, the pitch picture at the play picture's height shown
// again with the frame of the point reached, which becomes the work point
// (WorkPointMoved), and the ball marker on top.
void EndScenePlay(BoardForm& b, const ControlArray<QPushButton>& btnPlay, QTimer* timer);

// Ends a running play as EndScenePlay does; nothing when none runs.
void StopScenePlay(BoardForm& b, const ControlArray<QPushButton>& btnPlay, QTimer* timer);

// One step of a running play at the play clock's time: the time into the
// section in lblCurTime, showPoint(point) when the shown point moved on, and
// the frame of the step drawn. False when the play ends (gPlaying 0, the
// section's last key point reached, a later section start or the span's end
// gSectionEnd reached): the board then ends it.
bool ScenePlayTick(BoardForm& b, SectionPlay& play, const std::function<void(short)>& showPoint);

// A slider drag that reaches a new point (gCurrentPoint): the point and its
// time into the section in lblCurPos and lblCurTime, and on the drag's first
// move the play picture shown in the pitch picture's place (the pitch
// picture redrawn without triangles, which the frames draw themselves).
void ScrubToPoint(BoardForm& b);

// The end of a slider drag: the pitch picture shown again, the play picture
// hidden.
void EndScrub(BoardForm& b);

}  // namespace kv
