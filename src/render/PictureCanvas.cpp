#include "render/PictureCanvas.h"

#include "platform/Text.h"
#include "render/DrawClip.h"

#include <QColorSpace>
#include <QFontMetrics>
#include <utility>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979;

int Px(double v) { return PixelOf(v); }

// How far past the picture's edge the drawing of a line or a box side that
// lies beyond it is cut, besides the width of the pen.
constexpr double kBeyondEdge = 16.0;

// Sets every pixel of the rectangle (corners included), clipped to the image.
void FillPixels(QImage& image, int l, int t, int r, int b, const QColor& color)
{
    QPainter p(&image);
    p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), color);
}

// A solid level or upright stroke of width w through the pixel run, covering
// what a square-capped pen of that width covers.
void FillStroke(QImage& image, int x1, int y1, int x2, int y2, int w, const QColor& color)
{
    const int before = w / 2, after = (w - 1) / 2;
    FillPixels(image, qMin(x1, x2) - before, qMin(y1, y2) - before, qMax(x1, x2) + after,
               qMax(y1, y2) + after, color);
}

// The sides of a box moved in to a little past the picture's edge, as left,
// top, right and bottom in x1, y1, x2, y2; false when the box lies wholly beyond.
bool BoxSides(const QImage& image, int drawWidth, float x1, float y1, float x2, float y2, PixelBox* sides)
{
    const QRectF area = PictureArea(image.width(), image.height(), drawWidth + kBeyondEdge);
    if (!BoxTouches(x1, y1, x2, y2, area))
        return false;
    const PixelBox in = BoxWithin(x1, y1, x2, y2, area);
    sides->x1 = qMin(in.x1, in.x2);
    sides->x2 = qMax(in.x1, in.x2);
    sides->y1 = qMin(in.y1, in.y2);
    sides->y2 = qMax(in.y1, in.y2);
    return true;
}

}  // namespace

