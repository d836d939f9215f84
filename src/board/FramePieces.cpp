#include "board/FramePieces.h"

#include "platform/Text.h"
#include "board/OverlayState.h"
#include "render/DrawClip.h"
#include "render/FrameDirty.h"
#include "render/FramePositions.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PatternFill.h"
#include "render/FrameTeams.h"
#include "render/RenderState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

enum class FramePieceKind { Facing, RoundMarker, Ball };

// A marker image laid on the frame with its top left at (x, y).
void layImage(QPainter& p, int x, int y, const QImage& image)
{
    if (!WriteImageOver(p, x, y, image))
        p.drawImage(x, y, image);
}

// The one place a frame takes its piece images from: image n (1-based) of the
// icon store's list of the kind for the team, the icon colour word and the
// size class. Null while the list holds no such image; the piece is then
// drawn without its image.
const QImage* framePieceImage(FramePieceKind kind, int team, QStringView colourWord, int sizeClass, int n)
{
    if (sizeClass < 0 || sizeClass > 3)
        return nullptr;
    switch (kind) {
    case FramePieceKind::Facing:
        return FacingListsFor(team, colourWord)[size_t(sizeClass)].Image(n);
    case FramePieceKind::RoundMarker:
        return (team == 1 ? gIconStore.imgPicTeam1 : gIconStore.imgPicTeam2)[size_t(sizeClass)].Image(n);
    case FramePieceKind::Ball:
        return gIconStore.ImageListBall[size_t(sizeClass)].Image(n);
    }
    return nullptr;
}

inline int R(double v) { return PixelOf(v); }

// How far past the picture's edge a cut line ends.
constexpr double kBeyondEdge = 16.0;

QRectF frameArea(const QPainter& p, double margin)
{
    const QPaintDevice* d = p.device();
    return PictureArea(d->width(), d->height(), margin);
}

QPointF endAt(float x, float y, double degrees)
{
    const double rad = degrees * 3.14159265358979 / 180.0;
    return QPointF(std::nearbyint(x + 100.0 * std::cos(rad)), std::nearbyint(y - 100.0 * std::sin(rad)));
}

void drawSpread(QPainter& p, const QPen& pen, float x, float y, int a, int spread)
{
    FrameSmoothLines(p, pen.width());
    p.setPen(pen);
    // Whole pixels as the ends are given to the drawing (nearbyint rounds
    // half to even and keeps a value that is not a number as it is).
    const QPointF pts[3] = {endAt(x, y, a + spread), QPointF(std::nearbyint(x), std::nearbyint(y)),
                            endAt(x, y, a - spread)};
    FramePolyline(p, pts, 3, pen.width() + 2);
}

// The pixels a text drawn centred at the top of box can touch, grown by two
// pixels for smoothing. The painter clips a text whose line does not fit in
// the box to the box; a line that fits is not clipped, and its glyphs may
// reach a little past the line, so then the glyphs' own box (kept per font,
// picture resolution and text, placed as the painter places the line) is
// added. A text of several lines is left to the caller (an empty box).
QRect textReach(const QPainter& p, const QRect& box, const QString& text)
{
    struct Measured {
        int advance;
        QRect ink;
    };
    struct Cache {
        QFont font;
        int dpiX = 0, dpiY = 0;
        int ascent = 0, height = 0;
        QHash<QString, Measured> texts;
    };
    static Cache cache;
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QRect();
    }
    const int dpiX = p.device()->logicalDpiX(), dpiY = p.device()->logicalDpiY();
    if (!(cache.font == p.font()) || cache.dpiX != dpiX || cache.dpiY != dpiY) {
        cache.font = p.font();
        cache.dpiX = dpiX;
        cache.dpiY = dpiY;
        const QFontMetrics fm = p.fontMetrics();
        cache.ascent = fm.ascent();
        cache.height = fm.height();
        cache.texts.clear();
    }
    auto it = cache.texts.constFind(text);
    if (it == cache.texts.constEnd()) {
        if (cache.texts.size() > 4000)
            cache.texts.clear();
        const QFontMetrics fm = p.fontMetrics();
        it = cache.texts.insert(text, Measured{fm.horizontalAdvance(text), fm.boundingRect(text)});
    }
    QRect reach = box.normalized().adjusted(-2, -2, 2, 2);
    // Whether the line may fit (a pixel of doubt counts as fitting).
    if (it->advance <= box.width() + 1 && cache.height <= box.height() + 1) {
        const int origin = box.left() + (box.width() - it->advance) / 2;
        const int left = origin + std::min(0, it->ink.left()) - 1;
        const int right = origin + std::max(it->advance, it->ink.right() + 1) + 1;
        const int top = box.top() + std::min(0, cache.ascent + it->ink.top());
        const int bottom = box.top() + std::max(cache.height, cache.ascent + it->ink.bottom() + 1);
        reach |= QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-2, -2, 2, 2);
    }
    return reach;
}

