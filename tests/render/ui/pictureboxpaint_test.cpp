// What a picture box puts on the screen when only parts of it are repainted
// (the changed tiles of a play frame), with widgets lying over the picture:
// the window's own surface is read back after the repaint.
#include "render/ui/PictureBox.h"

#include <QApplication>
#include <QLabel>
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
        over = new QLabel(&top);
        over->setAutoFillBackground(true);
        QPalette pal = over->palette();
        pal.setColor(QPalette::Window, kYellow);
        over->setPalette(pal);
        over->setGeometry(70, 50, 60, 40);
        over->raise();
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