QColor ColorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 BgrOf(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

PictureCanvas::PictureCanvas()
    : PictureCanvas(1, 1)
{
}

PictureCanvas::PictureCanvas(int width, int height)
    : ForeColor(0, 0, 0)
    , FillColor(0, 0, 0)
    , m_backColor(255, 255, 255)
{
    Resize(width, height);
}

void PictureCanvas::Resize(int width, int height)
{
    m_photoKey = 0;
    m_image = QImage(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    m_image.fill(m_backColor);
    if (!m_outerSet) {
        m_outerWidth = float(m_image.width());
        m_outerHeight = float(m_image.height());
    }
    CurrentX = CurrentY = 0.0f;
    notify();
}

void PictureCanvas::SetOuterSize(float width, float height)
{
    m_outerWidth = width;
    m_outerHeight = height;
    m_outerSet = true;
}

void PictureCanvas::SetBackColor(const QColor& color)
{
    if (color.rgb() == m_backColor.rgb())
        return;
    m_backColor = color;
    Cls();
}

void PictureCanvas::SetPhoto(QImage image, QSize sourceSize, const QString& path)
{
    m_image = std::move(image);
    m_photoSource = sourceSize.isValid() ? sourceSize : m_image.size();
    m_photoPath = path;
    m_photoKey = m_image.cacheKey();
    DropWholePhoto();
    notify();
}

namespace {

// A new image of the same size, format and settings as `image`, every pixel
// `color`: what filling a copy of it gives, without copying the pixels first.
QImage BlankLike(const QImage& image, const QColor& color)
{
    QImage blank(image.size(), image.format());
    blank.setColorTable(image.colorTable());
    blank.setDotsPerMeterX(image.dotsPerMeterX());
    blank.setDotsPerMeterY(image.dotsPerMeterY());
    blank.setOffset(image.offset());
    blank.setDevicePixelRatio(image.devicePixelRatio());
    blank.setColorSpace(image.colorSpace());
    const QStringList keys = image.textKeys();
    for (const QString& key : keys)
        blank.setText(key, image.text(key));
    blank.fill(color);
    return blank;
}

}  // namespace

void PictureCanvas::Cls()
{
    // The photo, if any, is gone.
    m_photoKey = 0;
    // A drawing shared with a holder (a copy taken by the frame renderer or a
    // window) would be copied whole before the fill; a new image spares that.
    if (m_image.isDetached())
        m_image.fill(m_backColor);
    else
        m_image = BlankLike(m_image, m_backColor);
    CurrentX = CurrentY = 0.0f;
    notify();
}

void PictureCanvas::setupPen(QPainter& p, bool smooth) const
{
    QPen pen(ForeColor);
    pen.setWidth(qMax<int>(1, DrawWidth));
    if (DrawStyle == Dot)
        pen.setDashPattern({3.0, 3.0});
    pen.setCapStyle(smooth ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(smooth ? Qt::RoundJoin : Qt::MiterJoin);
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, smooth && Antialias);
}

void PictureCanvas::Line(float x1, float y1, float x2, float y2)
{
    // Only the part of the line on the picture is drawn; a line with an end
    // that is not a number draws nothing.
    QPointF a(x1, y1), b(x2, y2);
    if (!ClipSegment(a, b, PictureArea(m_image.width(), m_image.height(), DrawWidth + kBeyondEdge))) {
        CurrentX = x2;
        CurrentY = y2;
        return;
    }
    const int ax = Px(a.x()), ay = Px(a.y()), bx = Px(b.x()), by = Px(b.y());
    if ((ax == bx || ay == by) && DrawStyle == Solid) {
        FillStroke(m_image, ax, ay, bx, by, qMax<int>(1, DrawWidth), ForeColor);
    } else {
        QPainter p(&m_image);
        setupPen(p, ax != bx && ay != by);
        if (ax == bx && ay == by)
            p.drawPoint(ax, ay);
        else
            p.drawLine(ax, ay, bx, by);
    }
    CurrentX = x2;
    CurrentY = y2;
    notify();
}

void PictureCanvas::Box(float x1, float y1, float x2, float y2)
{
    // Sides beyond the picture move in to a little past its edge.
    PixelBox sides{};
    if (!BoxSides(m_image, DrawWidth, x1, y1, x2, y2, &sides)) {
        CurrentX = x2;
        CurrentY = y2;
        return;
    }
    const int l = sides.x1, t = sides.y1, r = sides.x2, b = sides.y2;
    if (FillStyle == FillSolid)
        FillPixels(m_image, l, t, r, b, FillColor);
    if (DrawStyle == Solid) {
        const int w = qMax<int>(1, DrawWidth);
        FillStroke(m_image, l, t, r, t, w, ForeColor);
        FillStroke(m_image, l, b, r, b, w, ForeColor);
        FillStroke(m_image, l, t, l, b, w, ForeColor);
        FillStroke(m_image, r, t, r, b, w, ForeColor);
    } else {
        QPainter p(&m_image);
        setupPen(p, false);
        p.setBrush(Qt::NoBrush);
        p.drawRect(l, t, r - l, b - t);
    }
    CurrentX = x2;
    CurrentY = y2;
    notify();
}

void PictureCanvas::BoxFilled(float x1, float y1, float x2, float y2, const QColor& color)
{
    PixelBox sides{};
    if (!BoxSides(m_image, DrawWidth, x1, y1, x2, y2, &sides)) {
        CurrentX = x2;
        CurrentY = y2;
        return;
    }
    const int l = sides.x1, t = sides.y1, r = sides.x2, b = sides.y2;
    // The border of the drawing width lies half outside the box.
    const int w = qMax<int>(1, DrawWidth);
    FillPixels(m_image, l - w / 2, t - w / 2, r + (w - 1) / 2, b + (w - 1) / 2, color);
    CurrentX = x2;
    CurrentY = y2;
    notify();
}

void PictureCanvas::Circle(float cx, float cy, float r)
{
    // A circle whose box lies off the picture (or is not a number) draws
    // nothing.
    const double reach = std::abs(double(r)) + DrawWidth + 2.0;
    if (!BoxTouches(double(cx) - reach, double(cy) - reach, double(cx) + reach, double(cy) + reach,
                    PictureArea(m_image.width(), m_image.height(), 0.0))) {
        CurrentX = cx;
        CurrentY = cy;
        return;
    }
    const int x = Px(cx), y = Px(cy), rr = Px(r);
    {
        QPainter p(&m_image);
        setupPen(p, true);
        if (FillStyle == FillSolid)
            p.setBrush(FillColor);
        if (rr <= 0)
            p.drawPoint(x, y);
        else
            p.drawEllipse(QPoint(x, y), rr, rr);
    }
    CurrentX = cx;
    CurrentY = cy;
    notify();
}

void PictureCanvas::Arc(float cx, float cy, float r, double startAngle, double endAngle)
{
    const double reach = std::abs(double(r)) + DrawWidth + 2.0;
    double span = std::fmod(endAngle - startAngle, 2.0 * kPi);
    if (!std::isfinite(span) || !std::isfinite(startAngle)
        || !BoxTouches(double(cx) - reach, double(cy) - reach, double(cx) + reach, double(cy) + reach,
                       PictureArea(m_image.width(), m_image.height(), 0.0))) {
        CurrentX = cx;
        CurrentY = cy;
        return;
    }
    const int x = Px(cx), y = Px(cy), rr = Px(r);
    if (span <= 0.0)
        span += 2.0 * kPi;
    {
        QPainter p(&m_image);
        setupPen(p, true);
        const int start16 = RoundToInt(std::fmod(startAngle, 2.0 * kPi) * 180.0 / kPi * 16.0);
        const int span16 = RoundToInt(span * 180.0 / kPi * 16.0);
        p.drawArc(QRect(x - rr, y - rr, 2 * rr, 2 * rr), start16, span16);
    }
    CurrentX = cx;
    CurrentY = cy;
    notify();
}

void PictureCanvas::PSet(float x, float y, const QColor& color)
{
    const int px = Px(x), py = Px(y);
    if (m_image.valid(px, py))
        m_image.setPixel(px, py, color.rgb());
    CurrentX = x;
    CurrentY = y;
    notify();
}

QColor PictureCanvas::Point(int x, int y) const
{
    if (!m_image.valid(x, y))
        return QColor();
    return QColor(m_image.pixel(x, y));
}

void PictureCanvas::Print(const QString& text)
{
    const QFontMetrics fm(Font);
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::TextAntialiasing, Antialias);
        p.setFont(Font);
        p.setPen(ForeColor);
        p.drawText(QPointF(Px(CurrentX), Px(CurrentY) + fm.ascent()), text);
    }
    CurrentX = 0.0f;
    CurrentY += float(fm.height());
    notify();
}

int PictureCanvas::TextHeight() const
{
    return QFontMetrics(Font).height();
}

int PictureCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(Font).horizontalAdvance(text);
}

void PictureCanvas::PaintPicture(const QImage& picture, float x, float y, float w, float h)
{
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(x, y, w, h), picture);
    }
    notify();
}

}  // namespace kv
