#include "board/SceneFrame.h"

#include "platform/Text.h"
#include "board/LinkChain.h"
#include "board/OverlayLook.h"
#include "board/OverlayState.h"
#include "render/DrawClip.h"
#include "render/FrameDirty.h"
#include "board/FramePieces.h"
#include "render/FramePositions.h"
#include "render/FrameState.h"
#include "render/FrameTeams.h"
#include "board/KeyFrames.h"
#include "render/MarkerState.h"
#include "render/PatternFill.h"
#include "render/PictureCanvas.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace kv {

namespace {

// Whole pixels, checked: every coordinate of a drawing call comes from here
// or from the frame's line helpers.
inline int R(double v) { return PixelOf(v); }

QRect box(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

// The pitch picture in a format the frame is drawn in, converted again only
// when the picture has changed since the last frame.
const QImage& cachedPitch(const QImage& pitch)
{
    FrameCache& c = gFrameCache;
    if (c.pitch.isNull() || c.pitchKey != pitch.cacheKey()) {
        if (FrameFormat(pitch.format()) == pitch.format())
            c.pitch = pitch;
        else
            c.pitch = pitch.convertToFormat(FrameFormat(pitch.format()));
        c.pitchKey = pitch.cacheKey();
    }
    return c.pitch;
}

// The spare frame buffer of w x h in the pitch's format holding a copy of
// the pitch's top left w x h pixels (black where the pitch is smaller). When
// the buffer still holds an earlier frame over the same pitch, only the tiles
// that frame drew on are copied back.
QImage& backBufferWithPitch(const QImage& pitch, int w, int h)
{
    FrameCache& c = gFrameCache;
    QImage& back = c.back;
    const bool sameSize = back.width() == w && back.height() == h && back.format() == pitch.format();
    if (sameSize && c.backValid && pitch.width() == w && pitch.height() == h && c.backPitchKey == c.pitchKey
        && c.backDirty.Covers(w, h)) {
        c.backDirty.Restore(back, pitch);
        return back;
    }
    if (!sameSize)
        back = QImage(w, h, pitch.format());
    const int rows = std::min(h, pitch.height());
    const int cols = std::min(w, pitch.width());
    if (cols < w || rows < h)
        back.fill(Qt::black);
    const size_t bytes = size_t(cols) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(back.scanLine(y), pitch.constScanLine(y), bytes);
    c.backDirty.Reset(w, h);
    return back;
}

bool teamShown(int team) { return (team == 1 ? gShowTeam1 : gShowTeam2) == 1; }

QRectF frameArea(const QPainter& p, double margin)
{
    return PictureArea(p.device()->width(), p.device()->height(), margin);
}

// Whether the ellipse around (x, y) with the half axes a and b holds the
// whole area.
bool ellipseCovers(double x, double y, double a, double b, const QRectF& area)
{
    if (!(a > 0.0) || !(b > 0.0))
        return false;
    for (const QPointF c : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        const double u = (c.x() - x) / a, v = (c.y() - y) / b;
        if (u * u + v * v >= 1.0)
            return false;
    }
    return true;
}

void drawFreeSpaces(QPainter& p, const QPen& greyPen, const QBrush* spaceBrushes, int c, int n, double f)
{
    const PitchView& v = gPitchView;
    const double s = v.gPitchScale;
    const double lr = v.gMirrorLR;
    const double ud = v.gMirrorUD;
    for (int k = 0; k <= 4; ++k) {
        const SpaceRec& a = gSpaces(k, c);
        if (a.Space_Disp < 1)
            continue;
        const SpaceRec& b = gSpaces(k, n);
        auto lerp = [f](float va, float vb) { return f * vb + (1.0 - f) * va; };
        const double cx = lerp(a.Space_X1, b.Space_X1);
        const double cy = lerp(a.Space_Y1, b.Space_Y1);
        const double ex = lerp(a.Space_X2, b.Space_X2);
        const double ey = lerp(a.Space_Y2, b.Space_Y2);
        double w, h, cxp, cyp;
        if (v.gPitchOrientation == 0) {
            w = ex * s;
            h = ey * s;
            cxp = v.gOriginX + cx * s * lr;
            cyp = v.gOriginY - cy * s * lr * ud;
        } else {
            w = ey * s;
            h = ex * s;
            cxp = v.gOriginX + cy * s * lr * ud;
            cyp = cx * s * lr - v.gOriginY;
        }
        const int m = greyPen.width() + 2;
        // A space off the picture (or not a number) draws nothing.
        const double X0 = std::nearbyint(cxp), Y0 = std::nearbyint(cyp);
        if (!FrameBoxShown(p, X0 - std::abs(w) / 2, Y0 - std::abs(h) / 2, X0 + std::abs(w) / 2,
                           Y0 + std::abs(h) / 2, m))
            continue;
        const int X = R(cxp);
        const int Y = R(cyp);
        // The hatch is filled crisp, as the pattern has no edges to smooth;
        // the outline is smoothed while it is one pixel wide (a wider one is
        // drawn crisp, as wider lines are).
        const QRect r = box(R(X - w / 2), R(Y - h / 2), R(X + w / 2), R(Y + h / 2));
        FrameCrisp(p);
        p.setPen(Qt::NoPen);
        p.setBrush(spaceBrushes[k]);
        if (ellipseCovers(X, Y, std::abs(w) / 2, std::abs(h) / 2, frameArea(p, m))) {
            // The picture lies inside the space: all hatch, its outline off
            // the picture.
            const QRect all(0, 0, p.device()->width(), p.device()->height());
            FrameMarkRect(all);
            p.drawRect(all);
            continue;
        }
        // The outline reaches m pixels past the rectangle; the crisp hatch
        // of a flat ellipse reaches further left and right.
        FrameMarkRect(r.normalized().adjusted(-m, -m, m, m) | CrispEllipseReach(r));
        if (!WritePatternEllipse(p, r, spaceBrushes[k]))
            p.drawEllipse(r);
        if (greyPen.width() > 1)
            FrameCrisp(p);
        else
            FrameSmoothFills(p);
        p.setPen(greyPen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
}

void drawTriangles(QPainter& p, int team, const QPen& pen)
{
    if (!gFrameTriangleEdges)
        return;
    const FrameTeam t = FrameTeamOf(team);
    // Kept from frame to frame, as the edges' own working lists.
    thread_local std::vector<QPointF> points;
    thread_local std::vector<std::pair<int, int>> edges;
    thread_local std::vector<QPointF> from, to;
    points.clear();
    edges.clear();
    from.clear();
    to.clear();
    for (int i = 1; i <= t.size && points.size() < 101; ++i) {
        if (t.header[i].dt018 > 0)
            points.emplace_back(t.screen[i].dt007, t.screen[i].dt008);
    }
    gFrameTriangleEdges(points, edges);
    FrameSmoothLines(p, pen.width());
    p.setPen(pen);
    for (const auto& [i, j] : edges) {
        const QPointF& a = points.at(size_t(i));
        const QPointF& b = points.at(size_t(j));
        if (a == b)
            continue;
        from.push_back(a);
        to.push_back(b);
    }
    FrameLines(p, from.data(), to.data(), int(from.size()), pen.width() + 2);
}

void drawShotLines(QPainter& p, const QPen& pen, float bx, float by)
{
    const PitchView& v = gPitchView;
    QPointF post1, post2;
    if (v.gPitchOrientation == 0) {
        const float gx = v.gMirrorLR * bx > 0 ? v.gPitchLeft : v.gPitchRight;
        post1 = QPointF(gx, v.gPitchCentreY - v.gMarkGoalY / 2);
        post2 = QPointF(gx, v.gPitchCentreY + v.gMarkGoalY / 2);
    } else {
        const float gy = v.gMirrorLR * by > 0 ? v.gPitchTop : v.gPitchBottom;
        post1 = QPointF(v.gPitchCentreX - v.gMarkGoalX / 2, gy);
        post2 = QPointF(v.gPitchCentreX + v.gMarkGoalX / 2, gy);
    }
    p.setPen(pen);
    const QPointF pts[3] = {post1, QPointF(bx, by), post2};
    FramePolyline(p, pts, 3, pen.width() + 2);
}

// Along and across ranges of a team from its tracker; along is x on a
// horizontal pitch and y on a vertical one.
struct TeamRanges {
    float min, secondMin, max, secondMax;  // along
    float acrossMin, acrossMax;
    int alongCount, acrossCount;
};

TeamRanges rangesOf(int team)
{
    const TeamExtent& e = gTeamExtents[team];
    if (gPitchView.gPitchOrientation == 0)
        return {e.minX, e.secondMinX, e.maxX, e.secondMaxX, e.minY, e.maxY, e.countX, e.countY};
    return {e.minY, e.secondMinY, e.maxY, e.secondMaxY, e.minX, e.maxX, e.countY, e.countX};
}

// The team's last outfield line: its second-last player from the end it
// defends (team 1 the larger end while the left/right factor is 1).
float lastLine(int team, const TeamRanges& r)
{
    const bool largerEnd = (team == 1) == (gPitchView.gMirrorLR == 1);
    return largerEnd ? r.secondMax : r.secondMin;
}

// A rectangle given along and across the pitch, in pixels.
QRect alongAcrossRect(double along1, double along2, double across1, double across2)
{
    if (gPitchView.gPitchOrientation == 0)
        return box(R(along1), R(across1), R(along2), R(across2));
    return box(R(across1), R(along1), R(across2), R(along2));
}

void drawOffsideLines(QPainter& p)
{
    const PitchView& v = gPitchView;
    for (int team = 1; team <= 2; ++team) {
        const short on = team == 1 ? gOverlayFlags.gOffsideOn1 : gOverlayFlags.gOffsideOn2;
        if (on != 1 || !teamShown(team))
            continue;
        const TeamRanges r = rangesOf(team);
        if (r.alongCount < 2)
            continue;
        const int at = R(lastLine(team, r));
        const int m = p.pen().width() + 2;
        if (v.gPitchOrientation == 0) {
            FrameMarkRect(QRect(QPoint(at - m, R(v.gPitchTop) - m), QPoint(at + m, R(v.gPitchBottom) + m)));
            p.drawLine(at, R(v.gPitchTop), at, R(v.gPitchBottom));
        } else {
            FrameMarkRect(QRect(QPoint(R(v.gPitchLeft) - m, at - m), QPoint(R(v.gPitchRight) + m, at + m)));
            p.drawLine(R(v.gPitchLeft), at, R(v.gPitchRight), at);
        }
    }
}

// The hatch's single-pixel lines every eight pixels inside in (rows, or
// columns), written straight into the image the painter draws on. A line
// filled through the painter costs a fill call per line, and a column one per
// pixel of its height. This is done only where the painter would write the
// colour's pixels unchanged (a 32-bit image of its own, no transform, clip or
// opacity, an opaque colour laid over); otherwise returns false and nothing
// is drawn.
bool writeHatchLines(QPainter& p, const QRect& in, const QColor& color, bool columns)
{
    QImage* target = color.alpha() == 255 ? PlainImageTarget(p) : nullptr;
    if (!target)
        return false;
    QImage& image = *target;
    const QRect area = in & image.rect();
    if (area.isEmpty())
        return true;
    const quint32 value = color.rgba();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (!columns) {
        for (int y = (area.top() + 7) / 8 * 8; y <= area.bottom(); y += 8) {
            quint32* const line = reinterpret_cast<quint32*>(bits + y * stride);
            std::fill(line + area.left(), line + area.right() + 1, value);
        }
        return true;
    }
    const int first = (area.left() + 7) / 8 * 8;
    for (int y = area.top(); y <= area.bottom() && first <= area.right(); ++y) {
        quint32* const line = reinterpret_cast<quint32*>(bits + y * stride);
        for (int x = first; x <= area.right(); x += 8)
            line[x] = value;
    }
    return true;
}

// A rectangle with the painter's pen and brush. A horizontal or vertical
// hatch is laid as single-pixel lines every eight pixels (the hatch's own
// spacing, aligned to the picture), which is much cheaper than a pattern fill
// over a large area.
void drawAreaRect(QPainter& p, const QRect& given)
{
    const int m = p.pen().width() + 2;
    // Sides beyond the picture are drawn a little past its edge.
    const QRectF area = PictureArea(p.device()->width(), p.device()->height(), m + 2.0);
    if (!BoxTouches(given.left(), given.top(), given.left() + given.width(), given.top() + given.height(), area))
        return;
    const PixelBox b = BoxWithin(given.left(), given.top(), given.left() + given.width(),
                                 given.top() + given.height(), area);
    const QRect r = box(b.x1, b.y1, b.x2, b.y2);
    const QBrush brush = p.brush();
    const Qt::BrushStyle style = brush.style();
    const QRect n = r.normalized();
    if (style != Qt::NoBrush && style != Qt::HorPattern && style != Qt::VerPattern) {
        FrameMarkRect(n.adjusted(-m, -m, m, m));
        p.drawRect(r);
        return;
    }
    // The outline's four sides are marked; inside, only a hatch's lines.
    const int left = n.left(), right = n.right() + 1, top = n.top(), bottom = n.bottom() + 1;
    FrameMarkRect(QRect(QPoint(left - m, top - m), QPoint(right + m, top + m)));
    FrameMarkRect(QRect(QPoint(left - m, bottom - m), QPoint(right + m, bottom + m)));
    FrameMarkRect(QRect(QPoint(left - m, top - m), QPoint(left + m, bottom + m)));
    FrameMarkRect(QRect(QPoint(right - m, top - m), QPoint(right + m, bottom + m)));
    if (style == Qt::HorPattern || style == Qt::VerPattern) {
        const QRect in = r.adjusted(0, 0, -1, -1) & QRect(0, 0, p.device()->width(), p.device()->height());
        if (style == Qt::HorPattern)
            FrameMarkRows(in, 8);
        else
            FrameMarkColumns(in, 8);
        if (!writeHatchLines(p, in, brush.color(), style == Qt::VerPattern)) {
            if (style == Qt::HorPattern) {
                for (int y = (in.top() + 7) / 8 * 8; y <= in.bottom(); y += 8)
                    p.fillRect(QRect(in.left(), y, in.width(), 1), brush.color());
            } else {
                for (int x = (in.left() + 7) / 8 * 8; x <= in.right(); x += 8)
                    p.fillRect(QRect(x, in.top(), 1, in.height()), brush.color());
            }
        }
        p.setBrush(Qt::NoBrush);
        if (!WriteRectOutline(p, r))
            p.drawRect(r);
        p.setBrush(brush);
        return;
    }
    p.drawRect(r);
}

struct AreaPens {
    const QPen* dotted;
    const QPen* dashDotDot;
    const QBrush* horizontalHatch;
    const QBrush* verticalHatch;
};

void drawCompactAreas(QPainter& p, const AreaPens& a)
{
    const OverlayFlags& o = gOverlayFlags;
    const int team = o.gAreaTeam == 1 ? 1 : 2;
    p.setBrush(Qt::NoBrush);
    if (!teamShown(team))
        return;
    const TeamRanges r = rangesOf(team);
    // Fewer than two counted players on an axis give no area.
    const bool placed = r.alongCount >= 2 && r.acrossCount >= 2;
    const bool larger = (team == 1) == (gPitchView.gMirrorLR == 1);

    ErrStep(QStringLiteral("180"));
    if (o.gTeamBlockOn == 1) {
        if (o.gTeamBlockHatch != 0)
            p.setBrush(*a.horizontalHatch);
        else
            p.setPen(*a.dotted);
        if (placed) {
            const QRect rect = larger ? alongAcrossRect(r.min, r.secondMax, r.acrossMin, r.acrossMax)
                                      : alongAcrossRect(r.secondMin, r.max, r.acrossMin, r.acrossMax);
            drawAreaRect(p, rect);
        }
    }
    ErrStep(QStringLiteral("190"));
    if (o.gFixedAreaOn == 1) {
        if (o.gFixedAreaHatch != 0)
            p.setBrush(*a.verticalHatch);
        else
            p.setPen(*a.dashDotDot);
        if (placed) {
            const double A = gFixedAreaLength;
            const double B = gFixedAreaWidth;
            const double across1 = (r.acrossMin + r.acrossMax - B) / 2;
            const double across2 = (r.acrossMin + r.acrossMax + B) / 2;
            const double L = larger ? r.secondMax : r.secondMin;
            const QRect rect = larger ? alongAcrossRect(L - A, L, across1, across2)
                                      : alongAcrossRect(L, L + A, across1, across2);
            drawAreaRect(p, rect);
        }
    }
}

void drawCoachWords(QPainter& p, int c)
{
    if (gDisplayFlags.size() >= 3)
        gDisplayFlags[2] = u'1';
    const FrameNoteRec& note = gFrameNotes[c];
    const QString text = Trim(note.dt013);
    const PlayerMotionRec& anchor = note.dt011 == 1 ? gTeam1ScreenPos[note.dt012] : gTeam2ScreenPos[note.dt012];
    if (text.isEmpty())
        return;
    p.setPen(kCoachWordsInPlay);
    const int x = R(anchor.dt007 - gMarkerSizes.labelWidth / 2.0);
    const int y = R(anchor.dt008 + 10.0);
    const QRect area(x, y, 4000, 1000);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    // The box of a text set from the top left moves with the area by whole
    // pixels, so it is laid out once while text, font and picture stay.
    struct LaidOut {
        QString text;
        QFont font;
        int dpiX = 0, dpiY = 0;
        QRect box;  // relative to the area's top left
    };
    static LaidOut laid;
    const int dpiX = p.device()->logicalDpiX(), dpiY = p.device()->logicalDpiY();
    if (laid.box.isNull() || laid.text != text || laid.dpiX != dpiX || laid.dpiY != dpiY
        || !(laid.font == p.font())) {
        laid = LaidOut{text, p.font(), dpiX, dpiY, p.boundingRect(QRect(0, 0, 4000, 1000), flags, text)};
    }
    const QRect bounds = laid.box.translated(x, y).adjusted(-2, -2, 2, 2);
    if (!FrameBoxShown(p, anchor.dt007, anchor.dt008, anchor.dt007, anchor.dt008, 5000.0)
        || !FrameBoxShown(p, bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), 0.0))
        return;
    FrameMarkRect(bounds);
    p.drawText(area, flags, text);
}

void composeFrame(QPainter& p, double f, const QFont& font)
{
    const LineWidths& lw = gLineWidths;
    const int drawWidth = std::max<int>(1, lw.gThinLineWidth);
    const int overlayWidth = std::max<int>(1, lw.gOverlayLineWidth);
    auto pen = [](const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine) {
        QPen q(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
        return q;
    };
    QPen nullPen(Qt::NoPen);
    const QPen greyPen = pen(kFrameGrey, drawWidth);
    const QPen bluePen = pen(kTriangleLine1InPlay, overlayWidth);
    const QPen redPen = pen(kTriangleLine2InPlay, overlayWidth);
    QPen darkRedPen = pen(kDefenceLineInPlay, overlayWidth);
    QPen cyanPen = pen(kViewLineInPlay, overlayWidth);
    const QPen yellowPen = pen(kShotLineInPlay, overlayWidth);
    const QPen dottedPen = pen(kFrameGrey, drawWidth, kTeamBlockLineInPlay);
    const QPen dashDotDotPen = pen(kFrameGrey, drawWidth, kFixedAreaLineInPlay);
    QBrush team1Brush(ColorFromBgr(quint32(gTeamColor1)));
    QBrush team2Brush(ColorFromBgr(quint32(gTeamColor2)));
    const QBrush spaceBrushes[5] = {
        QBrush(kFreeSpaceInPlay[0], kFreeSpaceHatchInPlay), QBrush(kFreeSpaceInPlay[1], kFreeSpaceHatchInPlay),
        QBrush(kFreeSpaceInPlay[2], kFreeSpaceHatchInPlay), QBrush(kFreeSpaceInPlay[3], kFreeSpaceHatchInPlay),
        QBrush(kFreeSpaceInPlay[4], kFreeSpaceHatchInPlay)};
    const QBrush horizontalHatch(kFrameGrey, Qt::HorPattern);
    const QBrush verticalHatch(kFrameGrey, Qt::VerPattern);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(greyPen);
    p.setBrush(spaceBrushes[0]);

    ErrStep(QStringLiteral("030"));
    const int c = gCurrentPoint;
    const int n = std::min<int>(c + 1, gLastPoint);
    CompactExtentResetBoth();

    ErrStep(QStringLiteral("040"));
    FrameSmoothFills(p);
    if (gOverlayFlags.gFreeSpacesOn == 1)
        drawFreeSpaces(p, greyPen, spaceBrushes, c, n, f);

    ErrStep(QStringLiteral("050"));
    FramePlayer1Pos(f);
    ErrStep(QStringLiteral("060"));
    FramePlayer2Pos(f);

    if (gTriangleDisabled == 0) {
        ErrStep(QStringLiteral("070"));
        if (gOverlayFlags.gTriangleOn1 == 1 && gShowTeam1 != 0)
            drawTriangles(p, 1, bluePen);
        ErrStep(QStringLiteral("080"));
        if (gOverlayFlags.gTriangleOn2 == 1 && gShowTeam2 != 0)
            drawTriangles(p, 2, redPen);
    }

    ErrStep(QStringLiteral("100"));
    gDefenseLineTeam = gLinkLines[10].dt003;
    gDefenseLinePlayer = gLinkLines[10].dt004;
    gViewLineTeam = gLinkLines[11].dt003;
    gViewLinePlayer = gLinkLines[11].dt004;

    const FramePens pens{&nullPen, &darkRedPen, &cyanPen, &team1Brush, &team2Brush};
    ErrStep(QStringLiteral("110"));
    if (gShowTeam1 != 0)
        DrawFrameTeam(p, 1, pens, font);
    ErrStep(QStringLiteral("120"));
    if (gShowTeam2 != 0)
        DrawFrameTeam(p, 2, pens, font);

    ErrStep(QStringLiteral("130"));
    if (gOverlayFlags.gBallCourseOn == 1) {
        float x1, y1, x2, y2;
        CalcBallScreenPos(x1, y1, x2, y2);
        FrameSmoothLines(p, cyanPen.width());
        p.setPen(cyanPen);
        FrameLine(p, QPointF(x1, y1), QPointF(x2, y2), cyanPen.width() + 2);
    }

    float bx = 0, by = 0;
    DrawFrameBall(p, f, bx, by);

    ErrStep(QStringLiteral("150"));
    FrameSmoothLines(p, yellowPen.width());
    if (gOverlayFlags.gShotLinesOn == 1)
        drawShotLines(p, yellowPen, bx, by);

    ErrStep(QStringLiteral("160"));
    if (gOverlayFlags.gLinkLinesOn == 1) {
        FrameSmoothLines(p, greyPen.width());
        p.setPen(greyPen);
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        for (int i = 0; i <= 7; ++i) {
            if (!LinkLineVisible(i))
                continue;
            FrameLinkLinePos(i, f, x1, y1, x2, y2);
            FrameLine(p, QPointF(x1, y1), QPointF(x2, y2), greyPen.width() + 2);
        }
    }
    p.setPen(greyPen);

    ErrStep(QStringLiteral("170"));
    FrameCrisp(p);
    drawOffsideLines(p);

    if (gOverlayFlags.gCompactOn == 1)
        drawCompactAreas(p, AreaPens{&dottedPen, &dashDotDotPen, &horizontalHatch, &verticalHatch});

    ErrStep(QStringLiteral("210"));
    if (gActiveFormName == QLatin1String("frmAnimationPitch") && gOverlayFlags.gCoachWordsOn == 1) {
        p.setFont(font);
        drawCoachWords(p, c);
    }
}

}  // namespace

int FramePointSize(int sizeClass)
{
    switch (sizeClass) {
    case 0: return 8;
    case 1: return 10;
    case 2: return 12;
    case 3: return 14;
    default: return 0;
    }
}

bool DrawSceneFrame(QImage& target, const QImage& pitch, double& f)
{
    ErrEnter(QStringLiteral("0060-"));
    return Guarded(QStringLiteral("m0410-"), [&] {
        ErrStep(QStringLiteral("010"));
        const int w = target.isNull() ? pitch.width() : target.width();
        const int h = target.isNull() ? pitch.height() : target.height();
        // Texts are drawn in the play font; without one in a font of the
        // frame picture's size for the marker class.
        QFont font;
        if (gPlayFont) {
            font = *gPlayFont;
        } else {
            const int points = FramePointSize(gMarkerSizeClass);
            if (points > 0)
                font.setPointSize(points);
        }
        ErrStep(QStringLiteral("020"));
        FrameCache& c = gFrameCache;
        // The image on show is the next spare only while it still holds the
        // frame drawn into it.
        const bool targetOurs = c.frontValid && !target.isNull() && target.cacheKey() == c.frontImageKey;
        const QImage& pitchImage = cachedPitch(pitch);
        QImage& back = backBufferWithPitch(pitchImage, w, h);
        c.backValid = false;
        {
            QPainter p(&back);
            SetCurrentFrameDirty(&c.backDirty);
            try {
                composeFrame(p, f, font);
            } catch (...) {
                SetCurrentFrameDirty(nullptr);
                p.end();
                throw;
            }
            SetCurrentFrameDirty(nullptr);
        }
        ErrStep(QStringLiteral("300"));
        // The new frame differs from the one on show only in the tiles
        // either of them drew on, when both lie over the same pitch.
        c.lastChangeKnown = targetOurs && c.frontPitchKey == c.pitchKey && target.width() == w
                            && target.height() == h && pitchImage.width() == w && pitchImage.height() == h
                            && c.frontDirty.Covers(w, h) && c.backDirty.Covers(w, h);
        c.lastChange = c.lastChangeKnown ? c.frontDirty.MarkedWith(c.backDirty) : QRegion();
        std::swap(target, back);
        std::swap(c.backDirty, c.frontDirty);
        c.backPitchKey = c.frontPitchKey;
        c.backValid = targetOurs && pitchImage.width() == w && pitchImage.height() == h;
        c.frontPitchKey = c.pitchKey;
        c.frontImageKey = target.cacheKey();
        c.frontValid = true;
    });
}

bool DrawSceneFrame(PictureCanvas& target, const PictureCanvas& pitch, double& f)
{
    if (!DrawSceneFrame(target.Image(), pitch.Image(), f))
        return false;
    if (gFrameCache.lastChangeKnown && target.ChangedIn)
        target.ChangedIn(gFrameCache.lastChange);
    else if (target.Changed)
        target.Changed();
    return true;
}

}  // namespace kv
