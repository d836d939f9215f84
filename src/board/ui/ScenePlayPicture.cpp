/*
 * Swaps the still picture Picture1 for the play picture picPitch while a scene plays or the slider
 * is dragged, and back again afterwards. BeginScenePlay draws the first frame and starts the
 * timer, ScenePlayTick advances by the clock and tells whether play goes on, and EndScenePlay
 * restores the still picture. gPlaying and gSliderDrag carry the state between these calls.
 */
#include "board/ui/ScenePlayPicture.h"

#include "board/BoardState.h"
#include "board/ScenePlay.h"
#include "board/ui/BoardForm.h"
#include "board/ui/KeyPointWork.h"
#include "board/ui/ShowFrame.h"
#include "platform/Text.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "render/PitchRedraw.h"
#include "render/ui/PictureBox.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kv {

namespace {

void ShowPlayCaptions(const ControlArray<QPushButton>& btnPlay, bool playing)
{
    btnPlay[0]->setText(playing ? QStringLiteral("停止") : QStringLiteral("プレイ"));
    btnPlay[1]->setText(playing ? QStringLiteral("止") : QStringLiteral("再"));
}

}  // namespace

void BeginScenePlay(BoardForm& b, const ControlArray<QPushButton>& btnPlay, SectionPlay& play, QTimer* timer)
{
    ShowPlayCaptions(btnPlay, true);
    // ScenePlayTick compares against this point to find the start of a later section.
    gPlayStartPoint = gCurrentPoint;
    gPlaying = 1;
    b.picPitch->lower();
    b.picPitch->setGeometry(b.Picture1->geometry());
    gPlayFont = PlayFrameFont();
    play.Begin(PlayClockMs());
    DrawPlayFrame(0.0);
    // Only the play picture changes place in the stacking: the panels over
    // the pitch (help, cursor) stay in front.
    b.picPitch->show();
    // Hidden only once the play picture, with its first frame drawn, is shown in the same place.
    b.Picture1->hide();
    timer->start();
}

void EndScenePlay(BoardForm& b, const ControlArray<QPushButton>& btnPlay, QTimer* timer)
{
    timer->stop();
    gPlayFont.reset();
    gPlaying = 0;
    ShowPlayCaptions(btnPlay, false);
    b.MovePicture(b.Picture1, b.PictureOrigin(b.Picture1).x(), b.PictureOrigin(b.picPitch).y());
    gBallColorShown = QStringLiteral(" ");
    ShowCurrentFrame();
    b.WorkPointMoved(gCurrentPoint);
    b.imgBall->raise();
    b.Picture1->show();
    b.picPitch->hide();
}

void StopScenePlay(BoardForm& b, const ControlArray<QPushButton>& btnPlay, QTimer* timer)
{
    // Either sign is enough: a tick can clear gPlaying while the timer still runs, and the ending
    // work is still due then.
    if (timer->isActive() || gPlaying == 1)
        EndScenePlay(b, btnPlay, timer);
}

bool ScenePlayTick(BoardForm& b, SectionPlay& play, const std::function<void(short)>& showPoint)
{
    if (gPlaying == 0)
        return false;
    const PlayStep s = play.Advance(PlayClockMs());
    // An ended step leaves the time caption and the last frame as they are.
    if (s.ended)
        return false;
    b.lblCurTime->setText(s.timeText);
    if (s.pointChanged)
        showPoint(s.point);
    DrawPlayFrame(s.fraction);
    // The frame of this tick is already drawn; clearing gPlaying makes the result false, but the
    // timer runs on until EndScenePlay.
    if (play.AtLaterSectionStart(gPlayStartPoint))
        gPlaying = 0;
    return gCurrentPoint < gSectionEnd && gPlaying != 0;
}

void ScrubToPoint(BoardForm& b)
{
    b.lblCurPos->setText(QString::number(gCurrentPoint));
    b.lblCurTime->setText(FormatFixed(SectionSecondsAt(gCurrentPoint), QStringLiteral("###0.00")));
    // The captions follow every change, but the pictures are swapped once per drag: 1 becomes 2
    // below, and EndScrub sets 0.
    if (gSliderDrag != 1)
        return;
    b.picPitch->setGeometry(b.Picture1->geometry());
    b.picPitch->show();
    b.picPitch->raise();
    if (gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1)
        RedrawPitchPlain(b.Picture1->Canvas());
    b.Picture1->hide();
    gSliderDrag = 2;
}

void EndScrub(BoardForm& b)
{
    gSliderDrag = 0;
    b.Picture1->show();
    b.picPitch->hide();
}

}  // namespace kv
