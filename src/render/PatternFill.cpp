#include "render/PatternFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kv {

namespace {

// Ellipses up to this size are kept as rows; larger ones are left to the
// painter.
constexpr int kLargestSide = 1024;

// One run of pixels [x0, x1) of row y of an ellipse, from its top left.
struct Run {
    int y, x0, x1;
};

struct Shape {
    int w = 0, h = 0;
    bool usable = false;
    std::vector<Run> runs;
    QRect bounds;  // of the runs, from the top left
};

// The rows the painter fills of a crisp ellipse of w x h at the origin. A
// crisp ellipse on whole pixels is filled the same wherever it lies, so its
// rows are taken once from a mask and moved to where the ellipse is. The
// painter may fill pixels beyond the rectangle's sides (flat ellipses far
// beyond), so the mask has a border, made wider while the shape reaches its
// outer ring; a shape that still does is not used.
const Shape& shapeOf(int w, int h)
{
    static std::array<Shape, 8> shapes;
    static size_t next = 0;
    for (const Shape& s : shapes) {
        if (s.w == w && s.h == h)
            return s;
    }
    Shape& s = shapes[next];
    next = (next + 1) % shapes.size();
    s.w = w;
    s.h = h;
    for (int border = 4; border <= 64; border *= 4) {
        s.usable = true;
        s.runs.clear();
        const int mw = w + 2 * border, mh = h + 2 * border;
        QImage mask(mw, mh, QImage::Format_ARGB32_Premultiplied);
        mask.fill(0);
        {
            QPainter mp(&mask);
            mp.setPen(Qt::NoPen);
            mp.setBrush(QColor(255, 255, 255));
            mp.drawEllipse(QRect(border, border, w, h));
        }
        for (int y = 0; y < mh; ++y) {
            const quint32* line = reinterpret_cast<const quint32*>(mask.constScanLine(y));
            int x = 0;
            while (x < mw) {
                if (!line[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < mw && line[x])
                    ++x;
                if (y == 0 || y == mh - 1 || start == 0 || x == mw)
                    s.usable = false;
                s.runs.push_back(Run{y - border, start - border, x - border});
            }
        }
        if (s.usable)
            break;
    }
    s.bounds = QRect();
    for (const Run& run : s.runs)
        s.bounds |= QRect(run.x0, run.y, run.x1 - run.x0, 1);
    return s;
}

// The pixels a pattern brush lays on a 32-bit image: which pixels of each of
// the eight rows of its tile (bit x of rows[y & 7] for the pixel (x, y) of
// the image, x taken modulo 8), and the value written there.
struct Tile {
    QImage::Format format = QImage::Format_Invalid;
    Qt::BrushStyle style = Qt::NoBrush;
    QRgb colour = 0;
    bool usable = false;
    std::array<std::uint8_t, 8> rows{};
    quint32 value = 0;
};

// Fills a small image of the format with the brush twice, over two grounds:
// a pixel the brush writes has one value over both; every other pixel keeps
// its ground. Anything else (a blend, a tile that does not repeat every
// eight pixels) leaves the tile unusable.
Tile probeTile(QImage::Format format, const QBrush& brush)
{
    Tile t;
    t.format = format;
    t.style = brush.style();
    t.colour = brush.color().rgba();
    constexpr int kSide = 16;
    constexpr quint32 kGround[2] = {0xff102030u, 0xff405060u};
    QImage probe[2];
    for (int g = 0; g < 2; ++g) {
        probe[g] = QImage(kSide, kSide, format);
        probe[g].fill(kGround[g]);
        QPainter pp(&probe[g]);
        pp.fillRect(QRect(0, 0, kSide, kSide), brush);
    }
    bool valueSet = false;
    for (int y = 0; y < kSide; ++y) {
        const quint32* a = reinterpret_cast<const quint32*>(probe[0].constScanLine(y));
        const quint32* b = reinterpret_cast<const quint32*>(probe[1].constScanLine(y));
        for (int x = 0; x < kSide; ++x) {
            const bool kept = a[x] == kGround[0] && b[x] == kGround[1];
            if (!kept && a[x] != b[x])
                return t;  // blended with the ground
            if (!kept && valueSet && a[x] != t.value)
                return t;
            const bool inTile = (t.rows[size_t(y & 7)] >> (x & 7)) & 1;
            if (y < 8 && x < 8) {
                if (!kept) {
                    t.rows[size_t(y)] = std::uint8_t(t.rows[size_t(y)] | (1u << x));
                    t.value = a[x];
                    valueSet = true;
                }
            } else if (inTile == kept) {
                return t;  // not repeated every eight pixels
            }
        }
    }
    t.usable = true;
    return t;
}

const Tile& tileOf(QImage::Format format, const QBrush& brush)
{
    static std::vector<Tile> tiles;
    for (const Tile& t : tiles) {
        if (t.format == format && t.style == brush.style() && t.colour == brush.color().rgba())
            return t;
    }
    if (tiles.size() >= 32)
        tiles.clear();
    tiles.push_back(probeTile(format, brush));
    return tiles.back();
}

// A premultiplied image as runs of pixels along its rows: opaque runs,
// which replace the pixels beneath, and runs of partly clear pixels, which
// are blended; wholly clear pixels (zero) are left out. A marker is mostly
// opaque pixels and clear ones, so laying it on costs a copy of each row's
// few runs. Kept for the images laid on (up to 512 of them, then begun
// anew), by their cache key, which changes with any change of the image.
struct ImageRun {
    int x0, x1;
    bool opaque;
};

struct ImageRuns {
    std::vector<int> rowStart;  // height + 1 entries into runs
    std::vector<ImageRun> runs;
};

const ImageRuns& runsOf(const QImage& image)
{
    thread_local std::unordered_map<qint64, ImageRuns> kept;
    const qint64 key = image.cacheKey();
    if (auto it = kept.find(key); it != kept.end())
        return it->second;
    if (kept.size() >= 512)
        kept.clear();
    ImageRuns& r = kept[key];
    r.rowStart.assign(1, 0);
    r.runs.clear();
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const quint32* const line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int x = 0;
        while (x < w) {
            const quint32 c = line[x];
            if (c == 0) {
                ++x;
                continue;
            }
            const bool opaque = c >= 0xff000000u;
            int end = x + 1;
            while (end < w && line[end] != 0 && (line[end] >= 0xff000000u) == opaque)
                ++end;
            r.runs.push_back({x, end, opaque});
            x = end;
        }
        r.rowStart.push_back(int(r.runs.size()));
    }
    return r;
}

// Each channel of the pixel beneath times the rest of the alpha, divided by
// 255 as the painter rounds it: (t + t / 256 + 128) / 256 with t the product.
inline quint32 ScaledByRest(quint32 under, quint32 rest)
{
    quint32 rb = (under & 0xff00ffu) * rest;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    quint32 ag = ((under >> 8) & 0xff00ffu) * rest;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return rb | ag;
}

}  // namespace

