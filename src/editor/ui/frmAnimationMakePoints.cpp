// The scene editor's time axis and pitch view: the key points and the work
// point, stepping, scrubbing and playing, the pitch size, orientation and
// panning, and the mouse of its single controls.
#include "editor/ui/frmAnimationMake.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/KeyFrames.h"
#include "board/PieceWork.h"
#include "board/PointRefresh.h"
#include "board/Trails.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/BoardHandlers.h"
#include "board/ui/BoardWork.h"
#include "board/ui/KeyPointWork.h"
#include "board/ui/Markers.h"
#include "board/ui/Overlays.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/ScenePlayPicture.h"
#include "board/ui/ShowFrame.h"
#include "board/ui/SliderPointKeys.h"
#include "editor/EditorRules.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace kv {

using namespace controls;

namespace {

const QString kUnit = QStringLiteral("f0220-");

}  // namespace

void frmAnimationMake::wirePoints()
{
    // Connects a click to work run through Guarded. The function is moved into the connection, so
    // it lives as long as the connection does. Its captured index must be held by value, because
    // the loop variables are gone by the time a click arrives.
    auto click = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f = std::move(f)] { Guarded(kUnit, f); });
    };
    for (int i = 1; i <= 4; ++i)
        click(btnKeyFr[i], [this, i] { btnKeyFr_Click(i); });
    for (int i = 0; i < 2; ++i) {
        click(btnPlay[i], [this, i] { btnPlay_Click(i); });
        connect(btnAnime[i], &QPushButton::pressed, this, [this, i] { Guarded(kUnit, [this, i] { btnAnime_MouseDown(i); }); });
        connect(btnAnime[i], &QPushButton::released, this, [this, i] { btnAnime_MouseUp(i); });
    }
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded(kUnit, [this] { Timer1_Timer(); }); });
    // When Guarded returns false for a tick, the play is ended here. Otherwise the timer would
    // stay active and call the same tick again.
    connect(m_playTimer, &QTimer::timeout, this, [this] {
        if (!Guarded(kUnit, [this] { PlayTick(); }))
            endPlay();
    });
    Slider1->installEventFilter(this);
    // valueChanged also fires when code moves the slider, as showPlayPoint does on every point it
    // shows. Slider1_Scroll tells the two apart by gSliderDrag, so this connection needs no test
    // of its own.
    connect(Slider1, &QSlider::valueChanged, this, [this] { Guarded(kUnit, [this] { Slider1_Scroll(); }); });
    // The two slider handlers are the same ones eventFilter gives to SliderPointEvent, so both
    // routes end in the same press and release work. The two empty places are the text box
    // handlers, which have no part here.
    FollowSliderSteps(Slider1, kUnit,
                      {[this] { Slider1_MouseDown(); }, [this](short point) { Slider1_MouseUp(point); }, {}, {}});
    txtPoint->installEventFilter(this);
    // ShowKeyPosition writes this spin box through ByCode. The test keeps such a write from being
    // taken for a user's change and starting the work again.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { UpDown1_Change(); });
    });
    lblCurPos->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// Key marks and the work point
// ---------------------------------------------------------------------------------------

void frmAnimationMake::PaintKeyMarker(short point) { PaintKeyMarkerByState(point); }

void frmAnimationMake::PaintKeyMarkerCurrent(short point) { MarkCurrentKeyPosition(point); }

// Moves the highlight on the key row. The old mark goes back to its state colour first and the new
// one is highlighted after it: going from 3 to 7 repaints 3, marks 7 and leaves gMarkedPoint at 7.
// When both are the same point, the reverse order would wipe the highlight just painted.
// gMarkedPoint changes last because it names the mark to be restored.
void frmAnimationMake::MarkWorkPoint(short point)
{
    gKeyPosition = point;
    PaintKeyMarker(gMarkedPoint);
    PaintKeyMarkerCurrent(point);
    gMarkedPoint = point;
}