// Rectangle with the corners (x1, y1) and (x2, y2), the right and bottom
// edges outside it as with the native rectangle call.
QRect box(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

}  // namespace

void FrameLine(QPainter& p, QPointF a, QPointF b, int margin)
{
    if (!ClipSegment(a, b, frameArea(p, margin + kBeyondEdge)))
        return;
    const QPoint pa(R(a.x()), R(a.y())), pb(R(b.x()), R(b.y()));
    FrameMarkLine(pa, pb, margin);
    p.drawLine(pa, pb);
}

void FrameLines(QPainter& p, const QPointF* from, const QPointF* to, int count, int margin)
{
    const QRectF area = frameArea(p, margin + kBeyondEdge);
    QVarLengthArray<QLine, 64> lines;
    for (int k = 0; k < count; ++k) {
        QPointF a = from[k], b = to[k];
        if (!ClipSegment(a, b, area))
            continue;
        const QPoint pa(R(a.x()), R(a.y())), pb(R(b.x()), R(b.y()));
        FrameMarkLine(pa, pb, margin);
        lines.append(QLine(pa, pb));
    }
    if (!lines.isEmpty())
        p.drawLines(lines.constData(), int(lines.size()));
}

void FramePolyline(QPainter& p, const QPointF* points, int count, int margin)
{
    const QRectF area = frameArea(p, margin + kBeyondEdge);
    bool inside = true;
    for (int i = 0; i < count; ++i)
        inside = inside && area.contains(points[i]);
    if (!inside || count > 8) {
        for (int i = 0; i + 1 < count; ++i)
            FrameLine(p, points[i], points[i + 1], margin);
        return;
    }
    QPoint q[8];
    for (int i = 0; i < count; ++i)
        q[i] = QPoint(R(points[i].x()), R(points[i].y()));
    for (int i = 0; i + 1 < count; ++i)
        FrameMarkLine(q[i], q[i + 1], margin);
    p.drawPolyline(q, count);
}

bool FrameBoxShown(const QPainter& p, double x1, double y1, double x2, double y2, double margin)
{
    return BoxTouches(x1, y1, x2, y2, frameArea(p, margin));
}

