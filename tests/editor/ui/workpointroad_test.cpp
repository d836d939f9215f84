// The work point on the scene editor and the viewer, driven the way a user
// works: a point typed into the point box, a piece dragged with the mouse,
// then "設定" or "消去" clicked. The key buttons act on the point the box and
// the marker row show, never on the point the board happens to show.
#include "board/PieceWork.h"
#include "board/ScenePlay.h"
#include "board/ui/BoardControls.h"
#include "editor/ui/frmAnimationMake.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

namespace {

const QColor kRed(255, 0, 0);
const QColor kDarkBlue(0, 0, 0xC0);

class WorkPointRoad : public ::testing::Test {
protected:
    void TearDown() override { SetPlayClockForTest({}); }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// The window in front and active, so that focus moves as it does for a user.
void Activate(QWidget* w)
{
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Late window-system events of earlier windows handled first.
    QTest::qWait(100);
}

// Clicks into the box, types the text and, with enter, presses Enter.
void TypeIntoBox(QLineEdit* box, const QString& text, bool enter)
{
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
}

// The shown marker of the first team-1 player that is on the pitch.
QWidget* VisibleTeam1Marker(BoardForm& b, short& player)
{
    for (short i = 1; i <= gTeam1Size; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(b.imgPly1.At(i)), static_cast<QWidget*>(b.picPly1.At(i)),
                           static_cast<QWidget*>(b.lblPly1.At(i))}) {
            if (w && w->isVisible() && b.Picture1->rect().contains(w->geometry())) {
                player = i;
                return w;
            }
        }
    }
    return nullptr;
}

// A drag of the marker by (dx, dy) with the left mouse button.
void DragMarker(QWidget* marker, int dx, int dy)
{
    const QPoint grip(marker->width() / 2, marker->height() / 2);
    QTest::mousePress(marker, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(marker, grip + QPoint(dx, dy));
    // The marker has followed the mouse: the grip is under it again.
    QTest::mouseRelease(marker, Qt::LeftButton, Qt::NoModifier, grip);
}

void SaveShot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("KORVANTA_SHOTS");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        w->grab().save(dir + QLatin1Char('/') + name);
}

// The board reads point p everywhere: the slider's handle, the point label,
// the time label at p's place in its section, the point box and p's mark
// in the current colour.
void ExpectBoardReads(BoardForm& b, QLineEdit* box, short p, const QColor& mark)
{
    EXPECT_EQ(gCurrentPoint, p);
    EXPECT_EQ(b.Slider1->value(), p);
    EXPECT_EQ(b.lblCurPos->text(), QString::number(p));
    EXPECT_EQ(b.lblCurTime->text(), FormatFixed((p - gSectionStart) * gPointSeconds, QStringLiteral("###0.00")));
    EXPECT_EQ(box->text(), QString::number(p));
    EXPECT_EQ(b.lblKeyFr1[p]->BackColor(), mark);
}

}  // namespace

TEST_F(WorkPointRoad, TheEditorStoresADraggedLayoutAtTheTypedPointNotAtTheShownOne)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    Activate(e);
    ASSERT_EQ(gCurrentPoint, 0);
    ASSERT_EQ(gTimePoints[30].dt002, 0);

    TypeIntoBox(e->txtPoint, QStringLiteral("30"), true);
    EXPECT_EQ(e->lblKeyFr1[30]->BackColor(), kDarkBlue);  // marked, still a plain point
    EXPECT_EQ(gCurrentPoint, 0);
    SaveShot(e, QStringLiteral("editor_typed_point_30.png"));

    short player = 0;
    QWidget* marker = VisibleTeam1Marker(*e, player);
    ASSERT_TRUE(marker);
    const PlayerMotionRec atZero = gTeam1Motion(player, 0);
    const QPoint from = marker->pos();
    DragMarker(marker, 30, 20);
    ASSERT_EQ(marker->pos(), from + QPoint(30, 20));
    const PlayerMotionRec dragged = gTeam1Current[player];

    // The user now clicks "設定"; the focus leaves the box on the way.
    QTest::mouseClick(e->btnKeyFr[1], Qt::LeftButton);
    EXPECT_FALSE(e->txtPoint->hasFocus());
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("30"));
    EXPECT_EQ(gTimePoints[30].dt002, 1);
    EXPECT_EQ(gCurrentPoint, 30);
    EXPECT_FLOAT_EQ(gTeam1Motion(player, 30).dt007, dragged.dt007);
    EXPECT_FLOAT_EQ(gTeam1Motion(player, 30).dt008, dragged.dt008);
    // Point 0 keeps what it held.
    EXPECT_FLOAT_EQ(gTeam1Motion(player, 0).dt007, atZero.dt007);
    EXPECT_FLOAT_EQ(gTeam1Motion(player, 0).dt008, atZero.dt008);

    // One step back shows point 29; "消去" typed at 30 without Enter takes
    // back point 30, not the shown one.
    QTest::mousePress(e->btnAnime[0], Qt::LeftButton);
    QTest::mouseRelease(e->btnAnime[0], Qt::LeftButton);
    ASSERT_EQ(gCurrentPoint, 29);
    TypeIntoBox(e->txtPoint, QStringLiteral("30"), false);
    QTest::mouseClick(e->btnKeyFr[2], Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(gTimePoints[30].dt002, 0);
    EXPECT_EQ(gTimePoints[0].dt002, 1);
}

