// A hatched ellipse written straight into the image gives exactly the pixels
// of the painter's own crisp ellipse fill with the same brush, wherever the
// ellipse lies (also partly or wholly off the image), and nothing is written
// where the painter would draw differently.
#include "render/PatternFill.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace kv;

namespace {

// An image with a different value in nearly every pixel, so that a pixel
// written wrongly or left unwritten shows.
QImage Ground(int w, int h, QImage::Format format)
{
    QImage img(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
    return img;
}

// The painter's state of a frame's hatch fill: crisp, no pen.
void CrispNoPen(QPainter& p, const QBrush& brush)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
}

struct Drawn {
    bool written = false;
    QImage direct;   // after WritePatternEllipse (the painter's fill where it declined)
    QImage painted;  // after the painter's own fill
};

Drawn DrawBoth(const QImage& ground, const QRect& r, const QBrush& brush)
{
    Drawn d;
    d.direct = ground.copy();
    {
        QPainter p(&d.direct);
        CrispNoPen(p, brush);
        d.written = WritePatternEllipse(p, r, brush);
        if (!d.written)
            p.drawEllipse(r);
    }
    d.painted = ground.copy();
    {
        QPainter p(&d.painted);
        CrispNoPen(p, brush);
        p.drawEllipse(r);
    }
    return d;
}

}  // namespace

TEST(PatternFill, EllipsesEqualThePaintersFill)
{
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 200, 255), QColor(16, 32, 48)};
    struct Place {
        const char* name;
        QRect r;
    };
    const Place places[] = {
        {"inside", QRect(40, 30, 74, 112)},
        {"odd position and size", QRect(13, 7, 61, 45)},
        {"one pixel", QRect(50, 50, 1, 1)},
        {"one pixel wide", QRect(20, 10, 1, 30)},
        {"one pixel high", QRect(20, 10, 30, 1)},
        {"two by two", QRect(5, 5, 2, 2)},
        {"off the left and top", QRect(-37, -21, 90, 64)},
        {"off the right and bottom", QRect(150, 100, 90, 80)},
        {"larger than the image", QRect(-50, -40, 300, 250)},
        {"wholly beside", QRect(400, 10, 30, 30)},
        {"wholly above", QRect(10, -200, 30, 30)},
        {"far away", QRect(-4194304, 4194000, 40, 30)},
        {"largest kept", QRect(-500, -400, 1024, 1024)},
    };
    for (QImage::Format format : formats) {
        const QImage ground = Ground(200, 160, format);
        for (int style = Qt::Dense1Pattern; style <= Qt::DiagCrossPattern; ++style) {
            for (const QColor& colour : colours) {
                const QBrush brush(colour, Qt::BrushStyle(style));
                for (const Place& place : places) {
                    const Drawn d = DrawBoth(ground, place.r, brush);
                    EXPECT_TRUE(d.written) << place.name << " style " << style;
                    EXPECT_EQ(d.direct, d.painted) << place.name << " style " << style << " format " << format;
                }
            }
        }
    }

    // Sizes and places at random, the same size at many places.
    std::mt19937 rng(48);
    std::uniform_int_distribution<int> side(1, 130), at(-120, 260);
    const QImage ground = Ground(200, 160, QImage::Format_RGB32);
    const QBrush brush(QColor(255, 128, 0), Qt::DiagCrossPattern);
    for (int i = 0; i < 300; ++i) {
        const QRect r(at(rng), at(rng), i < 150 ? 74 : side(rng), i < 150 ? 112 : side(rng));
        const Drawn d = DrawBoth(ground, r, brush);
        EXPECT_TRUE(d.written);
        ASSERT_EQ(d.direct, d.painted) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
}

