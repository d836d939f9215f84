// The tactics viewer opened as the main menu's direct entry and from the data
// selection, driven like a user: stepping, slider, key points, play by the
// play clock, overlays and the scene records.
#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "content/BuiltinContent.h"
#include "platform/ui/Forms.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "board/ui/BoardControls.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PointSlider.h"
#include "board/ui/ShowFrame.h"
#include "store/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "scene/SceneIds.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "store/ThemeState.h"
#include "board/ScenePlay.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace kv;

namespace {

// Runs each test against one viewer form and the board state it shares through globals such as
// gCurrentPoint, gTimePoints and gSceneHeader. Tests drive the form by clicks or direct handler
// calls, then read both the widgets and the globals. Message boxes and name prompts are answered
// from the queues in dialogs, so a test must fill those before the action that asks. viewer is
// declared last, so it is also the first of the three members to be destroyed.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::StartViewerWorld(QStringLiteral("ViewerBoard"));
    }
    // The form is destroyed before the board globals are reset, so no live viewer is left standing
    // on cleared state. reset() on an empty pointer does nothing, which covers tests that build
    // the form another way.
    void TearDown() override
    {
        test::EndViewerWorld();
        viewer.reset();
        test::ResetBoardTestState();
    }
    // The fixture keeps ownership; the returned pointer is a plain view that stays valid until
    // viewer is reset or replaced.
    frmAnimationPitch* OpenDirect()
    {
        viewer = test::OpenDirectViewer(1);
        return viewer.get();
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationPitch> viewer;
};

TEST_F(ViewerTest, DirectEntryShowsTheDefaultLessonAtPointZero)
{
    frmAnimationPitch* v = OpenDirect();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("戦術分析"));
    EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(v));
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System34301"));
    EXPECT_EQ(gCurrentPoint, 0);
    // The direct entry shows the lesson combo and hides the save button;
    // LayoutFollowsTheLevelAndTheCategory checks the reverse for the other way of opening.
    EXPECT_TRUE(v->fraTheme->isVisible());
    EXPECT_FALSE(v->btnDataSave->isVisible());
    EXPECT_TRUE(v->fraTateYoko->isVisible());
    EXPECT_EQ(v->mLoaded, 1);
    EXPECT_TRUE(v->grab().save(roots.base() + QStringLiteral("/viewer_direct.png")));
}


// Picks a scene of the direct entry's combo by its id.
void PickScene(frmAnimationPitch* v, const QString& id)
{
    for (int i = 0; i < v->cmbTheme->count(); ++i) {
        // The item data, not the combo row, is the index into gSceneList, so the two lists need
        // not have the same order or length.
        const int n = v->cmbTheme->itemData(i).toInt();
        if (gSceneList[n].Scene_ID.trimmed() == id) {
            // Selecting the row makes the form load the scene through its own change handling. Qt
            // sends no index change when the row is already current, so picking the shown scene
            // again does not reload it.
            v->cmbTheme->setCurrentIndex(i);
            return;
        }
    }
    // FAIL leaves this helper and marks the test failed, but the calling test carries on with the
    // old scene.
    FAIL() << "scene not listed: " << id.toStdString();
}

// Enters a point as the user would, by filling the box and passing key code 13 straight to the
// handler, so the box needs no keyboard focus.
void TypePoint(frmAnimationPitch* v, const QString& text)
{
    v->txtPoint->setText(text);
    v->txtPoint_KeyDown(13);
}

TEST_F(ViewerTest, StepButtonsMoveOnePointAndStopAtTheEnds)
{
    frmAnimationPitch* v = OpenDirect();
    for (int i = 0; i < 10; ++i)
        v->btnAnime[1]->click();
    EXPECT_EQ(gCurrentPoint, 10);
    EXPECT_EQ(v->txtPoint->text(), QStringLiteral("10"));
    // One step has to reach the box, the slider and the label together; any of them lagging behind
    // gCurrentPoint would show here.
    EXPECT_EQ(v->Slider1->value(), 10);
    EXPECT_EQ(v->lblCurPos->text(), QStringLiteral("10"));
    EXPECT_FALSE(v->Timer1->isActive());  // released: no repeat
    v->btnAnime[0]->click();
    EXPECT_EQ(gCurrentPoint, 9);

    // Held: the 200 ms repeat moves on and stops at point 0.
    gCurrentPoint = 2;
    // The press itself takes the first step, 2 to 1, and starts the timer; the tick is called by
    // hand below, so the test does not wait 200 ms.
    v->btnAnime_MouseDown(0);
    EXPECT_EQ(gCurrentPoint, 1);
    EXPECT_TRUE(v->Timer1->isActive());
    EXPECT_EQ(v->Timer1->interval(), 200);
    v->Timer1_Timer();
    EXPECT_EQ(gCurrentPoint, 0);
    // Reaching point 0 stops the timer and clears the direction although the button is still down.
    EXPECT_FALSE(v->Timer1->isActive());
    EXPECT_EQ(v->mStepDirection, 0);
    // A new press at point 0 must not go to -1.
    v->btnAnime_MouseDown(0);
    EXPECT_EQ(gCurrentPoint, 0);
    v->btnAnime_MouseUp(0);
}