TEST_F(WorkPointRoad, TheEditorsSpinAndMarkerRowMoveTheBoxWithTheMark)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    Activate(e);
    // Two plain points side by side.
    short p = 31;
    while (p < 99 && (gTimePoints[p].dt002 != 0 || gTimePoints[p + 1].dt002 != 0))
        ++p;
    ASSERT_LT(p, 99);
    const short next = static_cast<short>(p + 1);
    // A click on marker p, then one step up on the spin control's arrow.
    QTest::mouseClick(e->lblKeyFr1[p], Qt::LeftButton);
    EXPECT_EQ(e->txtPoint->text(), QString::number(p));
    QTest::mouseClick(e->UpDown1, Qt::LeftButton, Qt::NoModifier, QPoint(e->UpDown1->width() / 2, 3));
    EXPECT_EQ(gKeyPosition, next);
    EXPECT_EQ(e->lblKeyFr1[next]->BackColor(), kDarkBlue);
    EXPECT_EQ(e->txtPoint->text(), QString::number(next));
    QTest::mouseClick(e->btnKeyFr[1], Qt::LeftButton);
    EXPECT_EQ(gTimePoints[next].dt002, 1);
    EXPECT_EQ(gTimePoints[p].dt002, 0);

    // Text that is no point gives way to the work point when the box is left.
    TypeIntoBox(e->txtPoint, QStringLiteral("abc"), false);
    QTest::mouseClick(e->btnKeyFr[2], Qt::LeftButton);
    EXPECT_EQ(e->txtPoint->text(), QString::number(next));
    EXPECT_EQ(gTimePoints[next].dt002, 0);
}

TEST_F(WorkPointRoad, MovingToTheKeyPointForAPositionEntryMakesItTheWorkPoint)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    Activate(e);
    QTest::mouseClick(e->opPitch[0], Qt::LeftButton);  // "横": positions are typed on a horizontal pitch
    ASSERT_EQ(gPitchView.gPitchOrientation, 0);
    // Point 20 becomes a key point; the board then shows plain point 25.
    TypeIntoBox(e->txtPoint, QStringLiteral("20"), true);
    QTest::mouseClick(e->btnKeyFr[1], Qt::LeftButton);
    for (int i = 0; i < 5; ++i) {
        QTest::mousePress(e->btnAnime[1], Qt::LeftButton);
        QTest::mouseRelease(e->btnAnime[1], Qt::LeftButton);
    }
    ASSERT_EQ(gCurrentPoint, 25);
    ASSERT_EQ(e->txtPoint->text(), QStringLiteral("25"));
    // Shift + right press on a player: the board offers to go to the key point.
    short player = 0;
    QWidget* marker = VisibleTeam1Marker(*e, player);
    ASSERT_TRUE(marker);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(marker, Qt::RightButton, Qt::ShiftModifier, QPoint(marker->width() / 2, marker->height() / 2));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(gCurrentPoint, 20);
    EXPECT_EQ(e->lblKeyFr1[20]->BackColor(), kRed);
    EXPECT_EQ(gKeyPosition, 20);
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("20"));
}

TEST_F(WorkPointRoad, TheViewerStoresAtAPointTypedWithoutEnter)
{
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    Activate(v);
    ASSERT_EQ(gCurrentPoint, 0);
    const short typed = 30;
    ASSERT_EQ(gTimePoints[typed].dt002, 0);

    TypeIntoBox(v->txtPoint, QString::number(typed), false);
    short player = 0;
    QWidget* marker = VisibleTeam1Marker(*v, player);
    ASSERT_TRUE(marker);
    const PlayerMotionRec atZero = gTeam1Motion(player, 0);
    DragMarker(marker, 20, 10);
    const PlayerMotionRec dragged = gTeam1Current[player];
    QTest::mouseClick(v->btnKeyFr[1], Qt::LeftButton);  // 設定
    EXPECT_EQ(v->txtPoint->text(), QString::number(typed));
    EXPECT_EQ(gTimePoints[typed].dt002, 1);
    EXPECT_FLOAT_EQ(gTeam1Motion(player, typed).dt007, dragged.dt007);
    EXPECT_FLOAT_EQ(gTeam1Motion(player, 0).dt007, atZero.dt007);
    EXPECT_FLOAT_EQ(gTeam1Motion(player, 0).dt008, atZero.dt008);
}