TEST(PatternFill, LeavesToThePainterWhatItWouldDrawOtherwise)
{
    const QBrush hatch(QColor(255, 0, 0), Qt::DiagCrossPattern);
    const QRect r(20, 20, 60, 40);
    struct Case {
        const char* name;
        QImage::Format format;
        QBrush brush;
        QRect r;
        void (*setUp)(QPainter&);
    };
    const Case cases[] = {
        {"smoothed", QImage::Format_RGB32, hatch, r, [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"with a pen", QImage::Format_RGB32, hatch, r, [](QPainter& p) { p.setPen(Qt::black); }},
        {"moved", QImage::Format_RGB32, hatch, r, [](QPainter& p) { p.translate(3, 2); }},
        {"clipped", QImage::Format_RGB32, hatch, r, [](QPainter& p) { p.setClipRect(QRect(0, 0, 50, 50)); }},
        {"half opaque painter", QImage::Format_RGB32, hatch, r, [](QPainter& p) { p.setOpacity(0.5); }},
        {"brush moved", QImage::Format_RGB32, hatch, r, [](QPainter& p) { p.setBrushOrigin(3, 0); }},
        {"other composition", QImage::Format_RGB32, hatch, r,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
        {"half transparent colour", QImage::Format_RGB32, QBrush(QColor(255, 0, 0, 128), Qt::DiagCrossPattern), r,
         [](QPainter&) {}},
        {"solid brush", QImage::Format_RGB32, QBrush(QColor(255, 0, 0)), r, [](QPainter&) {}},
        {"no width", QImage::Format_RGB32, hatch, QRect(20, 20, 0, 40), [](QPainter&) {}},
        {"width turned over", QImage::Format_RGB32, hatch, QRect(80, 20, -60, 40), [](QPainter&) {}},
        {"larger than kept", QImage::Format_RGB32, hatch, QRect(-600, -600, 1025, 1300), [](QPainter&) {}},
        {"not premultiplied", QImage::Format_ARGB32, hatch, r, [](QPainter&) {}},
        {"16-bit", QImage::Format_RGB16, hatch, r, [](QPainter&) {}},
    };
    for (const Case& c : cases) {
        QImage img = Ground(120, 90, c.format);
        const QImage before = img.copy();
        QPainter p(&img);
        CrispNoPen(p, c.brush);
        if (c.setUp)
            c.setUp(p);
        p.setBrush(c.brush);
        EXPECT_FALSE(WritePatternEllipse(p, c.r, c.brush)) << c.name;
        p.end();
        EXPECT_EQ(img, before) << c.name;
    }
}

// The reach of a crisp ellipse fill holds every pixel the painter fills, and
// for most sizes kept as rows nothing more. Flat ellipses of odd height (the
// painter fills them far past their sides), round and even ones, sizes just
// past those kept, at several places (also off the origin and negative).
TEST(PatternFill, ReachHoldsEveryPixelThePainterFills)
{
    struct Case {
        int w, h;
        bool exact;
    };
    const Case cases[] = {{15, 3, true},   {200, 3, true},   {900, 3, false},  {300, 5, true},   {600, 7, true},
                          {1000, 39, true}, {600, 61, true},  {40, 40, true},  {17, 4, true},    {3, 1, true},
                          {3, 200, true},  {1024, 1024, true}, {1300, 3, false}, {1200, 9, false}, {2, 1100, false}};
    for (const Case& c : cases) {
        for (const QPoint at : {QPoint(0, 0), QPoint(37, -5), QPoint(-400, 121)}) {
            SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << at.x() << ", " << at.y());
            const QRect r(at, QSize(c.w, c.h));
            const QRect reach = CrispEllipseReach(r);
            // The painter's fill on an image with room around the ellipse.
            const int border = c.w / 3 + 8;
            QImage mask(c.w + 2 * border, c.h + 2 * border, QImage::Format_ARGB32_Premultiplied);
            mask.fill(0);
            {
                QPainter p(&mask);
                CrispNoPen(p, QColor(255, 255, 255));
                p.drawEllipse(QRect(border, border, c.w, c.h));
            }
            QRect filled;
            for (int y = 0; y < mask.height(); ++y) {
                const quint32* line = reinterpret_cast<const quint32*>(mask.constScanLine(y));
                for (int x = 0; x < mask.width(); ++x) {
                    if (line[x])
                        filled |= QRect(x - border + at.x(), y - border + at.y(), 1, 1);
                }
            }
            ASSERT_FALSE(filled.isEmpty());
            EXPECT_TRUE(reach.contains(filled)) << "reach " << reach.x() << "," << reach.y() << " " << reach.width()
                                                << "x" << reach.height() << " filled " << filled.x() << ","
                                                << filled.y() << " " << filled.width() << "x" << filled.height();
            if (c.exact) {
                EXPECT_EQ(reach, filled);
            }
        }
    }
    EXPECT_TRUE(CrispEllipseReach(QRect(5, 5, 0, 7)).isEmpty());
}

// A rectangle's outline written straight into the image equals the painter's
// own crisp outline with a one-pixel pen, for sizes from one pixel up, up to
// the image's edges; outlines reaching past the edges, and painters that
// would draw differently, are left to the painter.
TEST(PatternFill, RectOutlinesEqualThePaintersOutline)
{
    const QPen pen(QColor(90, 90, 90), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    std::vector<QRect> rects = {QRect(10, 10, 1, 1),   QRect(10, 10, 2, 1),    QRect(5, 7, 1, 40),
                                QRect(0, 0, 99, 79),   QRect(-1, -1, 101, 81), QRect(-30, 20, 50, 30),
                                QRect(60, -40, 70, 200), QRect(-5, -5, 200, 200), QRect(99, 79, 3, 3)};
    std::mt19937 rng(54);
    std::uniform_int_distribution<int> at(-40, 120), size(1, 90);
    for (int i = 0; i < 200; ++i)
        rects.emplace_back(at(rng), at(rng), size(rng), size(rng));
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QRect& r : rects) {
            SCOPED_TRACE(testing::Message() << r.x() << "," << r.y() << " " << r.width() << "x" << r.height());
            QImage direct = Ground(100, 80, format);
            QImage painted = direct.copy();
            bool written = false;
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                written = WriteRectOutline(p, r);
            }
            {
                QPainter p(&painted);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            // The painter ends sides cut by the image's edge by other rules:
            // only outlines wholly on the image are written.
            const bool onImage = r.left() >= 0 && r.top() >= 0 && r.left() + r.width() < 100
                                 && r.top() + r.height() < 80;
            ASSERT_EQ(written, onImage);
            if (written) {
                ASSERT_TRUE(direct == painted);
            }
        }
    }
    // Declined: smoothing, a dotted or wider or see-through pen, a brush,
    // a transform, a clip, an empty rectangle.
    const std::vector<std::function<void(QPainter&)>> unusual = {
        [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, true); },
        [](QPainter& p) { p.setPen(QPen(Qt::black, 1, Qt::DotLine)); },
        [](QPainter& p) { p.setPen(QPen(Qt::black, 2)); },
        [](QPainter& p) { p.setPen(QPen(QColor(0, 0, 0, 100), 1)); },
        [](QPainter& p) { p.setBrush(Qt::red); },
        [](QPainter& p) { p.translate(0.5, 0.5); },
        [](QPainter& p) { p.setClipRect(QRect(0, 0, 50, 50)); },
    };
    for (size_t k = 0; k < unusual.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "unusual case " << k);
        QImage img = Ground(100, 80, QImage::Format_RGB32);
        const QImage before = img.copy();
        QPainter p(&img);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        unusual[k](p);
        EXPECT_FALSE(WriteRectOutline(p, QRect(10, 10, 30, 30)));
        p.end();
        EXPECT_TRUE(img == before);
    }
    QImage img = Ground(100, 80, QImage::Format_RGB32);
    QPainter p(&img);
    p.setPen(pen);
    EXPECT_FALSE(WriteRectOutline(p, QRect(10, 10, 0, 30)));
}