TEST_F(ViewerTest, SliderReleaseGivesThePointUnderTheMouse)
{
    frmAnimationPitch* v = OpenDirect();
    // Releases left and right of the slider, from a point between.
    struct Case {
        int x;
        short point;
    };
    const int y = v->Slider1->height() / 2;
    // Both releases lie 40 pixels outside the slider, so the position has to be clamped: x = -40
    // gives point 0 and width + 40 gives point 100.
    for (const Case c : {Case{-40, 0}, Case{v->Slider1->width() + 40, 100}}) {
        gCurrentPoint = 50;
        // Writing gCurrentPoint alone leaves the controls on their old values; showing the frame
        // brings them to 50 before the drag begins.
        ShowCurrentFrame();
        v->Slider1_MouseDown();
        QTest::mouseRelease(v->Slider1, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, y));
        EXPECT_EQ(gCurrentPoint, c.point);
        EXPECT_EQ(gKeyPosition, c.point);
        // The release must end the drag state and swap the pictures back, or the fixed pitch
        // picture would stay hidden behind picPitch.
        EXPECT_EQ(gSliderDrag, 0);
        EXPECT_TRUE(v->Picture1->isVisible());
        EXPECT_FALSE(v->picPitch->isVisible());
    }
}

TEST_F(ViewerTest, SliderScrubDrawsOffScreenUntilRelease)
{
    frmAnimationPitch* v = OpenDirect();
    v->Slider1_MouseDown();
    // A value change between press and release counts as scrubbing: gSliderDrag becomes 2 and
    // picPitch takes the place of Picture1.
    v->Slider1->setValue(40);
    EXPECT_EQ(gCurrentPoint, 40);
    EXPECT_EQ(gSliderDrag, 2);
    EXPECT_TRUE(v->picPitch->isVisible());
    EXPECT_FALSE(v->Picture1->isVisible());
    // Scrubbing shows the same picture as a play does, yet it must not be taken for one.
    EXPECT_EQ(gPlaying, 0);
    v->Slider1_MouseUp(40);
    EXPECT_EQ(gCurrentPoint, 40);
    EXPECT_TRUE(v->Picture1->isVisible());
}