// Brings the mark, the text box and the spin box to one work point. It changes neither
// gCurrentPoint nor the pitch, so callers that move the shown instant set gCurrentPoint and call
// ShowCurrentFrame themselves.
void frmAnimationMake::ShowKeyPosition(short point)
{
    MarkWorkPoint(point);
    ByCode([&] {
        txtPoint->setText(QString::number(point));
        UpDown1->setValue(point);
    });
}

// Index 1 registers the work point as a key point, 2 unregisters it, 3 and 4 go to the previous
// and next key point. A false result from CheckAngleEditing stops all four before anything
// changes.
void frmAnimationMake::btnKeyFr_Click(int index)
{
    if (!CheckAngleEditing())
        return;
    switch (index) {
    case 1: {
        // The number in the text box is taken first, so that the button acts on what the user sees
        // there even if Enter was not pressed.
        const short p = TakeTypedWorkPoint();
        RegisterKeyPoint(p, p == 0);
        return;
    }
    case 2: {
        const short p = TakeTypedWorkPoint();
        // Point 0 stays a key point: the request is refused with a message before anything is
        // unregistered.
        if (p == 0) {
            MsgBox(QStringLiteral("最初のポイントは消去できません。"));
            return;
        }
        UnregisterKeyPoint(p);
        // With the photo bar open, the mode goes over to placing on the pitch once the key point
        // is gone.
        if (fraGazo->isVisible())
            optPitchGazo[1]->setChecked(true);
        return;
    }
    case 3:
        if (gCurrentPoint < 1)
            return;
        PaintKeyMarker(gMarkedPoint);
        // A negative result, for no earlier key point, is raised to 0, so the step back ends at
        // the first point.
        gCurrentPoint = std::max<short>(0, PrevKeyPoint(gCurrentPoint));
        KeyPositionChanged();
        ShowCurrentFrame();
        ShowKeyPosition(gCurrentPoint);
        return;
    case 4: {
        const short k = NextKeyPoint(gCurrentPoint);
        // A negative result means there is no later key point. It is tested before gCurrentPoint
        // is touched, so the display stays as it was.
        if (k < 0)
            return;
        gCurrentPoint = k;
        PaintKeyMarker(gMarkedPoint);
        KeyPositionChanged();
        ShowCurrentFrame();
        ShowKeyPosition(k);
        return;
    }
    default:
        return;
    }
}

// Makes the given point the work point and the shown point, then stores the frame there.
// StoreKeyFrame takes no argument, so the globals must name the point before the call. The motion
// is recalculated after the store and before the redraw, so that the picture shows the new key.
// Point 0 keeps its dt006.
void frmAnimationMake::btnKeyFr5_Click(int index)
{
    const short i = static_cast<short>(index);
    PaintKeyMarker(gMarkedPoint);
    gKeyPosition = i;
    gCurrentPoint = i;
    if (i > 0)
        gTimePoints[i].dt006 = 0;
    StoreKeyFrame();
    RecalcMotion();
    ShowCurrentFrame();
    ByCode([&] { txtPoint->setText(QString::number(i)); });
    gSceneDirty = 1;
    gMarkedPoint = i;
}

// Clears dt002 and dt006 of a point without storing a frame; point 0 keeps both. showPlayPoint
// reads a dt002 of zero as a point that takes its frame from dt011. The recalculation must follow
// the clearing, or the redraw would still show the old motion.
void frmAnimationMake::btnKeyFr6_Click(int index)
{
    const short i = static_cast<short>(index);
    PaintKeyMarker(gMarkedPoint);
    gKeyPosition = i;
    gCurrentPoint = i;
    if (i > 0) {
        gTimePoints[i].dt002 = 0;
        gTimePoints[i].dt006 = 0;
    }
    RecalcMotion();
    ShowCurrentFrame();
    ByCode([&] { txtPoint->setText(QString::number(i)); });
    // The mark is coloured directly instead of through MarkWorkPoint. Setting gMarkedPoint next
    // lets the following move of the work point repaint it by its state.
    lblKeyFr1[i]->SetBackColor(QColor(0, 0, 0xC0));
    gMarkedPoint = i;
    gSceneDirty = 1;
}

