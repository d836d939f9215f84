// The viewer's slider bar: the key-point marks lie at the bottom of the bar's
// stack and no other control of the bar covers them, so the stacking changes
// nothing a user sees or clicks; the marks paint their own back.
#include "board/ui/BoardControls.h"
#include "board/ui/FormBuilders.h"
#include "app/NavState.h"
#include "scene/SceneState.h"
#include "scene/PitchView.h"
#include "support/PaintCounter.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

class PlayBarTest : public ::testing::Test {
protected:
    void SetUp() override { test::StartViewerWorld(QStringLiteral("PlayBar")); }
    void TearDown() override
    {
        test::EndViewerWorld();
        viewer.reset();
        test::ResetBoardTestState();
    }
    // Closes the viewer and starts the world again, for the next orientation.
    void Reopen()
    {
        test::EndViewerWorld();
        viewer.reset();
        test::ResetBoardTestState();
        test::StartViewerWorld(QStringLiteral("PlayBar"));
    }
    frmAnimationPitch* OpenDirect(int orientation)
    {
        viewer = test::OpenDirectViewer(short(orientation));
        return viewer.get();
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationPitch> viewer;
};

}  // namespace

TEST_F(PlayBarTest, KeyMarksLieUnderNoOtherControlAtTheBottomOfTheBar)
{
    for (int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        frmAnimationPitch* v = OpenDirect(orientation);
        ASSERT_GE(v->lblKeyFr1.UBound(), 100);
        const QObjectList& stack = v->fraSlider->children();  // bottom first
        int topMark = -1, lowestOther = int(stack.size());
        for (int i = 0; i < int(stack.size()); ++i) {
            auto* w = qobject_cast<QWidget*>(stack[i]);
            if (!w)
                continue;
            if (w->objectName().startsWith(QStringLiteral("lblKeyFr1_"))) {
                topMark = i;
                auto* mark = qobject_cast<PieceLabel*>(w);
                ASSERT_TRUE(mark);
                EXPECT_TRUE(mark->PaintsBack()) << w->objectName().toStdString();
            } else {
                lowestOther = std::min(lowestOther, i);
                if (!w->isVisible())
                    continue;
                for (int p = 0; p <= v->lblKeyFr1.UBound(); ++p)
                    EXPECT_FALSE(w->geometry().intersects(v->lblKeyFr1[p]->geometry()))
                        << w->objectName().toStdString() << " covers mark " << p;
            }
        }
        EXPECT_LT(topMark, lowestOther);
        // The point and time labels copy the drawing of each caption.
        EXPECT_TRUE(dynamic_cast<controls::ReadoutLabel*>(v->lblCurPos));
        EXPECT_TRUE(dynamic_cast<controls::ReadoutLabel*>(v->lblCurTime));
        Reopen();
    }
}

TEST_F(PlayBarTest, NewPointOnTheSliderPaintsNotTheBarAndLooksAsOverThePaintedBar)
{
    for (int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        frmAnimationPitch* v = OpenDirect(orientation);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        QSlider* slider = v->Slider1;
        QFrame* bar = v->fraSlider;
        const QRect place(bar->mapTo(v, QPoint(0, 0)), bar->size());
        auto shown = [&] {
            QApplication::processEvents();
            return v->screen()->grabWindow(v->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(place);
        };
        test::PaintCounter paints;
        bar->installEventFilter(&paints);
        const bool fills = slider->autoFillBackground();
        for (int point = 0; point <= slider->maximum(); ++point) {
            SCOPED_TRACE(point);
            // A play's tick moves the slider as the play does.
            {
                const QSignalBlocker block(slider);
                slider->setValue(point);
            }
            const QImage filled = shown();
            EXPECT_EQ(paints.count, 0);
            // The same bar with a plain slider drawn over the painted bar and
            // over everything else of the bar.
            const QObjectList stack = bar->children();
            slider->setAutoFillBackground(false);
            slider->raise();
            bar->update();
            const QImage over = shown();
            ASSERT_EQ(filled, over);
            slider->setAutoFillBackground(fills);
            for (QObject* o : stack)
                if (o->isWidgetType())
                    static_cast<QWidget*>(o)->raise();
            bar->update();
            shown();
            paints.count = 0;
        }
        Reopen();
    }
}

TEST_F(PlayBarTest, SliderTakesPressesOnItsTopRowsUnderTheCaption)
{
    for (int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        frmAnimationPitch* v = OpenDirect(orientation);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        QSlider* slider = v->Slider1;
        QFrame* bar = v->fraSlider;
        // A press on the slider's top row, under the caption's reach, sent
        // to the window as a user's press: the slider receives it.
        const QPoint inBar = slider->geometry().topLeft() + QPoint(60, 0);
        QWidget* hit = bar->childAt(inBar);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit, slider) << hit->objectName().toStdString();
        struct Presses : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::MouseButtonPress)
                    ++count;
                return false;
            }
        } presses;
        slider->installEventFilter(&presses);
        const QPoint inWindow = bar->mapTo(v, inBar);
        QTest::mousePress(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        QTest::mouseRelease(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        QApplication::processEvents();
        slider->removeEventFilter(&presses);
        EXPECT_EQ(presses.count, 1);
        Reopen();
    }
}