TEST_F(ViewerTest, TypedPointIsCheckedAndMovesOnlyTheWorkingPoint)
{
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    struct Case {
        const char* typed;
        const char* message;
        const char* after;
    };
    // Text that is no number gets the upper-limit message but falls back to 0, while 150 gets the
    // same message and is pulled to 100. -3 has its own message and is raised to 0.
    const Case cases[] = {
        {"abc", "100以下の数字を入力してください。", "0"},
        {"-3", "0以上の数字を入力してください。", "0"},
        {"150", "100以下の数字を入力してください。", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorder keeps earlier messages, so it is emptied for each case to make the count of
        // one meaningful.
        dialogs.messages.clear();
        TypePoint(v, QString::fromUtf8(c.typed));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message));
        EXPECT_EQ(v->txtPoint->text(), QString::fromUtf8(c.after));
    }
    dialogs.messages.clear();
    TypePoint(v, QStringLiteral("42"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Two positions are kept apart: gKeyPosition is the point the key buttons work on,
    // gCurrentPoint the one the pitch shows. Typing 42 moves the first and leaves the second at 0.
    EXPECT_EQ(gKeyPosition, 42);
    EXPECT_EQ(gCurrentPoint, 0);  // the pitch keeps its point
    // The working point has its own colour by kind: dark blue on a plain point, red on a key
    // point. When the working point moves from 42 to 25, label 42 falls back to the plain cyan.
    EXPECT_EQ(v->lblKeyFr1[42]->BackColor(), QColor(0, 0, 0xC0));
    v->lblKeyFr1_Click(25);  // a key point of the lesson
    EXPECT_EQ(gKeyPosition, 25);
    EXPECT_EQ(v->lblKeyFr1[25]->BackColor(), QColor(255, 0, 0));
    EXPECT_EQ(v->lblKeyFr1[42]->BackColor(), QColor(0, 255, 255));
    EXPECT_EQ(gCurrentPoint, 0);
}

TEST_F(ViewerTest, KeyPointsAreSetAndClearedAtTheTypedPoint)
{
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    // The test needs a point that is not yet a key point; a lesson with one at 30 would make the
    // next checks pass without the button doing anything.
    ASSERT_EQ(gTimePoints[30].dt002, 0);
    gSceneDirty = 0;
    TypePoint(v, QStringLiteral("30"));
    v->btnKeyFr[1]->click();  // 設定
    EXPECT_EQ(gTimePoints[30].dt002, 1);
    EXPECT_EQ(gTimePoints[30].dt006, 0);
    // Unlike typing, setting a key point brings the pitch to it as well, so both positions are now
    // 30.
    EXPECT_EQ(gCurrentPoint, 30);
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(v->lblKeyFr1[30]->BackColor(), QColor(255, 0, 0));

    v->btnKeyFr[0]->click();  // 始点
    EXPECT_EQ(gTimePoints[30].dt006, 1);
    // The working point's colour hides whether it starts a section, so the working point is moved
    // to 40 to let label 30 show magenta.
    v->lblKeyFr1_Click(40);
    EXPECT_EQ(v->lblKeyFr1[30]->BackColor(), QColor(255, 0, 255));

    TypePoint(v, QStringLiteral("30"));
    v->btnKeyFr[2]->click();  // 消去
    // Clearing takes away the key point and the section start together; a section start without a
    // key point must not remain.
    EXPECT_EQ(gTimePoints[30].dt002, 0);
    EXPECT_EQ(gTimePoints[30].dt006, 0);
    EXPECT_EQ(v->lblKeyFr1[30]->BackColor(), QColor(0, 0, 0xC0));  // the plain point the board stands on
    v->lblKeyFr1_Click(40);
    EXPECT_EQ(v->lblKeyFr1[30]->BackColor(), QColor(0, 255, 255));  // then painted by its state

    // Point 0 stays a key point and a section start.
    TypePoint(v, QStringLiteral("0"));
    v->btnKeyFr[1]->click();
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    // The clear button is accepted at point 0 but has no effect on either flag, since the first
    // section needs its start there.
    v->btnKeyFr[2]->click();
    EXPECT_EQ(gTimePoints[0].dt002, 1);
    EXPECT_EQ(gTimePoints[0].dt006, 1);
}

TEST_F(ViewerTest, KeyPointAndSectionJumps)
{
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    // The lesson has key points at 0, 25, 50, 75 and 100, so two jumps forward from 0 reach 50 and
    // one back gives 25.
    v->btnKeyFr[4]->click();
    EXPECT_EQ(gCurrentPoint, 25);
    v->btnKeyFr[4]->click();
    EXPECT_EQ(gCurrentPoint, 50);
    v->btnKeyFr[3]->click();
    EXPECT_EQ(gCurrentPoint, 25);
    // No section start after point 25: the point stays.
    v->btnStart[1]->click();
    EXPECT_EQ(gCurrentPoint, 25);
    // The flag is written directly, without the buttons, to give the jump a target after 25. Back
    // from 75 then goes to 0, because 25 and 50 are key points but start no section.
    gTimePoints[75].dt006 = 1;
    v->btnStart[1]->click();
    EXPECT_EQ(gCurrentPoint, 75);
    v->btnStart[0]->click();
    EXPECT_EQ(gCurrentPoint, 0);
}

// The serial number of an image's memory (the high half of its cache key),
// which no later image shares.
qint64 Serial(const QImage& image) { return image.cacheKey() >> 32; }

// A play starts on memory the viewer already has: the first frame is
// composed in the frame buffer made when the lesson was chosen, and the pitch
// picture drawn again at each start is cleared where it lies.
TEST_F(ViewerTest, PlayStartsOnTheMemoryTheViewerHas)
{
    long long now = 1000;
    // The lambda holds now by reference, so assigning to now moves the play clock; time stands
    // still between ticks unless the test changes it.
    SetPlayClockForTest([&now] { return now; });
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    // Serial numbers are compared instead of whole cache keys, because drawing into an image
    // changes the low half of the key even when its memory stays the same.
    const qint64 readied = Serial(gFrameCache.back);
    ASSERT_FALSE(gFrameCache.back.isNull());
    EXPECT_EQ(gFrameCache.back.size(), v->Picture1->Canvas().Image().size());
    v->btnPlay[1]->click();
    ASSERT_TRUE(v->IsPlaying());
    // The picture shown from the first frame on is the very buffer noted before the press, so the
    // start allocated no new one.
    EXPECT_EQ(Serial(v->picPitch->Canvas().Image()), readied);
    for (int tick = 0; tick < 3; ++tick) {
        now += 40;
        v->PlayTick();
    }
    v->StopPlay();
    ASSERT_FALSE(v->IsPlaying());
    // Taken after the first play has ended, so the comparison covers just the pitch redraw done by
    // the second start.
    const qint64 pitch = Serial(v->Picture1->Canvas().Image());
    v->btnPlay[1]->click();
    ASSERT_TRUE(v->IsPlaying());
    EXPECT_EQ(Serial(v->Picture1->Canvas().Image()), pitch);
    // The frames lie over the pitch drawn again.
    now += 40;
    v->PlayTick();
    // Same memory alone could still hold an old picture; one pixel near the corner shows that the
    // frame has the pitch beneath it.
    EXPECT_EQ(v->picPitch->Canvas().Image().pixelColor(5, 5), v->Picture1->Canvas().Image().pixelColor(5, 5));
    v->StopPlay();
}

// Choosing a lesson draws ahead every point and time its plays can show in
// the point box, the point and time labels and the slider: the first play
// only copies them, and paints none as new.
TEST_F(ViewerTest, FirstPlayOfALessonCopiesEveryPointAndTime)
{
    long long now = 1000;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationPitch* v = OpenDirect();
    // The window has to be up before the lesson is picked, and the events after it are processed
    // so that outstanding paints are done before the counts are read.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    PickScene(v, QStringLiteral("System35201"));
    QCoreApplication::processEvents();
    // The form declares these controls by a more general type; the casts reach the counters and
    // also fail the test if a plain control was put in their place.
    auto* box = dynamic_cast<controls::ReadoutEdit*>(v->txtPoint);
    auto* pos = dynamic_cast<controls::ReadoutLabel*>(v->lblCurPos);
    auto* time = dynamic_cast<controls::ReadoutLabel*>(v->lblCurTime);
    auto* slider = dynamic_cast<PointSlider*>(v->Slider1);
    ASSERT_TRUE(box && pos && time && slider);
    // Points 0..100, and 0.00..3.00 seconds in hundredths.
    EXPECT_EQ(box->KeptLooks(), 101);
    EXPECT_EQ(pos->KeptLooks(), 101);
    EXPECT_EQ(time->KeptLooks(), 301);
    EXPECT_EQ(slider->KeptPositions(), 101);
    v->btnPlay[1]->click();
    ASSERT_TRUE(v->IsPlaying());
    // Steps of 29 ms are shorter than the 30 ms a point lasts, so no point is skipped. The last
    // tick is at 7 + 103 * 29 = 2994 ms, which is point 99, so the play does not reach its end.
    for (long long elapsed = 7; elapsed < 3000 && v->IsPlaying(); elapsed += 29) {
        now = 1000 + elapsed;
        v->PlayTick();
        // Paint events are delivered here; without this the ticks would change the values but
        // hardly draw them, and unchanged counts would prove little.
        QCoreApplication::processEvents();
    }
    EXPECT_GT(gCurrentPoint, 90);
    // Unchanged counts mean that no look was missing and had to be added during the play.
    EXPECT_EQ(box->KeptLooks(), 101);
    EXPECT_EQ(pos->KeptLooks(), 101);
    EXPECT_EQ(time->KeptLooks(), 301);
    EXPECT_EQ(slider->KeptPositions(), 101);
    v->StopPlay();
}

TEST_F(ViewerTest, PlayShowsThePointsTheElapsedTimeGives)
{
    long long now = 1000;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    v->btnPlay[0]->click();
    ASSERT_TRUE(v->IsPlaying());
    EXPECT_EQ(gPlaying, 1);
    EXPECT_EQ(v->btnPlay[0]->text(), QStringLiteral("停止"));
    EXPECT_EQ(v->btnPlay[1]->text(), QStringLiteral("止"));
    EXPECT_TRUE(v->picPitch->isVisible());
    EXPECT_FALSE(v->Picture1->isVisible());
    EXPECT_FLOAT_EQ(gMsPerPoint, 30.0f);  // 3 s over points 0..100
    // The play picture holds the frame: the pitch picture's size and its pitch.
    const QImage& frame = v->picPitch->Canvas().Image();
    ASSERT_EQ(frame.size(), v->Picture1->Canvas().Image().size());
    EXPECT_EQ(frame.pixelColor(5, 5), v->Picture1->Canvas().Image().pixelColor(5, 5));

    struct Tick {
        long long elapsed;
        short point;
        const char* time;
    };
    // Irregular ticks: the point comes from the clock, not from counting ticks.
    for (const Tick t : {Tick{29, 0, "0.03"}, Tick{95, 3, "0.10"}, Tick{1520, 50, "1.52"}, Tick{2999, 99, "3.00"}}) {
        now = 1000 + t.elapsed;
        v->PlayTick();
        EXPECT_EQ(gCurrentPoint, t.point) << t.elapsed;
        EXPECT_EQ(v->lblCurTime->text(), QString::fromUtf8(t.time)) << t.elapsed;
        EXPECT_EQ(v->Slider1->value(), t.point);
    }
    // Exactly 3000 ms gives point 100, and that same tick ends the play and restores the button
    // text and the pitch picture.
    now = 1000 + 3000;
    v->PlayTick();
    EXPECT_EQ(gCurrentPoint, 100);
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(gPlaying, 0);
    EXPECT_EQ(v->btnPlay[0]->text(), QStringLiteral("プレイ"));
    EXPECT_TRUE(v->Picture1->isVisible());
    EXPECT_FALSE(v->picPitch->isVisible());
    EXPECT_FALSE(gPlayFont.has_value());

    // "プレイ" at point 100 does nothing.
    v->btnPlay[0]->click();
    EXPECT_FALSE(v->IsPlaying());
}

TEST_F(ViewerTest, PlayOfALaterSectionStopsAtItsLastKeyPoint)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    gTimePoints[25].dt006 = 1;  // sections 0, 25..50, 75..100
    gTimePoints[75].dt006 = 1;
    // The section flags were written directly, so the motion data has to be worked out again
    // before a play can use the new sections.
    RecalcMotion();
    // At point 0 the first section has no time: "プレイ" jumps to the next start.
    v->btnPlay[0]->click();
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 25);
    v->btnPlay[0]->click();
    ASSERT_TRUE(v->IsPlaying());
    EXPECT_EQ(gPlayStartPoint, 25);
    const float ms = gMsPerPoint;  // the section's time over points 25..50
    // The cast drops the fraction of a millisecond; adding 1 puts the clock safely past the tenth
    // point, so the result is 25 + 10 = 35 and not 34.
    now = static_cast<long long>(ms * 10) + 1;
    v->PlayTick();
    EXPECT_EQ(gCurrentPoint, 35);
    // Thirty points' time would lead to 55, but the section's last key point is 50, so the play is
    // held there and ends.
    now = static_cast<long long>(ms * 30);
    v->PlayTick();
    EXPECT_EQ(gCurrentPoint, 50);
    EXPECT_FALSE(v->IsPlaying());

    // "再" starts again at the section's start; a second press stops it.
    v->btnPlay[1]->click();
    ASSERT_TRUE(v->IsPlaying());
    EXPECT_EQ(gPlayStartPoint, 25);
    // The clock goes on from its old value, so elapsed time must be counted from the new press: 5
    // points after 25 gives 30. Counted from zero it would run past the section's end.
    now += static_cast<long long>(ms * 5) + 1;
    v->PlayTick();
    EXPECT_EQ(gCurrentPoint, 30);
    v->btnPlay[0]->click();
    EXPECT_FALSE(v->IsPlaying());
    // Stopping leaves the board where the last tick put it; it does not return to the section's
    // start.
    EXPECT_EQ(gCurrentPoint, 30);
}