// A premultiplied image laid straight over the picture gives exactly the
// painter's own pixels: images with every alpha, at places on, across and
// beyond each edge, over both 32-bit formats; painters that would draw
// differently are left to draw.
TEST(PatternFill, ImagesLaidOverEqualThePaintersImages)
{
    // Every alpha from clear to opaque over a spread of colours, as the
    // smoothed rims of the markers have them.
    QImage piece(23, 19, QImage::Format_ARGB32);
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x) {
            const int alpha = (x * 19 + y * 23) % 256;
            piece.setPixel(x, y, qRgba((x * 40) % 256, (y * 70) % 256, (x * y * 3) % 256, alpha));
        }
    piece.setPixel(0, 0, qRgba(10, 20, 30, 255));
    piece.setPixel(1, 0, qRgba(10, 20, 30, 0));
    const QImage image = piece.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A marker as the icon store draws them: a crisp shape, every pixel
    // opaque or clear, in runs of both along each row.
    QImage marker(24, 24, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    {
        QPainter p(&marker);
        p.setPen(QColor(50, 50, 50));
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRect(2, 2, 19, 19));
        p.fillRect(QRect(9, 0, 3, 24), QColor(255, 255, 255));
    }

    std::vector<QPoint> places = {{0, 0}, {10, 7}, {-22, -18}, {99, 79}, {-5, 70}, {90, -3}, {-23, 0}, {100, 10}};
    std::mt19937 rng(48);
    std::uniform_int_distribution<int> at(-30, 110);
    for (int i = 0; i < 100; ++i)
        places.emplace_back(at(rng), at(rng));
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QPoint& at : places) {
            SCOPED_TRACE(testing::Message() << at.x() << "," << at.y() << " format " << int(format));
            for (const QImage* piece : {&image, static_cast<const QImage*>(&marker)}) {
                QImage direct = Ground(100, 80, format);
                QImage painted = direct.copy();
                {
                    QPainter p(&direct);
                    ASSERT_TRUE(WriteImageOver(p, at.x(), at.y(), *piece));
                }
                {
                    QPainter p(&painted);
                    p.drawImage(at.x(), at.y(), *piece);
                }
                ASSERT_TRUE(direct == painted);
            }
        }
    }
    // Declined: an image not premultiplied, a target not premultiplied, a
    // transform, a clip, an opacity, another way of laying on.
    const std::vector<std::function<void(QPainter&)>> unusual = {
        [](QPainter& p) { p.translate(3, 0); },
        [](QPainter& p) { p.setClipRect(QRect(0, 0, 50, 50)); },
        [](QPainter& p) { p.setOpacity(0.5); },
        [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); },
    };
    for (size_t k = 0; k < unusual.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "unusual case " << k);
        QImage img = Ground(100, 80, QImage::Format_RGB32);
        const QImage before = img.copy();
        QPainter p(&img);
        unusual[k](p);
        EXPECT_FALSE(WriteImageOver(p, 10, 10, image));
        p.end();
        EXPECT_TRUE(img == before);
    }
    QImage img = Ground(100, 80, QImage::Format_RGB32);
    {
        QPainter p(&img);
        EXPECT_FALSE(WriteImageOver(p, 10, 10, piece));
    }
    QImage plain = Ground(100, 80, QImage::Format_ARGB32);
    QPainter p(&plain);
    EXPECT_FALSE(WriteImageOver(p, 10, 10, image));
}

// An image changed after it was laid on is laid on with its new pixels: what
// is kept of an image to lay it on quickly is not used for its changed self.
TEST(PatternFill, AChangedImageIsLaidOnWithItsNewPixels)
{
    QImage piece(16, 12, QImage::Format_ARGB32_Premultiplied);
    piece.fill(Qt::transparent);
    piece.setPixel(3, 3, qRgba(255, 0, 0, 255));
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        QImage direct = Ground(40, 30, QImage::Format_RGB32);
        QImage painted = direct.copy();
        {
            QPainter p(&direct);
            ASSERT_TRUE(WriteImageOver(p, 5, 4, piece));
        }
        {
            QPainter p(&painted);
            p.drawImage(5, 4, piece);
        }
        ASSERT_TRUE(direct == painted);
        // Now a wide opaque band, then half-clear pixels where there were
        // none.
        if (step == 0)
            piece.fill(qRgba(0, 0, 255, 255));
        else
            for (int x = 0; x < piece.width(); ++x)
                piece.setPixel(x, 6, qPremultiply(qRgba(0, 255, 0, 128)));
    }
}