void FrameSmoothLines(QPainter& p, int width)
{
    if (width > 1) {
        FrameCrisp(p);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setTransform(QTransform::fromTranslate(0.5, 0.5));
}

void FrameSmoothFills(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.resetTransform();
}

void FrameCrisp(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.resetTransform();
}

void DrawFrameTeam(QPainter& p, int team, const FramePens& pens, const QFont& font)
{
    const FrameTeam t = FrameTeamOf(team);
    const short threshold = team == 1 ? gDisplayThreshold1 : gDisplayThreshold2;
    const QBrush& teamBrush = team == 1 ? *pens.team1Brush : *pens.team2Brush;
    const MarkerSizes& size = gMarkerSizes;
    const short style = gMarkerStyle;
    const int W = size.playerWidth;
    const int H = size.playerHeight;
    const int LW = size.labelWidth;
    const int LH = size.labelHeight;
    const bool tactics = gMenuArea == QLatin1String("Senjutu");
    int imageSide = 0;
    if (gMarkerSizeClass >= 0 && gMarkerSizeClass <= 3) {
        const QSize s1 = FacingListsFor(team, QString())[size_t(gMarkerSizeClass)].ImageSize();
        imageSide = std::max(s1.width(), s1.height());
    }
    const double markW = std::max({1.5 * LW, double(W), double(imageSide)});
    const double markH = std::max({double(H), double(LH), double(imageSide)});
    p.setFont(font);

    for (int i = 1; i <= t.size; ++i) {
        const PlayerHeaderRec& head = t.header[i];
        if (head.dt018 <= threshold)
            continue;
        const PlayerMotionRec& s = t.screen[i];
        const float x = s.dt007;
        const float y = s.dt008;
        const int a = s.dt011;
        const int k = FacingImageNo(float(a));
        const int X0 = R(x - size.halfPlayerWidth);
        const int Y0 = R(y - size.halfPlayerHeight);
        const bool held = t.state[i].holdPoint >= 0;

        if (style >= 0 && style <= 2 && tactics) {
            if (gOverlayFlags.gDefenseLineOn == 1 && gDefenseLineTeam == team && gDefenseLinePlayer == i)
                drawSpread(p, *pens.darkRedPen, x, y, a, 135);
            if (gOverlayFlags.gViewLineOn == 1 && gViewLineTeam == team && gViewLinePlayer == i)
                drawSpread(p, *pens.cyanPen, x, y, a, 60);
        }

        // Everything of the marker lies within the widest of its shapes:
        // the image or disc, the text box, the name label. A marker off the
        // picture draws nothing.
        if (!FrameBoxShown(p, x - markW, y - markH, x + markW, y + markH, 2.0))
            continue;
        // Marked: each shape as it is drawn, grown by two pixels; the
        // smoothed disc reaches a pixel past its box.
        auto mark = [](const QRect& r) { FrameMarkRect(r.normalized().adjusted(-2, -2, 2, 2)); };
        FrameCrisp(p);
        p.setPen(*pens.nullPen);
        p.setBrush(teamBrush);
        QString text;
        QRect textBox(R(x - 0.4 * W), R(y - 0.3 * H), 0, 0);
        textBox.setRight(R(x + 0.5 * W) - 1);
        textBox.setBottom(R(y + 0.3 * H) - 1);
        // The marker's number or short name, made only for the styles that
        // show it.
        auto numberOrName = [&](bool number) { return number ? QString::number(head.dt005) : Trim(head.dt007); };
        switch (style) {
        case 0:
            if (held) {
                mark(QRect(X0, Y0, W, H));
                p.drawRect(QRect(X0, Y0, W, H));
            }
            if (const QImage* img = framePieceImage(FramePieceKind::Facing, team, TrimView(head.dt009), gMarkerSizeClass, k)) {
                mark(QRect(QPoint(X0, Y0), img->size()));
                layImage(p, X0, Y0, *img);
            }
            continue;
        case 1:
        case 2:
            if (held) {
                mark(QRect(X0, Y0, W, H));
                p.drawRect(QRect(X0, Y0, W, H));
            }
            if (const QImage* img = framePieceImage(FramePieceKind::RoundMarker, team, {}, gMarkerSizeClass, k)) {
                mark(QRect(QPoint(X0, Y0), img->size()));
                layImage(p, X0, Y0, *img);
            }
            text = numberOrName(style == 1);
            break;
        case 3:
        case 4: {
            const QRect r = box(R(x - W / 2.0), R(y - H / 2.0), R(x + W / 2.0), R(y + H / 2.0));
            mark(r);
            if (held) {
                p.drawRect(r);
            } else {
                FrameSmoothFills(p);
                p.drawEllipse(r);
                FrameCrisp(p);
            }
            text = numberOrName(style == 3);
            break;
        }
        case 5:
        case 6:
            textBox = box(R(x - LW / 2.0), R(y - LH / 2.0), R(x + LW / 2.0), R(y + LH / 2.0));
            mark(textBox);
            p.drawRect(textBox);
            text = numberOrName(style == 5);
            break;
        case 7:
            textBox = box(R(x - 1.5 * LW), R(y - LH / 2.0), R(x + 1.5 * LW), R(y + LH / 2.0));
            mark(textBox);
            p.drawRect(textBox);
            text = Trim(head.dt006);
            break;
        default:
            continue;
        }
        if (!text.isEmpty()) {
            // A text of several lines is marked over the whole marker.
            const QRect reach = textReach(p, textBox, text);
            if (reach.isNull())
                mark(QRect(QPoint(R(x - markW), R(y - markH)), QPoint(R(x + markW), R(y + markH))));
            else
                FrameMarkRect(reach);
            p.setPen(Qt::black);
            p.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, text);
        }
    }
}

void DrawFrameBall(QPainter& p, double f, float& bx, float& by)
{
    ErrStep(QStringLiteral("140"));
    FrameBallPixel(f, bx, by);
    ErrStep(QStringLiteral("142"));
    const int X0 = R(bx - gMarkerSizes.halfBallWidth);
    const int Y0 = R(by - gMarkerSizes.halfBallHeight);
    const QString word = Trim(gBallFrames[gCurrentPoint].dt022);
    const int colour = BallImageNo(word);
    gBallColorShown = word;
    ErrStep(QStringLiteral("144"));
    if (gShowBall != 1)
        return;
    const int reach = std::max<int>({gMarkerSizes.ballWidth, gMarkerSizes.ballHeight, 47});
    if (!FrameBoxShown(p, bx - reach, by - reach, bx + reach, by + reach, 2.0))
        return;
    FrameCrisp(p);
    if (gBallPieceState.holdPoint >= 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRect(X0, Y0, gMarkerSizes.ballWidth, gMarkerSizes.ballHeight));
    }
    ErrStep(QStringLiteral("146"));
    const QImage* img = framePieceImage(FramePieceKind::Ball, 0, word, gMarkerSizeClass, colour);
    const int side = std::max<int>({gMarkerSizes.ballWidth, gMarkerSizes.ballHeight, img ? img->width() : 0,
                                    img ? img->height() : 0});
    FrameMarkRect(QRect(X0 - 1, Y0 - 1, side + 2, side + 2));
    if (img)
        layImage(p, X0, Y0, *img);
}

}  // namespace kv