TEST_F(ViewerTest, StepSliderNewSceneAndCloseEndAPlayFirst)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    v->btnPlay[0]->click();
    // 301 ms at 30 ms a point is just past point 10. The step button must end the play first and
    // then move from there, giving 11.
    now = 301;
    v->PlayTick();
    ASSERT_EQ(gCurrentPoint, 10);
    v->btnAnime[1]->click();
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 11);

    v->btnPlay[0]->click();
    ASSERT_TRUE(v->IsPlaying());
    // Loading a scene replaces the motion a running play reads, so the play has to be over before
    // the new scene is shown at point 0.
    PickScene(v, QStringLiteral("System34301"));
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System34301"));

    PickScene(v, QStringLiteral("System35201"));
    v->btnPlay[0]->click();
    ASSERT_TRUE(v->IsPlaying());
    dialogs.messageAnswers = {MsgResult::Yes};
    // Closing in mid-play must end the play and also clear gBoardForm, which would otherwise still
    // name a closed form.
    v->close();
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(gPlaying, 0);
    EXPECT_EQ(gBoardForm, nullptr);
}

TEST_F(ViewerTest, ADraggedPlayerIsStoredAtTheTypedKeyPoint)
{
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    gSceneDirty = 0;
    PieceImage* marker = v->imgPly1[5];
    ASSERT_TRUE(marker->isVisible());
    const QPoint start = marker->pos();
    // A copy, not a reference, since the drag changes gTeam1Current itself.
    const PlayerMotionRec before = gTeam1Current[5];
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    // Mouse positions are relative to the marker: from (5, 5) to (25, 15) is a shift of 20 across
    // and 10 down.
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 25, 15);
    // The mouse is over the grip point again once the marker has followed it.
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(marker->pos(), start + QPoint(20, 10));
    // Either coordinate may carry the change, so the check does not depend on how screen
    // directions map to the pitch.
    EXPECT_TRUE(gTeam1Current[5].dt007 != before.dt007 || gTeam1Current[5].dt008 != before.dt008);
    EXPECT_EQ(gSceneDirty, 1);  // a moved piece changes the scene
    // Not stored yet: the point still holds the old place.
    EXPECT_EQ(gTeam1Motion(5, 0).dt007, before.dt007);

    TypePoint(v, QStringLiteral("0"));
    // The set button copies the current places into the record of the working point. Its redraw
    // then has to leave the marker where it was dropped.
    v->btnKeyFr[1]->click();  // 設定
    EXPECT_FLOAT_EQ(gTeam1Motion(5, 0).dt007, gTeam1Current[5].dt007);
    EXPECT_FLOAT_EQ(gTeam1Motion(5, 0).dt008, gTeam1Current[5].dt008);
    EXPECT_EQ(marker->pos(), start + QPoint(20, 10));

    // A press and release without a move changes nothing.
    gSceneDirty = 0;
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(gSceneDirty, 0);
}

