/*
 * Tests a PictureBox in both directions: what is drawn on its canvas must appear in a grab of the
 * widget, and mouse events sent to it must come out as signals carrying button, modifiers and
 * position.
 */
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

using namespace kv;

TEST(PictureBox, ShowsWhatIsDrawnOnItsCanvas)
{
    kv::test::ResetProgramState();
    PictureBox box;
    box.SetPictureSize(1010, 560);
    EXPECT_EQ(box.size(), QSize(1010, 560));
    // The colours below are compared exactly, so edges must not be blended.
    box.Canvas().Antialias = false;
    RedrawPitch(box.Canvas());
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(0, 176, 0));
    // Column 505 is the middle of the 1010 pixel wide picture.
    EXPECT_EQ(QColor(shown.pixel(505, 100)), QColor(255, 255, 255));
}

TEST(PictureBox, ReportsTheMouseInPicturePixels)
{
    PictureBox box;
    box.SetPictureSize(200, 100);
    struct Seen { int button; int modifiers; float x, y; };
    std::vector<Seen> downs, ups;
    QObject::connect(&box, &PictureBox::MouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        downs.push_back({int(b), int(m), x, y});
    });
    QObject::connect(&box, &PictureBox::MouseUp, [&](Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        ups.push_back({int(b), int(m), x, y});
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40), box.mapToGlobal(QPointF(30, 40)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the lists are filled without running an event loop.
    QApplication::sendEvent(&box, &press);
    // On a release Qt's held buttons no longer include the released one, hence NoButton; button,
    // position and modifier differ from the press, so values carried over from it would fail.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 60), box.mapToGlobal(QPointF(50, 60)),
                        Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(&box, &release);
    // Stops here on a wrong count, since downs[0] would otherwise read past an empty vector.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, int(Qt::LeftButton));
    EXPECT_FLOAT_EQ(downs[0].x, 30.0f);
    EXPECT_FLOAT_EQ(downs[0].y, 40.0f);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].button, int(Qt::RightButton));
    EXPECT_EQ(ups[0].modifiers, int(Qt::ShiftModifier));
    EXPECT_FLOAT_EQ(ups[0].x, 50.0f);
}
