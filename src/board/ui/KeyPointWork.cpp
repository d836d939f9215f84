/*
 * Turns points of a scene into key points and back, and keeps the play picture ready for its
 * frames. Both changes follow one path through shared state: the flags of the point are written,
 * motion and timing are recomputed, the players' records are read back, and the marks and the
 * board are refreshed. The order counts, since each step works on what the one before left in the
 * globals.
 */
#include "board/ui/KeyPointWork.h"
#include "render/FrameState.h"

#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "board/KeyFrames.h"
#include "board/PieceWork.h"
#include "board/ScenePlay.h"
#include "board/SceneFrame.h"
#include "app/NavState.h"
#include "board/ui/BoardForm.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/ShowFrame.h"
#include "platform/Text.h"
#include "render/MarkerState.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"

#include <QFont>
#include <QFrame>
#include <QLineEdit>

#include <cmath>

namespace kv {

namespace {

// The players' records of the shown point as the motion left them.
void TakeBackPlayers(short p)
{
    // Player records start at 1. This must follow RecalcMotion, or the board would be redrawn with
    // positions from before the change.
    for (int i = 1; i <= gTeam1Size; ++i)
        gTeam1Current[i] = gTeam1Motion(i, p);
    for (int i = 1; i <= gTeam2Size; ++i)
        gTeam2Current[i] = gTeam2Motion(i, p);
}

void RepaintAllKeyMarks()
{
    for (int i = 0; i <= gLastPoint; ++i)
        PaintKeyMarkerByState(static_cast<short>(i));
}

}  // namespace

void RegisterKeyPoint(short p, bool sectionStart)
{
    // gMarkedPoint still names the old point here and becomes p only after all the marks are
    // repainted.
    PaintKeyMarkerByState(gMarkedPoint);
    gKeyPosition = p;
    KeepPhotoAtPoint(p);
    gCurrentPoint = p;
    // Point 0 gets 1 even when sectionStart is false; any other point gets just what the caller
    // asked for.
    gTimePoints[p].dt006 = (sectionStart || p == 0) ? 1 : 0;
    StoreKeyFrame();
    RecalcMotion();
    CalcSceneTiming();
    TakeBackPlayers(p);
    ClampFrameRedraw();
    RepaintAllKeyMarks();
    gMarkedPoint = p;
    ShowRegisteredPoint(p);
    gSceneDirty = 1;
}

void UnregisterKeyPoint(short p)
{
    PaintKeyMarkerByState(gMarkedPoint);
    DigitizeRowClear(p);
    gKeyPosition = p;
    gCurrentPoint = p;
    // At point 0 the two flags are left alone, but the recompute and the redraw below still run.
    if (p > 0) {
        gTimePoints[p].dt002 = 0;
        gTimePoints[p].dt006 = 0;
    }
    RecalcMotion();
    CalcSceneTiming();
    TakeBackPlayers(p);
    ClampFrameRedraw();
    RepaintAllKeyMarks();
    gMarkedPoint = p;
    ShowRegisteredPoint(p);
    gSceneDirty = 1;
}

void ShowRegisteredPoint(short p)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // Set before ShowFrameTime, which is given no point of its own.
    gCurrentPoint = p;
    // The slider's value is set by code: its scrub handler takes no drag.
    ShowFrameTime();
    b->WorkPointMoved(p);
}

namespace {

// The play picture of the pitch picture's size.
void SizePlayPicture(PictureBox& play, const PictureBox& pitch)
{
    const QImage& image = pitch.Canvas().Image();
    // An unchanged size keeps the image there is, so a running play does not make a new one for
    // each frame.
    if (play.Canvas().Image().size() != image.size())
        play.SetPictureSize(image.width(), image.height());
}

}  // namespace

void DrawPlayFrame(double f)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->picPitch || !b->Picture1)
        return;
    PictureBox* play = b->picPitch;
    PictureBox* pitch = b->Picture1;
    SizePlayPicture(*play, *pitch);
    if (play->geometry() != pitch->geometry())
        play->setGeometry(pitch->geometry());
    // The picture's change notice repaints what the frame changed.
    if (!DrawSceneFrame(play->Canvas(), pitch->Canvas(), f))
        play->update();
}

void ReadyPlayFrames()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->picPitch || !b->Picture1)
        return;
    SizePlayPicture(*b->picPitch, *b->Picture1);
    const QImage& pitch = b->Picture1->Canvas().Image();
    ReadyFrameBuffer(pitch.width(), pitch.height(), pitch.format());
}

QFont PlayFrameFont()
{
    BoardForm* b = gBoardForm;
    QFont font;
    if (b && b->lblPly1.At(1))
        font = b->lblPly1[1]->font();
    else if (b && b->lblPly1.At(0))
        font = b->lblPly1[0]->font();
    // The label size is rounded before it is enlarged: for size class 2, 8 * 1.69 = 13.52 gives
    // 14, and 14 * 1.3 = 18.2 gives 18 pixels.
    font.setPixelSize(RoundToInt(RoundHalfEven(8.0 * std::pow(1.3, gMarkerSizeClass)) * 1.3));
    font.setWeight(QFont::Normal);
    return font;
}

void TakeTypedWorkPoint(QLineEdit* box, const std::function<void(short)>& show)
{
    const TypedPoint t = CheckTypedPoint(box->text());
    // A valid number equal to gKeyPosition also takes the else branch: the box is rewritten and
    // show is not called.
    if (t.ok && t.point != gKeyPosition)
        show(t.point);
    else
        controls::ByCode([&] { box->setText(QString::number(gKeyPosition)); });
}

}  // namespace kv