TEST_F(ViewerTest, ASceneSavedAsNewReopensAsSaved)
{
    frmAnimationPitch* v = OpenDirect();
    PickScene(v, QStringLiteral("System35201"));
    EXPECT_FALSE(v->btnDataProc[1]->isEnabled());  // a built-in scene: no overwrite, no delete
    EXPECT_FALSE(v->btnDataProc[2]->isEnabled());

    // Every overlay switch of the analysis-lines panel on, registered.
    v->btnLine[0]->click();
    for (QCheckBox* c : {v->chkShoot, v->chkOffSide[0], v->chkOffSide[1], v->chkTriangle[0], v->chkTriangle[1], v->chkBall})
        c->click();
    v->btnLine[2]->click();
    // Kept by value, because picking another scene below replaces gDisplayFlags.
    const QString flags = gDisplayFlags;
    EXPECT_EQ(flags.left(12), QStringLiteral("000111000111"));

    // A new key point at 30 with a player dragged there.
    TypePoint(v, QStringLiteral("30"));
    // Setting the point first also brings the board to 30, so the drag that follows starts from
    // the places of that point. The second set is what stores the dragged place.
    v->btnKeyFr[1]->click();
    PieceImage* marker = v->imgPly1[5];
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 25, 5);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    TypePoint(v, QStringLiteral("30"));
    v->btnKeyFr[1]->click();
    const PlayerMotionRec moved = gTeam1Motion(5, 30);
    // A player and point the test has not edited, to show that saving carries the rest of the
    // motion too.
    const PlayerMotionRec other = gTeam1Motion(7, 50);
    EXPECT_EQ(gSceneDirty, 1);

    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("私の３－５－２")};
    v->btnDataProc[0]->click();  // 追加
    ASSERT_EQ(dialogs.prompts, QStringList{QStringLiteral("名称を入力してください")});
    EXPECT_EQ(gSceneDirty, 0);
    const QString id = gSceneHeader.Scene_ID.trimmed();
    // Adding gives the copy an id of its own, so the built-in lesson stays in the list beside it
    // and can still be picked.
    ASSERT_NE(id, QStringLiteral("System35201"));
    EXPECT_EQ(v->cmbTheme->currentText().trimmed(), QStringLiteral("私の３－５－２"));
    EXPECT_TRUE(v->btnDataProc[1]->isEnabled());

    // Another scene, then the saved one again.
    PickScene(v, QStringLiteral("System34301"));
    // The other scene must have different flags; otherwise the match after reopening could come
    // from values left in memory.
    EXPECT_NE(gDisplayFlags.left(12), flags.left(12));
    PickScene(v, id);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), id);
    EXPECT_EQ(gDataSource, 0);
    EXPECT_EQ(gDisplayFlags.left(12), flags.left(12));
    EXPECT_EQ(gTimePoints[30].dt002, 1);
    for (int p : {0, 25, 50, 75, 100})
        EXPECT_EQ(gTimePoints[p].dt002, 1) << p;
    // Compared within 0.01 because the places have been written to the store and read back; exact
    // equality is not required.
    EXPECT_NEAR(gTeam1Motion(5, 30).dt007, moved.dt007, 0.01);
    EXPECT_NEAR(gTeam1Motion(5, 30).dt008, moved.dt008, 0.01);
    EXPECT_NEAR(gTeam1Motion(7, 50).dt007, other.dt007, 0.01);
    EXPECT_EQ(gAreaSettings[6].dt002, 1);
    EXPECT_EQ(gAreaSettings[7].dt002, 1);
    EXPECT_TRUE(v->btnDataProc[2]->isEnabled());

    // "更新" keeps what the panels show now.
    v->chkShoot->setChecked(true);
    v->chkShoot->setChecked(false);
    ASSERT_EQ(gDisplayFlags.mid(3, 1), QStringLiteral("0"));
    v->btnDataProc[1]->click();
    PickScene(v, QStringLiteral("System34301"));
    PickScene(v, id);
    EXPECT_EQ(gDisplayFlags.mid(3, 1), QStringLiteral("0"));

    // "削除" asks, deletes and goes back to the default scene.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.messages.clear();
    v->btnDataProc[2]->click();
    // The question names the scene, as the data selection's does.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("「私の３－５－２」\n戦術分析データを削除してもよろしいですか？")});
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System34301"));
    // The deleted scene must also be gone from the combo, where picking it would ask for a record
    // that no longer exists.
    for (int i = 0; i < v->cmbTheme->count(); ++i)
        EXPECT_NE(gSceneList[v->cmbTheme->itemData(i).toInt()].Scene_ID.trimmed(), id);
}