bool WritePatternEllipse(QPainter& p, const QRect& r, const QBrush& brush)
{
    const Qt::BrushStyle style = brush.style();
    if (style < Qt::Dense1Pattern || style > Qt::DiagCrossPattern || brush.color().alpha() != 255
        || !brush.transform().isIdentity())
        return false;
    if (r.width() <= 0 || r.height() <= 0 || r.width() > kLargestSide || r.height() > kLargestSide)
        return false;
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || p.hasClipping() || p.opacity() != 1.0
        || p.deviceTransform().type() != QTransform::TxNone || p.brushOrigin() != QPoint(0, 0)
        || p.testRenderHint(QPainter::Antialiasing) || p.pen().style() != Qt::NoPen
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QImage& image = *static_cast<QImage*>(device);
    const QImage::Format format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || !image.isDetached())
        return false;
    const Tile& tile = tileOf(format, brush);
    if (!tile.usable)
        return false;
    const Shape& shape = shapeOf(r.width(), r.height());
    if (!shape.usable)
        return false;
    const int w = image.width(), h = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Run& run : shape.runs) {
        const int y = r.y() + run.y;
        if (y < 0 || y >= h)
            continue;
        const int x0 = std::max(0, r.x() + run.x0);
        const int x1 = std::min(w, r.x() + run.x1);
        const unsigned row = tile.rows[size_t(y & 7)];
        if (x0 >= x1 || !row)
            continue;
        quint32* const line = reinterpret_cast<quint32*>(bits + y * stride);
        for (int b = 0; b < 8; ++b) {
            if (!((row >> b) & 1))
                continue;
            for (int x = x0 + ((b - x0) & 7); x < x1; x += 8)
                line[x] = tile.value;
        }
    }
    return true;
}