TEST_F(WorkPointRoad, AfterSettingATypedPointTheEditorReadsThatPointAndPlaysFromIt)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    Activate(e);
    ASSERT_EQ(gCurrentPoint, 0);
    const QString length = e->lblSceneLength->text();

    // 100 + Enter, a piece dragged, "設定".
    TypeIntoBox(e->txtPoint, QStringLiteral("100"), true);
    short player = 0;
    QWidget* marker = VisibleTeam1Marker(*e, player);
    ASSERT_TRUE(marker);
    DragMarker(marker, 30, 20);
    QTest::mouseClick(e->btnKeyFr[1], Qt::LeftButton);
    ASSERT_EQ(gTimePoints[100].dt002, 1);
    ExpectBoardReads(*e, e->txtPoint, 100, kRed);
    // "位置": the whole length at the scene's end.
    EXPECT_EQ(e->lblCurTime->text(), length);
    SaveShot(e, QStringLiteral("editor_set_at_typed_100.png"));

    // "プレイ" from the point the board reads, the scene's end: nothing is
    // left to play, and the board stays on it.
    QTest::mouseClick(e->btnPlay[0], Qt::LeftButton);
    now += 10;
    if (e->IsPlaying())
        e->PlayTick();
    EXPECT_FALSE(e->IsPlaying());
    ExpectBoardReads(*e, e->txtPoint, 100, kRed);
    // "再" plays the scene up to the new key point in the scene's length.
    const long long played = test::PlayFromStart(e, now);
    EXPECT_NEAR(double(played), Val(length) * 1000.0, 40.0);
    EXPECT_EQ(gCurrentPoint, 100);

    // One step back, then "消去" at a typed 100: the board reads 100 again,
    // a plain point now.
    QTest::mousePress(e->btnAnime[0], Qt::LeftButton);
    QTest::mouseRelease(e->btnAnime[0], Qt::LeftButton);
    ASSERT_EQ(gCurrentPoint, 99);
    TypeIntoBox(e->txtPoint, QStringLiteral("100"), true);
    QTest::mouseClick(e->btnKeyFr[2], Qt::LeftButton);
    EXPECT_EQ(gTimePoints[100].dt002, 0);
    ExpectBoardReads(*e, e->txtPoint, 100, kDarkBlue);
}

TEST_F(WorkPointRoad, AfterSettingATypedPointTheViewerReadsThatPointAndStepsFromIt)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    Activate(v);
    ASSERT_EQ(gCurrentPoint, 0);
    // A plain point with two plain points after it before the next key
    // point of its section, so that a play from it has points to show.
    short typed = 1;
    while (typed <= 97
           && !(gTimePoints[typed].dt002 == 0 && gTimePoints[typed + 1].dt002 == 0 && gTimePoints[typed + 2].dt002 == 0
                && gTimePoints[typed + 1].dt006 == 0 && gTimePoints[typed + 2].dt006 == 0
                && NextKeyPoint(typed) > typed + 2 && gTimePoints[NextKeyPoint(typed)].dt006 != 1))
        ++typed;
    ASSERT_LE(typed, 97);

    TypeIntoBox(v->txtPoint, QString::number(typed), true);
    short player = 0;
    QWidget* marker = VisibleTeam1Marker(*v, player);
    ASSERT_TRUE(marker);
    DragMarker(marker, 20, 10);
    QTest::mouseClick(v->btnKeyFr[1], Qt::LeftButton);  // 設定
    ASSERT_EQ(gTimePoints[typed].dt002, 1);
    ExpectBoardReads(*v, v->txtPoint, typed, kRed);
    SaveShot(v, QStringLiteral("viewer_set_at_typed_point.png"));

    // "▶" steps on from the point the board reads.
    QTest::mousePress(v->btnAnime[1], Qt::LeftButton);
    QTest::mouseRelease(v->btnAnime[1], Qt::LeftButton);
    ExpectBoardReads(*v, v->txtPoint, typed + 1, kDarkBlue);

    // "消去" at the typed point: the board reads it, a plain point again.
    TypeIntoBox(v->txtPoint, QString::number(typed), true);
    QTest::mouseClick(v->btnKeyFr[2], Qt::LeftButton);
    EXPECT_EQ(gTimePoints[typed].dt002, 0);
    ExpectBoardReads(*v, v->txtPoint, typed, kDarkBlue);

    // "設定" again, then "プレイ": the play starts at the point the board reads.
    QTest::mouseClick(v->btnKeyFr[1], Qt::LeftButton);
    ExpectBoardReads(*v, v->txtPoint, typed, kRed);
    QTest::mouseClick(v->btnPlay[0], Qt::LeftButton);
    ASSERT_TRUE(v->IsPlaying());
    EXPECT_EQ(gPlayStartPoint, typed);
    now += 10;
    v->PlayTick();
    EXPECT_GE(gCurrentPoint, typed);
    EXPECT_LE(gCurrentPoint, typed + 1);
    v->StopPlay();
}