TEST_F(ViewerTest, CloseAsksAndAChangedBuiltinSceneOffersANewScene)
{
    frmAnimationPitch* v = OpenDirect();
    dialogs.messageAnswers = {MsgResult::No};
    v->Command2->click();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しますか？")});

    // Marked as changed by hand; the questions depend on this flag and not on a real edit.
    gSceneDirty = 1;
    dialogs.messages.clear();
    // The answers are used in order: close, save, register as new. A built-in scene cannot be
    // overwritten, so agreeing to save leads to the third question and then to the name.
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
    dialogs.inputAnswers = {std::nullopt};  // the name is cancelled: nothing saved, the viewer stays
    v->Command2->click();
    EXPECT_TRUE(v->isVisible());
    // The change mark has to survive the cancelled name, or the next close would drop the edit
    // without asking.
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("終了しますか？"), QStringLiteral("データは変更されています。保存しますか？"),
                                             QStringLiteral("新しい戦術分析データとして登録しますか？")}));
    EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("名称を入力してください")});

    // No to the save: the viewer closes without it.
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    v->Command2->click();
    // The form object still exists after closing, because the fixture owns it, so it can be asked
    // whether it is visible.
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("終了しますか？"), QStringLiteral("データは変更されています。保存しますか？")}));
    EXPECT_EQ(gBoardForm, nullptr);
}

