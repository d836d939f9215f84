// What a picture box puts on the screen when only parts of it are repainted
// (the changed tiles of a play frame), with widgets lying over the picture:
// the window's own surface is read back after the repaint.
#include "render/ui/PictureBox.h"

#include "platform/ui/Looks.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kBack(10, 20, 30);

// A picture where every pixel differs from its neighbours.
void DrawPattern(QImage& image, int seed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 0xFF, (y * 5 + seed) & 0xFF, ((x + y) * 3 + seed) & 0xFF));
}

// An opaque yellow label at `place`, over its siblings.
QLabel* YellowPanel(QWidget* parent, const QRect& place)
{
    auto* panel = new QLabel(parent);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kYellow);
    panel->setPalette(pal);
    panel->setGeometry(place);
    panel->raise();
    return panel;
}

struct Window {
    QWidget top;
    PictureBox* box = nullptr;
    QLabel* over = nullptr;

    Window()
    {
        top.resize(320, 220);
        box = new PictureBox(&top);
        box->move(10, 10);
        box->SetPictureSize(240, 160);
        box->Canvas().SetBackColor(kBack);
        // An opaque label over the picture: the area the box paints is the
        // changed part less the label.
        over = YellowPanel(&top, QRect(70, 50, 60, 40));
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }

    // The window as its surface holds it now.
    QImage Shown()
    {
        QApplication::processEvents();
        return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

}  // namespace

// Only the changed rectangles are painted, each with the picture's own
// pixels, around the label that lies over them; the rest of the box keeps
// what it showed before.
TEST(PictureBoxPaint, ChangedPartsShowThePictureAroundWidgetsOverIt)
{
    Window w;
    QImage& image = w.box->Canvas().Image();
    DrawPattern(image, 0);
    w.box->Canvas().Changed();
    const QImage before = image.copy();
    ASSERT_EQ(w.Shown().copy(QRect(w.box->pos(), image.size())).copy(0, 0, 20, 20), before.copy(0, 0, 20, 20));

    DrawPattern(image, 99);
    // Three tiles apart, one of them partly under the label, and a band.
    QRegion changed;
    changed += QRect(0, 0, 32, 32);
    changed += QRect(48, 32, 32, 32);
    changed += QRect(192, 96, 48, 64);
    changed += QRect(0, 150, 240, 4);
    w.box->Canvas().ChangedIn(changed);
    const QImage shown = w.Shown();

    const QRect label = w.over->geometry().translated(-w.box->pos());
    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor want;
            if (label.contains(x, y))
                want = kYellow;
            else if (changed.contains(QPoint(x, y)))
                want = QColor(image.pixel(x, y));
            else
                want = QColor(before.pixel(x, y));
            if (QColor(shown.pixel(x + w.box->x(), y + w.box->y())) != want)
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A picture with transparent parts, or smaller than the box, shows the back
// colour there, also where a repainted part lies wholly inside the picture.
TEST(PictureBoxPaint, BackColourShowsUnderTransparentPartsAndBesideASmallerPicture)
{
    Window w;
    w.over->hide();
    QImage photo(100, 80, QImage::Format_ARGB32_Premultiplied);
    DrawPattern(photo, 7);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < 50; ++x)
            photo.setPixel(x, y, qRgba(0, 0, 0, 0));
    w.box->Canvas().SetPhoto(photo, QSize(), QString());
    w.Shown();
    // A part of the picture that showed opaque becomes transparent.
    QImage& image = w.box->Canvas().Image();
    const QRect cleared(40, 30, 30, 20);
    for (int y = cleared.top(); y <= cleared.bottom(); ++y)
        for (int x = cleared.left(); x <= cleared.right(); ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    QRegion changed;
    changed += QRect(0, 0, 240, 20);
    changed += QRect(90, 60, 40, 40);
    changed += cleared;
    w.box->Canvas().ChangedIn(changed);
    const QImage shown = w.Shown();

    struct Probe {
        const char* what;
        QPoint at;
        QColor want;
    };
    const Probe probes[] = {
        {"transparent part", QPoint(10, 10), kBack},
        {"opaque part", QPoint(60, 10), QColor(photo.pixel(60, 10))},
        {"right of the picture", QPoint(200, 10), kBack},
        {"opaque part, second rectangle", QPoint(95, 70), QColor(photo.pixel(95, 70))},
        {"below the picture", QPoint(95, 90), kBack},
        {"right of the picture, second rectangle", QPoint(120, 65), kBack},
        {"made transparent, inside the picture", QPoint(60, 40), kBack},
        {"opaque part, not repainted", QPoint(75, 40), QColor(photo.pixel(75, 40))},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(QColor(shown.pixel(p.at + w.box->pos())), p.want);
    }
}

namespace {

const QColor kBlue(0, 0, 200);
const QColor kRed(220, 0, 0);

// A child that paints only a small square in its middle: the picture shows
// around it, and the square lies over the picture.
class Spot : public QWidget {
public:
    using QWidget::QWidget;
    QRect Square() const { return QRect(width() / 2 - 5, height() / 2 - 5, 10, 10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(Square(), kRed);
    }
};

}  // namespace

// The whole window, on its surface, in a grab and rendered into an image at
// an offset, with a wide or a tall picture, a picture smaller than its box,
// and a box reaching past the window's edges. Over the picture lie an opaque
// label beside the box, an opaque child of the box and a child that paints a
// small square only. Each pixel is checked against what should lie there,
// after a full repaint and after some rectangles changed.
TEST(PictureBoxPaint, EveryPixelOfTheWindowAroundWidgetsOverThePicture)
{
    struct Case {
        const char* name;
        QSize picture;
        QRect box;
    };
    const Case cases[] = {
        {"wide picture", QSize(240, 160), QRect(10, 10, 240, 160)},
        {"tall picture", QSize(160, 240), QRect(30, 20, 160, 240)},
        {"picture smaller than its box", QSize(120, 90), QRect(10, 10, 200, 150)},
        {"box past the window's edges", QSize(240, 160), QRect(-20, 150, 240, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget top;
        top.resize(300, 280);
        auto* box = new PictureBox(&top);
        box->SetPictureSize(c.picture.width(), c.picture.height());
        box->setGeometry(c.box);
        box->Canvas().SetBackColor(kBack);
        auto* solid = new QWidget(box);
        solid->setAutoFillBackground(true);
        QPalette pal = solid->palette();
        pal.setColor(QPalette::Window, kBlue);
        solid->setPalette(pal);
        solid->setGeometry(90, 20, 30, 25);
        auto* spot = new Spot(box);
        spot->setGeometry(20, 60, 40, 30);
        auto* label = new QLabel(&top);
        label->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, kYellow);
        label->setPalette(pal);
        label->setGeometry(c.box.x() + 40, c.box.y() + 100, 70, 30);
        label->raise();
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

        QImage& image = box->Canvas().Image();
        auto want = [&](const QImage& picture, const QPoint& at) {
            const QPoint in = at - c.box.topLeft();
            if (label->geometry().contains(at))
                return kYellow;
            if (solid->geometry().contains(in))
                return kBlue;
            if (spot->Square().translated(spot->pos()).contains(in))
                return kRed;
            return picture.rect().contains(in) ? QColor(picture.pixel(in)) : kBack;
        };
        // The pixels of the box's part of the window that differ from
        // those expected, in a picture of the window drawn at offset.
        auto mismatches = [&](const QImage& window, const QPoint& offset, const QImage& picture) {
            int wrong = 0;
            const QRect area = c.box & top.rect();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    wrong += QColor(window.pixel(QPoint(x, y) + offset)) != want(picture, QPoint(x, y));
            return wrong;
        };
        auto shown = [&] {
            QApplication::processEvents();
            return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };

        DrawPattern(image, 0);
        box->Canvas().Changed();
        const QImage before = image.copy();
        EXPECT_EQ(mismatches(shown(), QPoint(), before), 0) << "on the surface";
        EXPECT_EQ(mismatches(top.grab().toImage(), QPoint(), before), 0) << "grabbed";
        QImage rendered(top.width() + 20, top.height() + 20, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::black);
        top.render(&rendered, QPoint(13, 7));
        EXPECT_EQ(mismatches(rendered, QPoint(13, 7), before), 0) << "rendered";

        // Changed tiles and a band, some under the widgets over the picture.
        DrawPattern(image, 99);
        QRegion changed;
        for (const QRect& r : {QRect(0, 0, 32, 32), QRect(96, 32, 32, 32), QRect(40, 64, 64, 64), QRect(0, 150, 240, 4)})
            changed += r;
        box->Canvas().ChangedIn(changed);
        QImage expected = before;
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (image.rect().contains(x, y))
                        expected.setPixel(x, y, image.pixel(x, y));
        EXPECT_EQ(mismatches(shown(), QPoint(), expected), 0) << "changed parts on the surface";
    }
}

// A board: the pitch picture in its viewport, a player on it, and a panel
// lying over the pitch beside the viewport (the photo bar). Each step moves
// the player and paints the whole pitch again; the panel stays seen. (Qt
// copies a moving widget on the window's surface where nothing lies over it,
// and the pitch's next paint then went over the panel.)
TEST(PictureBoxPaint, PanelOverThePitchStaysSeenWhenAPlayerOnItMoves)
{
    RepaintMovedWidgets();
    QWidget top;
    top.resize(400, 300);
    auto* viewport = new QWidget(&top);
    viewport->setGeometry(0, 40, 380, 240);
    auto* pitch = new PictureBox(viewport);
    pitch->SetPictureSize(380, 240);
    auto* player = new PictureBox(pitch);
    player->SetPictureSize(17, 17);
    player->Canvas().SetBackColor(QColor(255, 0, 0));
    player->move(50, 150);
    YellowPanel(&top, QRect(180, 40, 200, 40));
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    auto shown = [&top] {
        QApplication::processEvents();
        QApplication::processEvents();
        return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    DrawPattern(pitch->Canvas().Image(), 0);
    pitch->Canvas().Changed();
    ASSERT_EQ(shown().pixel(300, 60), kYellow.rgb());
    for (int step = 1; step <= 3; ++step) {
        player->move(50 + step * 5, 150);
        DrawPattern(pitch->Canvas().Image(), step);
        pitch->Canvas().Changed();
        const QImage screen = shown();
        EXPECT_EQ(screen.pixel(300, 60), kYellow.rgb()) << "step " << step;
        EXPECT_EQ(screen.pixel(50 + step * 5 + 8, 40 + 158), QColor(255, 0, 0).rgb()) << "step " << step;
    }
}