// Only the work point moves; the pitch goes on showing gCurrentPoint.
void frmAnimationMake::lblKeyFr1_Click(int index) { ShowKeyPosition(static_cast<short>(index)); }

void frmAnimationMake::lblCurPos_Click()
{
    LoadFramePieces();
    ClampFrameRedraw();
}

// Takes the typed number on Enter (13) or Tab (9) only. Text that fails the check gives a message
// and is replaced by the reset text, and the work point stays where it was.
void frmAnimationMake::txtPoint_KeyDown(int keyCode)
{
    if (keyCode != 13 && keyCode != 9)
        return;
    const TypedPoint t = CheckTypedPoint(txtPoint->text());
    if (!t.ok) {
        MsgBox(t.message);
        ByCode([&] { txtPoint->setText(t.resetText); });
        return;
    }
    ShowKeyPosition(t.point);
}

void frmAnimationMake::txtPoint_LostFocus() { TakeTypedWorkPoint(); }

short frmAnimationMake::TakeTypedWorkPoint()
{
    // The kv:: prefix is needed: without it the name would find this member, not the shared
    // function. The callback sets gKeyPosition through MarkWorkPoint, so if it is not called, the
    // return value is the previous work point.
    kv::TakeTypedWorkPoint(txtPoint, [this](short p) { ShowKeyPosition(p); });
    return gKeyPosition;
}

void frmAnimationMake::WorkPointMoved(short point) { ShowKeyPosition(point); }

void frmAnimationMake::UpDown1_Change() { ShowKeyPosition(static_cast<short>(UpDown1->value())); }

// ---------------------------------------------------------------------------------------
// Stepping
// ---------------------------------------------------------------------------------------

void frmAnimationMake::stepOnce(short direction)
{
    // Direction 1 goes back and 2 forward, each held inside 0 to gLastPoint: with gLastPoint at
    // 90, a step forward from 90 stays at 90. Any other value leaves the point alone and only
    // refreshes the display.
    if (direction == 1)
        gCurrentPoint = std::max<short>(0, gCurrentPoint - 1);
    else if (direction == 2)
        gCurrentPoint = std::min<short>(gLastPoint, gCurrentPoint + 1);
    KeyPositionChanged();
    ShowCurrentFrame();
    ShowKeyPosition(gCurrentPoint);
}

// A running play is stopped first, so that its ticks do not move the point as well. The first step
// is taken at once and Timer1 repeats it until the button is released. Index 0 becomes direction 1
// (back) and index 1 becomes direction 2 (forward).
void frmAnimationMake::btnAnime_MouseDown(int index)
{
    ParkSpaceMarkers();
    StopPlay();
    mStepDirection = static_cast<short>(index + 1);
    stepOnce(mStepDirection);
    Timer1->start();
}

void frmAnimationMake::btnAnime_MouseUp(int)
{
    Timer1->stop();
    mStepDirection = 0;
}

void frmAnimationMake::Timer1_Timer() { stepOnce(mStepDirection); }

// ---------------------------------------------------------------------------------------
// Slider
// ---------------------------------------------------------------------------------------

void frmAnimationMake::Slider1_MouseDown() { gSliderDrag = 1; }

void frmAnimationMake::Slider1_Scroll()
{
    // Without a drag the change came from code, for instance from the play moving the slider, and
    // must not start a scrub.
    if (gSliderDrag == 0)
        return;
    const short v = static_cast<short>(Slider1->value());
    if (v == gCurrentPoint)
        return;
    gCurrentPoint = v;
    KeyPositionChanged();
    // While a photo is being placed, the full frame is shown at each point instead of the scrub
    // picture.
    if (gPhotoPlacing == 1) {
        ShowCurrentFrame();
        ShowKeyPosition(gCurrentPoint);
        return;
    }
    ScrubToPoint(*this);
    AutoPlay1();
}

void frmAnimationMake::AutoPlay1()
{
    // The frame draws the triangles of the instant itself.
    DrawPlayFrame(0.0);
    // Leaves no play marked as running after this single frame. With gPlaying at 1, btnPlay_Click
    // would take the next press as a stop.
    gPlaying = 0;
    ShowKeyPosition(gCurrentPoint);
}