TEST_F(ViewerTest, OverlaySwitchesAndTheirRegistration)
{
    frmAnimationPitch* v = OpenDirect();
    gSceneDirty = 0;
    v->btnLine[0]->click();
    EXPECT_TRUE(v->fraDisp->isVisible());
    v->chkShoot->click();
    EXPECT_EQ(gDisplayFlags.mid(3, 1), QStringLiteral("1"));  // at once
    v->chkOffSide[1]->click();
    v->chkTriangle[0]->click();
    EXPECT_EQ(gDisplayFlags.mid(10, 1), QStringLiteral("1"));
    // Switches act on the display at once, but the scene counts as changed when they are
    // registered.
    EXPECT_EQ(gSceneDirty, 0);
    v->btnLine[2]->click();  // 登録
    EXPECT_EQ(gSceneDirty, 1);
    // Positions count from 0: the shot switch is 3, the second offside switch 5 and the first
    // triangle switch 10, which gives 000101000010. Registering also copies the offside pair into
    // area settings 6 and 7.
    EXPECT_EQ(gDisplayFlags.left(12), QStringLiteral("000101000010"));
    EXPECT_EQ(gAreaSettings[6].dt002, 0);
    EXPECT_EQ(gAreaSettings[7].dt002, 1);
    v->opPitch[0]->click();  // 横
    EXPECT_TRUE(v->grab().save(roots.base() + QStringLiteral("/viewer_overlays.png")));
    v->btnLine[1]->click();
    EXPECT_FALSE(v->fraDisp->isVisible());

    // The pitch drawing is part of the scene.
    gSceneDirty = 0;
    v->cmbPitchType->setCurrentText(QStringLiteral("コーナーキック"));
    EXPECT_EQ(gPitchName, QStringLiteral("コーナーキック"));
    EXPECT_EQ(gSceneHeader.dt043, QStringLiteral("コーナーキック"));
    EXPECT_EQ(gSceneDirty, 1);

    // Compact-area size steppers.
    struct Step {
        const char* from;
        bool up;
        const char* to;
    };
    // The lowest size is 1. From 1.5 a step down would give 0.5, so it is held at 1; away from the
    // limit a step is exactly 1.
    for (const Step s : {Step{"1", false, "1"}, Step{"1.5", false, "1"}, Step{"40", false, "39"}, Step{"40", true, "41"}}) {
        v->txtArTate->setText(QString::fromUtf8(s.from));
        v->updArTate_Change(s.up);
        EXPECT_EQ(v->txtArTate->text(), QString::fromUtf8(s.to)) << s.from;
    }
}