PaintedImage PaintedImageOf(const QPainter& p)
{
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return {};
    return {static_cast<QImage*>(device), QPoint(int(t.dx()), int(t.dy()))};
}

QImage* PlainImageTarget(QPainter& p)
{
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || p.hasClipping() || p.opacity() != 1.0
        || p.deviceTransform().type() != QTransform::TxNone
        || (p.compositionMode() != QPainter::CompositionMode_SourceOver
            && p.compositionMode() != QPainter::CompositionMode_Source))
        return nullptr;
    QImage& image = *static_cast<QImage*>(device);
    const QImage::Format format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
         && format != QImage::Format_ARGB32_Premultiplied)
        || !image.isDetached())
        return nullptr;
    return &image;
}

bool WriteRectOutline(QPainter& p, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    const QPen& pen = p.pen();
    if (pen.style() != Qt::SolidLine || pen.widthF() != 1.0 || pen.brush().style() != Qt::SolidPattern
        || pen.color().alpha() != 255 || !pen.brush().transform().isIdentity() || p.brush().style() != Qt::NoBrush)
        return false;
    QImage* target = PlainImageTarget(p);
    if (!target || p.testRenderHint(QPainter::Antialiasing))
        return false;
    QImage& image = *target;
    const int w = image.width(), h = image.height();
    const int left = r.left(), top = r.top();
    const int right = r.left() + r.width(), bottom = r.top() + r.height();
    // The painter ends a side cut by the image's edge by other rules, so
    // only an outline wholly on the image is written.
    if (left < 0 || top < 0 || right >= w || bottom >= h)
        return false;
    const quint32 value = pen.color().rgba();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const int y : {top, bottom}) {
        quint32* const line = reinterpret_cast<quint32*>(bits + y * stride);
        std::fill(line + left, line + right + 1, value);
    }
    for (int y = top + 1; y < bottom; ++y) {
        quint32* const line = reinterpret_cast<quint32*>(bits + y * stride);
        line[left] = value;
        line[right] = value;
    }
    return true;
}

QRect CrispEllipseReach(const QRect& given)
{
    const QRect r = given.normalized();
    if (r.isEmpty())
        return QRect();
    if (r.width() <= kLargestSide && r.height() <= kLargestSide) {
        const Shape& shape = shapeOf(r.width(), r.height());
        if (shape.usable)
            return shape.bounds.translated(r.topLeft());
    }
    // Beyond the kept sizes: a fifth of the width (the most seen) with room
    // to spare, and a pixel or two above and below.
    const int across = r.width() / 4 + 2;
    return r.adjusted(-across, -2, across, 2);
}

bool WriteImageOver(QPainter& p, int x, int y, const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied
        || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QImage* target = PlainImageTarget(p);
    if (!target || target->format() == QImage::Format_ARGB32)
        return false;
    const QRect area = QRect(x, y, image.width(), image.height()) & target->rect();
    if (area.isEmpty())
        return true;
    const ImageRuns& r = runsOf(image);
    uchar* const bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    const uchar* const from = image.constBits();
    const qsizetype fromStride = image.bytesPerLine();
    // The image's own columns that lie on the target.
    const int left = area.left() - x, right = area.right() + 1 - x;
    for (int row = area.top() - y; row <= area.bottom() - y; ++row) {
        quint32* const line = reinterpret_cast<quint32*>(bits + (row + y) * stride);
        const quint32* const s = reinterpret_cast<const quint32*>(from + row * fromStride);
        for (int i = r.rowStart[size_t(row)]; i < r.rowStart[size_t(row) + 1]; ++i) {
            const ImageRun& run = r.runs[size_t(i)];
            const int x0 = std::max(run.x0, left), x1 = std::min(run.x1, right);
            if (x0 >= x1)
                continue;
            quint32* const d = line + (x + x0);
            if (run.opaque) {
                std::memcpy(d, s + x0, size_t(x1 - x0) * 4);
                continue;
            }
            for (int k = 0; k < x1 - x0; ++k)
                d[k] = s[x0 + k] + ScaledByRest(d[k], 255u - (s[x0 + k] >> 24));
        }
    }
    return true;
}

}  // namespace kv