// Ends a drag. Unlike Slider1_Scroll it does not skip an unchanged point, because the scrub
// picture has to be replaced by the full frame even when the slider already stands there. EndScrub
// comes after that redraw.
void frmAnimationMake::Slider1_MouseUp(short point)
{
    gCurrentPoint = point;
    KeyPositionChanged();
    ShowCurrentFrame();
    ShowKeyPosition(gCurrentPoint);
    EndScrub(*this);
}

// ---------------------------------------------------------------------------------------
// Play
// ---------------------------------------------------------------------------------------

bool frmAnimationMake::IsPlaying() const { return m_playTimer->isActive(); }

void frmAnimationMake::btnPlay_Click(int index)
{
    // Either button stops a play that is running, so index matters only when a play starts.
    if (gPlaying == 1 || IsPlaying()) {
        StopPlay();
        return;
    }
    // The pitch is redrawn to take off triangles drawn for the standing frame; the play frames
    // draw their own.
    if (gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1)
        RedrawPitch(Picture1->Canvas());
    PaintKeyMarker(gCurrentPoint);
    if (index == 1) {
        gSectionStart = 0;
        gCurrentPoint = 0;
        KeyPositionChanged();
        ShowCurrentFrame();
    }
    // The play runs to the scene's last key point (taken after the refresh
    // above, whose timing would end it at the first later section start). A
    // play from the current point stops at a later section start when it
    // reaches it; "再" plays the whole scene, in the length the board shows.
    const short last = LastKeyPointAfter(gSectionStart);
    // A negative result leaves gSectionEnd as it was.
    if (last >= 0)
        gSectionEnd = last;
    // The scene's length is shared evenly among its points: 120 seconds over 60 points gives 2
    // seconds each.
    gPointSeconds = gSceneSeconds / gLastPoint;
    m_play.PassSectionStarts(index == 1);
    BeginScenePlay(*this, btnPlay, m_play, m_playTimer);
}

void frmAnimationMake::PlayTick()
{
    // A false result from the tick is the normal end of the play. A tick that fails is ended in
    // the timer connection instead.
    if (!ScenePlayTick(*this, m_play, [this](short r) { showPlayPoint(r); }))
        endPlay();
}

// Brings the controls along to the point the play has reached. The number fields, list and slider
// are written through ByCode, so that their handlers can tell this from a user's change.
void frmAnimationMake::showPlayPoint(short r)
{
    ByCode([&] { txtPoint->setText(QString::number(r)); });
    lblCurPos->setText(QString::number(r));
    const TimePointRec& tp = gTimePoints[r];
    // A point with dt002 set is its own frame; any other uses the one its dt011 names. With r at
    // 7, dt002 at 0 and dt011 at 5, gEditFrame becomes 5. The value indexes gTimePoints just
    // below, so it must be a valid point.
    gEditFrame = tp.dt002 != 0 ? r : tp.dt011;
    if (cmbSpPos->count() > 0)
        ByCode([&] { cmbSpPos->setCurrentIndex(gTimePoints[gEditFrame].dt011); });
    GazoOfFrameShow();
    MarkWorkPoint(r);
    // The slider's change signal reaches Slider1_Scroll, which ignores it while gSliderDrag is 0.
    ByCode([&] { Slider1->setValue(r); });
}

void frmAnimationMake::StopPlay() { StopScenePlay(*this, btnPlay, m_playTimer); }

void frmAnimationMake::endPlay() { EndScenePlay(*this, btnPlay, m_playTimer); }

// ---------------------------------------------------------------------------------------
// Pitch view and display
// ---------------------------------------------------------------------------------------

void frmAnimationMake::ScrollChanged() { ScrollPitchAndKeep(*this); }

void frmAnimationMake::opPitch_Click()
{
    // The option buttons also change while the form is being built; until mLoaded is 1 this is not
    // a user's choice.
    if (mLoaded != 1)
        return;
    StopPlay();
    HelpPitchLayout(opPitch[0]->isChecked());
}