TEST_F(ViewerTest, LayoutFollowsTheLevelAndTheCategory)
{
    struct Case {
        short category;
        short level;
        bool offside, pitchType, tool2, area;
    };
    // Offside lines are there for categories 11 and 8 but not 5, the pitch type for 11 alone. The
    // second tool panel needs level 3, and its area buttons need both level 3 and category 11.
    const Case cases[] = {
        {11, 2, true, true, false, false},
        {11, 3, true, true, true, true},
        {8, 3, true, false, true, false},
        {5, 3, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.level);
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = c.category;
        gOperationLevel = c.level;
        gPitchViewerCaller = QStringLiteral(" ");
        gSceneOpenMode = 2;
        test::MakeBoardTestScene();
        // Set again after the scene is made, so that the form is sure to be constructed with mode
        // 2.
        gSceneOpenMode = 2;
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        frmAnimationPitch* v = viewer.get();
        // isVisibleTo asks whether a control would show if the given parent did, so the panels
        // need not be opened first.
        EXPECT_EQ(v->chkOffSide[0]->isVisibleTo(v->fraDisp), c.offside);
        EXPECT_EQ(v->cmbPitchType->isVisibleTo(v->fraPitch), c.pitchType);
        EXPECT_EQ(v->fraTool2->isVisibleTo(v), c.tool2);
        EXPECT_EQ(v->btnFraArea[0]->isVisibleTo(v->fraTool2), c.area);
        EXPECT_FALSE(v->fraTheme->isVisibleTo(v));
        EXPECT_TRUE(v->btnDataSave->isVisibleTo(v));
        // Destroyed inside the loop, because the next case resets the board globals and no earlier
        // viewer may still be using them.
        viewer.reset();
    }
}

TEST_F(ViewerTest, TheMainMenuEntryOpensTheViewerAndClosingReturns)
{
    forms::ResetForTest();
    // The form registry is shared by the whole process, so it is emptied before this factory is
    // added and again at the end of the test.
    forms::Register(QStringLiteral("frmAnimationPitch"), [] { return new frmAnimationPitch; });
    gPitchViewerCaller = QStringLiteral("frmMainMenu");
    gPitchView.gPitchOrientation = 1;
    auto* v = qobject_cast<frmAnimationPitch*>(forms::Show(QStringLiteral("frmAnimationPitch")));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmAnimationPitch"));
    EXPECT_EQ(gMenuArea, QStringLiteral("Senjutu"));
    dialogs.messageAnswers = {MsgResult::Yes};
    v->Command2->click();
    EXPECT_EQ(gBoardForm, nullptr);
    // The closed form is deleted later through a posted event, and no event loop runs here to
    // deliver it. After this line v is no longer valid until it is assigned again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationPitch")));
    // Opened again: a fresh board at point 0.
    gCurrentPoint = 40;
    v = qobject_cast<frmAnimationPitch*>(forms::Show(QStringLiteral("frmAnimationPitch")));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(v));
    EXPECT_EQ(gCurrentPoint, 0);
    // Unloading closes the form too, so an answer is queued for the close question before it.
    dialogs.messageAnswers = {MsgResult::Yes};
    forms::Unload(QStringLiteral("frmAnimationPitch"));
    EXPECT_EQ(gBoardForm, nullptr);
    forms::ResetForTest();
}
}  // namespace
