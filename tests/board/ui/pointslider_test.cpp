// The position slider repaints only around its handle when its value
// changes, and the window shows exactly what a plain slider shows.
#include "board/ui/PointSlider.h"
#include "support/CountingStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QStyleFactory>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kv;

namespace {

// A slider bar as the boards have it: a filled panel, the slider filling
// its own back, and a caption that reaches a little way over the slider's
// top, lying over it.
struct Bar {
    QWidget top;
    QSlider* slider = nullptr;
    QLabel* caption = nullptr;

    explicit Bar(QSlider* s, int x)
    {
        top.setGeometry(x, 0, 420, 60);
        top.setAutoFillBackground(true);
        caption = new QLabel(QStringLiteral("配置点（101個）"), &top);
        caption->setGeometry(4, 2, 110, 16);
        slider = s;
        slider->setParent(&top);
        slider->setGeometry(4, 16, 400, 20);
        slider->setRange(0, 100);
        slider->setPageStep(1);
        if (auto* point = dynamic_cast<PointSlider*>(slider))
            point->FillOwnBack();
        else
            slider->setAutoFillBackground(true);
        caption->raise();
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }

    QImage Shown()
    {
        QApplication::processEvents();
        return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Collects the areas the slider is asked to paint.
struct PaintAreas : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

}  // namespace

TEST(PointSlider, ShowsWhatAPlainSliderShowsAtEveryStep)
{
    Bar plain(new QSlider(Qt::Horizontal), 0);
    Bar point(new PointSlider(Qt::Horizontal), 500);
    ASSERT_EQ(point.Shown(), plain.Shown());
    // Forward point by point (as in play), jumps both ways, the ends, and a
    // change of range that moves the handle: first drawn as they come.
    const int values[] = {1, 2, 3, 4, 5, 20, 21, 50, 49, 0, 100, 99, 7, 7, 60};
    for (int v : values) {
        SCOPED_TRACE(v);
        plain.slider->setValue(v);
        point.slider->setValue(v);
        ASSERT_EQ(point.Shown(), plain.Shown());
    }
    // The same steps again, now copied from the kept drawings.
    for (int v : values) {
        SCOPED_TRACE(v);
        plain.slider->setValue(v);
        point.slider->setValue(v);
        ASSERT_EQ(point.Shown(), plain.Shown());
    }
    // Other looks: another back colour, disabled, with the focus, in an
    // inactive window; each with steps shown before and new ones.
    const std::vector<std::pair<const char*, std::function<void(QSlider*)>>> looks = {
        {"colour", [](QSlider* s) {
             QPalette p = s->palette();
             p.setColor(QPalette::Window, QColor(200, 220, 255));
             p.setColor(QPalette::Highlight, QColor(200, 0, 0));
             s->setPalette(p);
         }},
        {"disabled", [](QSlider* s) { s->setEnabled(false); }},
        {"enabled", [](QSlider* s) { s->setEnabled(true); }},
        {"focus", [](QSlider* s) {
             s->setFocusPolicy(Qt::StrongFocus);
             s->window()->activateWindow();
             QApplication::setActiveWindow(s->window());
             s->setFocus();
         }},
    };
    for (const auto& [name, change] : looks) {
        change(plain.slider);
        change(point.slider);
        // In the new colour, every position drawn ahead.
        if (std::string(name) == "colour") {
            QApplication::setActiveWindow(&point.top);
            static_cast<PointSlider*>(point.slider)->DrawAhead();
            point.Shown();
            EXPECT_EQ(static_cast<PointSlider*>(point.slider)->KeptPositions(), 101);
        }
        for (int v : {4, 5, 6, 7, 60, 61}) {
            SCOPED_TRACE(testing::Message() << name << " " << v);
            plain.slider->setValue(v);
            point.slider->setValue(v);
            if (std::string(name) == "focus") {
                // One window is active at a time: each is shown active.
                QApplication::setActiveWindow(&plain.top);
                plain.slider->setFocus();
                const QImage p = plain.Shown();
                QApplication::setActiveWindow(&point.top);
                point.slider->setFocus();
                ASSERT_TRUE(point.slider->hasFocus());
                ASSERT_EQ(point.Shown(), p);
            } else {
                ASSERT_EQ(point.Shown(), plain.Shown());
            }
        }
    }
    plain.slider->setMaximum(200);
    point.slider->setMaximum(200);
    EXPECT_EQ(point.Shown(), plain.Shown());
    // Two changes before one paint.
    plain.slider->setValue(90);
    point.slider->setValue(90);
    plain.slider->setValue(120);
    point.slider->setValue(120);
    EXPECT_EQ(point.Shown(), plain.Shown());
    // Hidden while the value changes, shown again.
    point.slider->hide();
    plain.slider->hide();
    point.slider->setValue(10);
    plain.slider->setValue(10);
    point.slider->show();
    plain.slider->show();
    EXPECT_EQ(point.Shown(), plain.Shown());
}

// A play shows the points of a section again and again: the style draws
// each position once, and the plain slider beside it still each time.
TEST(PointSlider, APositionShownBeforeIsNotDrawnAgain)
{
    auto* style = new test::CountingStyle;
    QApplication::setStyle(style);
    {
        Bar point(new PointSlider(Qt::Horizontal), 0);
        point.Shown();
        auto play = [&] {
            for (int v = 0; v <= 20; ++v) {
                point.slider->setValue(v);
                point.Shown();
            }
        };
        // The first play draws the positions; the two after it copy them,
        // but for the jump back to the start, which repaints the whole
        // slider (a plain slider is drawn 21 times a play).
        play();
        style->sliders = 0;
        play();
        play();
        EXPECT_LE(style->sliders, 4);
    }
    QApplication::setStyle(QStyleFactory::create(style->baseStyle()->name()));
}

// Positions drawn ahead (as when a lesson is chosen) serve the first play.
TEST(PointSlider, PositionsDrawnAheadServeTheFirstPlay)
{
    auto* style = new test::CountingStyle;
    QApplication::setStyle(style);
    {
        Bar point(new PointSlider(Qt::Horizontal), 0);
        point.Shown();
        // Drawn once the window is active.
        QApplication::setActiveWindow(nullptr);
        static_cast<PointSlider*>(point.slider)->DrawAhead();
        point.Shown();
        EXPECT_EQ(static_cast<PointSlider*>(point.slider)->KeptPositions(), 0);
        QApplication::setActiveWindow(&point.top);
        point.Shown();
        EXPECT_EQ(static_cast<PointSlider*>(point.slider)->KeptPositions(), 101);
        style->sliders = 0;
        for (int v = 0; v <= 100; ++v) {
            point.slider->setValue(v);
            point.Shown();
        }
        EXPECT_EQ(style->sliders, 0);
    }
    QApplication::setStyle(QStyleFactory::create(style->baseStyle()->name()));
}

TEST(PointSlider, ANewValueRepaintsOnlyAroundTheHandle)
{
    Bar point(new PointSlider(Qt::Horizontal), 0);
    point.slider->setValue(40);
    point.Shown();
    PaintAreas areas;
    point.slider->installEventFilter(&areas);
    point.slider->setValue(41);
    point.Shown();
    point.slider->removeEventFilter(&areas);
    ASSERT_FALSE(areas.painted.isEmpty());
    EXPECT_LT(areas.painted.boundingRect().width(), point.slider->width() / 4);
    EXPECT_GT(areas.painted.boundingRect().height(), point.slider->height() / 2);
}

// The caption reaching over the slider's blank top rows is not painted
// again while the handle passes beneath it, point by point as in play.
TEST(PointSlider, HandleMovingUnderTheCaptionPaintsNotTheCaption)
{
    Bar point(new PointSlider(Qt::Horizontal), 0);
    point.Shown();
    PaintAreas caption;
    point.caption->installEventFilter(&caption);
    for (int v = 1; v <= 30; ++v) {
        point.slider->setValue(v);
        point.Shown();
    }
    point.caption->removeEventFilter(&caption);
    EXPECT_TRUE(caption.painted.isEmpty()) << caption.painted.boundingRect().width();
}