void frmAnimationMake::cmbDisp_Click()
{
    // The choice is passed on in every case, and the flag tells whether it came from the user on a
    // loaded form. cmbSize_Click instead returns early when code set the list.
    MarkerStyleChoose(cmbDisp->currentIndex(), mLoaded != 0 && gControlSetByCode != 1);
}

void frmAnimationMake::cmbSize_Click()
{
    if (gControlSetByCode == 1)
        return;
    MarkerSizeChoose(cmbSize->currentIndex(), mLoaded > 0);
}

void frmAnimationMake::chkChange_Click()
{
    // The swap is stored with the next key point: an edit of the scene.
    if (gControlSetByCode != 1 && mLoaded == 1)
        gSceneDirty = 1;
    // Runs for changes made by code too, with the second argument telling them apart. Only the
    // dirty mark above is limited to the user's own change.
    HalfTurnChoose(chkChange->isChecked(), gControlSetByCode != 1);
}

// ---------------------------------------------------------------------------------------
// Trails, placement aid and coaching label
// ---------------------------------------------------------------------------------------

void frmAnimationMake::btnKiseki_Click() { DrawTrails(Picture1->Canvas(), gStartPoint, gEndPoint, 1, 1); }

void frmAnimationMake::btnPicClear_Click() { ClearBoardDrawings(); }

void frmAnimationMake::btnMove_Click()
{
    if (fraMove->isVisible()) {
        fraMove->hide();
        return;
    }
    // Each opening starts from the same place, and KeepOverPitch adjusts it before the panel
    // becomes visible.
    fraMove->move(0, 112);
    KeepOverPitch(fraMove);
    fraMove->raise();
    fraMove->show();
}

void frmAnimationMake::Command3_Click() { fraMove->hide(); }

void frmAnimationMake::chkMoveBall_Click()
{
    if (chkMoveBall->isChecked())
        BallRegionSquare();
    else
        BallRegionRound();
}

void frmAnimationMake::optMove1_Click(int index) { ResetTeam1Regions(static_cast<short>(index)); }

void frmAnimationMake::optMove2_Click(int index) { ResetTeam2Regions(static_cast<short>(index)); }

void frmAnimationMake::lblCoach_Click() { CoachLabelClick(lblCoach); }

// ---------------------------------------------------------------------------------------
// Mouse and keys of single controls
// ---------------------------------------------------------------------------------------

bool frmAnimationMake::eventFilter(QObject* watched, QEvent* event)
{
    const SliderPointHandlers sliderPoint{
        [this] { Slider1_MouseDown(); }, [this](short point) { Slider1_MouseUp(point); },
        [this](int keyCode) { txtPoint_KeyDown(keyCode); }, [this] { txtPoint_LostFocus(); }};
    // A result with a value means the slider or text box event was dealt with, and that value is
    // the filter's answer. Without one, the event goes on to the tests below.
    if (const auto used = SliderPointEvent(watched, event, Slider1, txtPoint, kUnit, sliderPoint))
        return *used;
    const QEvent::Type type = event->type();
    // These labels have no click signal, so a release of the mouse counts as the click. Returning
    // true keeps the event from the label itself.
    if (type == QEvent::MouseButtonRelease) {
        if (watched == lblCoach) {
            lblCoach_Click();
            return true;
        }
        if (watched == lblCurPos) {
            Guarded(kUnit, [this] { lblCurPos_Click(); });
            return true;
        }
        for (int i = 0; i < 2; ++i) {
            if (watched == lblSinshuku[i]) {
                lblSinshuku_Click(i);
                return true;
            }
        }
        for (int i = 0; i <= lblKeyFr1.UBound(); ++i) {
            if (watched == lblKeyFr1.At(i)) {
                Guarded(kUnit, [this, i] { lblKeyFr1_Click(i); });
                return true;
            }
        }
    }
    // The panels are dragged by their own surface. FrameDragEvent sees every event type, not only
    // releases, and those it does not use fall through to the base class.
    for (QFrame* f : {fraCursor, fraSpace, fraHelp}) {
        if (watched == f && FrameDragEvent(f, event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv
