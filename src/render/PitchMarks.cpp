/*
 * Draws analysis overlays on a pitch that has already been fitted: a 9 x 9 grid of coloured zones,
 * its dividing lines and numbers, distance arcs, grid squares and points around the goal and
 * penalty areas. Geometry comes from gPitchView, so an eleven-a-side fit in the current
 * orientation has to run first. SetZoneBounds and SetZoneColors fill the shared zone arrays that
 * the fills and division lines read. DrawPitchOverlay chooses the layers by gOverlayKind, while
 * DrawPitchMarks chooses them by words found in a name.
 */
#include "render/PitchMarks.h"

#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979;

bool Vertical()
{
    return gPitchView.gPitchOrientation != 0;
}

// Colour of zone (along index a, across index c), both 1..9.
QColor ZoneColorOf(int a, int c)
{
    // Later tests overwrite earlier ones, so their order decides the result: the colour deepens
    // towards the middle of each goal. Zone (1, 5) passes the first four tests and ends red, (1,
    // 2) stops at yellow, and band 5 ends blue whatever c is.
    QColor color;
    if (a != 5)
        color = QColor(255, 255, 128);
    if ((a <= 3 || a >= 7) && c >= 2 && c <= 8)
        color = QColor(255, 255, 0);
    if ((a <= 2 || a >= 8) && c >= 3 && c <= 7)
        color = QColor(255, 128, 0);
    if ((a == 1 || a == 9) && c >= 4 && c <= 6)
        color = QColor(255, 0, 0);
    if (a == 5)
        color = QColor(64, 128, 255);
    return color;
}

// Filled box of one zone by its screen indices.
void FillZone(PictureCanvas& p, int i, int j)
{
    // Zone i lies between bounds i - 1 and i, so both indices must be 1 to 9; 0 would read before
    // the arrays. On a vertical pitch the y bounds fall as j grows, so the first corner is the
    // lower one.
    p.BoxFilled(gZoneBoundX[i - 1], gZoneBoundY[j - 1], gZoneBoundX[i], gZoneBoundY[j], gZoneColor[i][j]);
}

// Vital zones: along bands 3 and 7, across indices c1..c2.
void DrawVitalZones(PictureCanvas& p, int c1, int c2)
{
    for (int a : {3, 7}) {
        for (int c = c1; c <= c2; ++c) {
            // The zone arrays are indexed by screen column first, so a vertical pitch passes the
            // across index first.
            if (Vertical())
                FillZone(p, c, a);
            else
                FillZone(p, a, c);
        }
    }
    // Puts the line colour back for whatever is drawn next.
    p.ForeColor = gPitchColors.gPitchLineColor;
}

}  // namespace

void SetZoneBounds()
{
    // Each axis gets ten bounds for nine bands. The lane, middle and circle distance sizes exist
    // per orientation, so they must come from a fit of the same orientation.
    const PitchView& v = gPitchView;
    if (!Vertical()) {
        const float l = v.gPitchLeft, r = v.gPitchRight, cx = v.gPitchCentreX;
        // On a 105 m pitch the bounds lie at 0, 5.5, 16.5, 29.925, 43.35, 61.65, 75.075, 88.5,
        // 99.5 and 105 m, so band 5 is as wide as the centre circle.
        const float along[10] = {l, l + v.gMarkGoalAreaX, l + v.gMarkPenaltyX, cx - v.gMarkMiddleX,
                                 cx - v.gMarkCircleDistX, cx + v.gMarkCircleDistX, cx + v.gMarkMiddleX,
                                 r - v.gMarkPenaltyX, r - v.gMarkGoalAreaX, r};
        const float t = v.gPitchTop, b = v.gPitchBottom, cy = v.gPitchCentreY;
        // On a 68 m width these are 0, 6.92, 13.84, 24.84, 30.34 and their mirror images, so band
        // 5 is the goal mouth.
        const float across[10] = {t, t + v.gMarkLaneY, cy - v.gMarkPenaltyY / 2.0f, cy - v.gMarkGoalAreaY / 2.0f,
                                  cy - v.gMarkGoalY / 2.0f, cy + v.gMarkGoalY / 2.0f, cy + v.gMarkGoalAreaY / 2.0f,
                                  cy + v.gMarkPenaltyY / 2.0f, b - v.gMarkLaneY, b};
        for (int k = 0; k < 10; ++k) {
            gZoneBoundX[k] = along[k];
            gZoneBoundY[k] = across[k];
        }
    } else {
        const float l = v.gPitchLeft, r = v.gPitchRight, cx = v.gPitchCentreX;
        const float across[10] = {l, l + v.gMarkLaneX, cx - v.gMarkPenaltyX / 2.0f, cx - v.gMarkGoalAreaX / 2.0f,
                                  cx - v.gMarkGoalX / 2.0f, cx + v.gMarkGoalX / 2.0f, cx + v.gMarkGoalAreaX / 2.0f,
                                  cx + v.gMarkPenaltyX / 2.0f, r - v.gMarkLaneX, r};
        const float t = v.gPitchTop, b = v.gPitchBottom, cy = v.gPitchCentreY;
        // Runs from the bottom edge upwards, so along band 1 is at the lower goal and the values
        // decrease.
        const float along[10] = {b, b - v.gMarkGoalAreaY, b - v.gMarkPenaltyY, cy + v.gMarkMiddleY,
                                 cy + v.gMarkCircleDistY, cy - v.gMarkCircleDistY, cy - v.gMarkMiddleY,
                                 t + v.gMarkPenaltyY, t + v.gMarkGoalAreaY, t};
        for (int k = 0; k < 10; ++k) {
            gZoneBoundX[k] = across[k];
            gZoneBoundY[k] = along[k];
        }
    }
}

void SetZoneColors()
{
    // Clears row and column 0 too; they belong to no zone and keep an invalid colour.
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j)
            gZoneColor[i][j] = QColor();
    }
    for (int i = 1; i <= 9; ++i) {
        // ZoneColorOf expects the along index first, which is j on a vertical pitch.
        for (int j = 1; j <= 9; ++j)
            gZoneColor[i][j] = Vertical() ? ZoneColorOf(j, i) : ZoneColorOf(i, j);
    }
}

void DrawPitchOverlay(PictureCanvas& picture)
{
    SetZoneBounds();
    SetZoneColors();
    // Kinds from 20 up never fill the whole grid: 21 and 22 paint their vital zones, the others
    // get division lines only.
    if (gOverlayKind >= 20) {
        if (gOverlayKind == 21)
            DrawVitalArea1(picture);
        else if (gOverlayKind == 22)
            DrawVitalArea2(picture);
        DrawDivisionLines(picture);
        return;
    }
    if (gFigureTool < 6)
        DrawZoneFill(picture, 1, 9, 1, 9);
    // Lines and numbers come after the fill, since the filled boxes would cover them. Kind 14
    // combines the extras of 12 and 13.
    DrawDivisionLines(picture);
    if (gOverlayKind == 12 || gOverlayKind == 14)
        DrawZoneNumbers(picture);
    if (gOverlayKind == 13 || gOverlayKind == 14)
        DrawDistanceCircles(picture);
}

void DrawZoneFill(PictureCanvas& p, short i1, short i2, short j1, short j2)
{
    // The ranges are inclusive screen indices. An empty range fills no zone, but both goals below
    // are still painted.
    for (int i = i1; i <= i2; ++i) {
        for (int j = j1; j <= j2; ++j)
            FillZone(p, i, j);
    }
    const PitchView& v = gPitchView;
    const QColor red(255, 0, 0);
    if (!Vertical()) {
        const float y1 = v.gPitchCentreY - v.gMarkGoalY / 2.0f, y2 = v.gPitchCentreY + v.gMarkGoalY / 2.0f;
        // The goals lie outside the pitch rectangle, so no zone covers them.
        p.BoxFilled(v.gPitchLeft - v.gMarkGoalX, y1, v.gPitchLeft, y2, red);
        p.BoxFilled(v.gPitchRight, y1, v.gPitchRight + v.gMarkGoalX, y2, red);
    } else {
        const float x1 = v.gPitchCentreX - v.gMarkGoalX / 2.0f, x2 = v.gPitchCentreX + v.gMarkGoalX / 2.0f;
        p.BoxFilled(x1, v.gPitchTop - v.gMarkGoalY, x2, v.gPitchTop, red);
        p.BoxFilled(x1, v.gPitchBottom, x2, v.gPitchBottom + v.gMarkGoalY, red);
    }
}

void DrawVitalArea1(PictureCanvas& picture)
{
    // Across bands 4 to 6 together are as wide as the goal area, 18.32 m.
    DrawVitalZones(picture, 4, 6);
}

void DrawVitalArea2(PictureCanvas& picture)
{
    // Across bands 3 to 7 together are as wide as the penalty area, 40.32 m.
    DrawVitalZones(picture, 3, 7);
}

void DrawDivisionLines(PictureCanvas& p)
{
    const PitchView& v = gPitchView;
    p.DrawWidth = 1;
    p.DrawStyle = PictureCanvas::Dot;
    p.ForeColor = QColor(50, 50, 50);
    // Bounds 0 and 9 are left out because they coincide with the pitch edges.
    for (int k = 1; k <= 8; ++k)
        p.Line(gZoneBoundX[k], v.gPitchTop, gZoneBoundX[k], v.gPitchBottom);
    for (int k = 1; k <= 8; ++k)
        p.Line(v.gPitchLeft, gZoneBoundY[k], v.gPitchRight, gZoneBoundY[k]);
    // Later drawing would otherwise stay dotted; width and colour are left as set here.
    p.DrawStyle = PictureCanvas::Solid;
}

void ZoneNumberAnchor(int along, int across, float& x, float& y)
{
    // Both offsets are measured from the pitch centre and multiplied by gMirrorLR, so a value of
    // -1 turns the numbering by half a turn. With 1, across 1 lies at the bottom of a horizontal
    // pitch and along 1 at the top of a vertical one, the reverse of the order in gZoneBoundY.
    const PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    const float lr = float(v.gMirrorLR);
    if (!Vertical()) {
        const float halfLen = v.gPitchSpanX / 2.0f;
        const float halfPen = v.gMarkPenaltyY / 2.0f;
        const float halfGa = v.gMarkGoalAreaY / 2.0f;
        // Entry 0 is a filler so that zone indices 1 to 9 can be used directly. The last term of
        // entry 1 sits outside the mirroring: on a 105 m pitch it gives 3 - 52.5 - 1 = -50.5 m, or
        // +48.5 m when mirrored, both inside the end band.
        const float alongOff[10] = {0,
                                    lr * (3.0f * s - halfLen) - s,
                                    lr * (v.gMarkGoalAreaX + 3.0f * s - halfLen),
                                    lr * -(5.0f * s + v.gMarkMiddleX),
                                    lr * -(5.0f * s + v.gMarkCircleDistX),
                                    lr * 2.0f * s,
                                    lr * (5.0f * s + v.gMarkCircleDistX),
                                    lr * (5.0f * s + v.gMarkMiddleX),
                                    lr * (halfLen - v.gMarkGoalAreaX - 5.0f * s),
                                    lr * (halfLen - 4.0f * s)};
        // On a 40.32 m penalty area, entry 1 lands 40.32 / 1.35, about 29.9 m, from the centre,
        // within the outer lane that starts at 27.08 m.
        const float acrossOff[10] = {0,
                                     lr * v.gMarkPenaltyY / 1.35f,
                                     lr * (halfPen + 3.0f * s),
                                     lr * (halfPen - 5.0f * s),
                                     lr * (halfGa - 3.0f * s),
                                     0,
                                     lr * (2.0f * s - halfGa),
                                     lr * (5.0f * s - halfPen),
                                     lr * -(halfPen + 3.0f * s),
                                     lr * -v.gMarkPenaltyY / 1.3f};
        x = v.gPitchCentreX + alongOff[along];
        y = v.gPitchCentreY + acrossOff[across];
    } else {
        const float halfLen = v.gPitchSpanY / 2.0f;
        const float halfWid = v.gPitchSpanX / 2.0f;
        const float halfPen = v.gMarkPenaltyX / 2.0f;
        const float halfGa = v.gMarkGoalAreaX / 2.0f;
        // Half of (half length - penalty-area depth): 18 m on a 105 m pitch.
        const float lane = (halfLen - v.gMarkPenaltyY) / 2.0f;
        // Bands 4 and 6 sit at 0.8 of lane: 0.8 x 18 = 14.4 m from the centre, between the circle
        // at 9.15 m and the middle bound at 22.575 m.
        const float alongOff[10] = {0,
                                    lr * -(halfLen - 2.0f * s),
                                    lr * -(halfLen - 3.0f * s - v.gMarkGoalAreaY),
                                    lr * -(halfLen - 8.0f * s - v.gMarkPenaltyY),
                                    lr * -0.8f * lane,
                                    lr * 3.0f * s,
                                    lr * 0.8f * lane,
                                    lr * (halfLen - 8.0f * s - v.gMarkPenaltyY),
                                    lr * (halfLen - 5.0f * s - v.gMarkGoalAreaY),
                                    lr * (halfLen - 3.0f * s)};
        const float acrossOff[10] = {0,
                                     lr * -(halfWid - 2.0f * s),
                                     lr * -(5.0f * s + halfPen),
                                     lr * -(5.0f * s + halfGa),
                                     lr * -(halfGa - s),
                                     0,
                                     lr * (halfGa - 3.0f * s),
                                     lr * (halfPen - 5.0f * s),
                                     lr * (halfWid - 10.0f * s),
                                     lr * (halfWid - 3.0f * s)};
        x = v.gPitchCentreX + acrossOff[across];
        y = v.gPitchCentreY + alongOff[along];
    }
}

void DrawZoneNumbers(PictureCanvas& p)
{
    for (int a = 1; a <= 9; ++a) {
        for (int c = 1; c <= 9; ++c) {
            // The anchor is written straight into the canvas's print position. The tens digit is
            // the along band and the units digit the across band, so along 3, across 7 prints 37.
            ZoneNumberAnchor(a, c, p.CurrentX, p.CurrentY);
            p.Print(QString::number(a * 10 + c));
        }
    }
}

void DrawDistanceCircles(PictureCanvas& p)
{
    const PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    p.DrawWidth = 1;
    p.ForeColor = QColor(0, 0, 0);
    // Keeps the arcs as outlines, so the pitch under them stays visible.
    p.FillStyle = PictureCanvas::FillTransparent;
    p.DrawStyle = PictureCanvas::Dot;
    for (int d = 10; d <= 40; d += 10) {
        const float r = float(d) * s;
        const QString label = QString::number(d) + QStringLiteral("m");
        if (!Vertical()) {
            const float y = v.gPitchCentreY - 0.03f * v.gPitchSpanY;
            // Angles run anticlockwise, so going from 1.5 pi through 0 to 0.5 pi draws the half
            // that opens into the pitch from the left goal; the other three arcs face inwards in
            // the same way.
            p.Arc(v.gPitchLeft, v.gPitchCentreY, r, 1.5 * kPi, 0.5 * kPi);
            // The label starts just past its arc: the 10 m text at 11 m from the left goal line,
            // and at 12 m from the right one.
            p.CurrentX = v.gPitchLeft + float(d + 1) * s;
            p.CurrentY = y;
            p.Print(label);
            p.Arc(v.gPitchRight, v.gPitchCentreY, r, 0.5 * kPi, 1.5 * kPi);
            p.CurrentX = v.gPitchRight - float(d + 2) * s;
            p.CurrentY = y;
            p.Print(label);
        } else {
            const float x = v.gPitchCentreX - 0.03f * v.gPitchSpanX;
            p.Arc(v.gPitchCentreX, v.gPitchTop, r, kPi, 2.0 * kPi);
            p.CurrentX = x;
            p.CurrentY = v.gPitchTop + float(d + 1) * s;
            p.Print(label);
            p.Arc(v.gPitchCentreX, v.gPitchBottom, r, 0.0, kPi);
            p.CurrentX = x;
            p.CurrentY = v.gPitchBottom - float(d + 2) * s;
            p.Print(label);
        }
    }
    p.DrawStyle = PictureCanvas::Solid;
}

void DrawGridSquares(PictureCanvas& p)
{
    const PitchView& v = gPitchView;
    p.DrawWidth = 1;
    p.DrawStyle = PictureCanvas::Dot;
    p.ForeColor = QColor(50, 50, 50);
    const bool vertical = Vertical();
    // The goal area depth, 5.5 m, is the spacing in both directions.
    const float step = vertical ? v.gMarkGoalAreaY : v.gMarkGoalAreaX;
    const float post = (vertical ? v.gMarkGoalX : v.gMarkGoalY) / 2.0f;
    // A line along the pitch at an offset from the long axis.
    auto alongLine = [&](float off) {
        if (vertical)
            p.Line(v.gPitchCentreX + off, v.gPitchTop, v.gPitchCentreX + off, v.gPitchBottom);
        else
            p.Line(v.gPitchLeft, v.gPitchCentreY + off, v.gPitchRight, v.gPitchCentreY + off);
    };
    // A line across the pitch at position a along it.
    auto acrossLine = [&](float a) {
        if (vertical)
            p.Line(v.gPitchLeft, a, v.gPitchRight, a);
        else
            p.Line(a, v.gPitchTop, a, v.gPitchBottom);
    };
    alongLine(0.0f);
    // Counting from the goal posts makes the lines meet the markings: 3.66 m, then 9.16 m at the
    // goal area edge (k = 1) and 20.16 m at the penalty area edge (k = 3). The last pair, at 31.16
    // m, still fits a 68 m width.
    for (int k = 0; k <= 5; ++k) {
        alongLine(-(post + float(k) * step));
        alongLine(post + float(k) * step);
    }
    const float start = vertical ? v.gPitchTop : v.gPitchLeft;
    const float end = vertical ? v.gPitchBottom : v.gPitchRight;
    // Counted from both ends so that each goal line has full squares, with k = 3 on the penalty
    // area line at 16.5 m. On a 105 m pitch the ninth lines stop at 49.5 m, leaving a 6 m gap
    // around halfway.
    for (int k = 1; k <= 9; ++k) {
        acrossLine(start + float(k) * step);
        acrossLine(end - float(k) * step);
    }
    p.DrawStyle = PictureCanvas::Solid;
}

void DrawGoalPenaltyPoints(PictureCanvas& p)
{
    const PitchView& v = gPitchView;
    const bool vertical = Vertical();
    const float lr = float(v.gMirrorLR);
    p.DrawWidth = 1;
    p.DrawStyle = PictureCanvas::Solid;
    p.FillStyle = PictureCanvas::FillSolid;
    p.FillColor = QColor(255, 0, 0);
    p.ForeColor = QColor(0, 0, 0);

    const float halfLen = (vertical ? v.gPitchSpanY : v.gPitchSpanX) / 2.0f;
    const float gaDepth = vertical ? v.gMarkGoalAreaY : v.gMarkGoalAreaX;
    const float gaWidth = vertical ? v.gMarkGoalAreaX : v.gMarkGoalAreaY;
    const float penDepth = vertical ? v.gMarkPenaltyY : v.gMarkPenaltyX;
    const float penWidth = vertical ? v.gMarkPenaltyX : v.gMarkPenaltyY;
    // A point has a radius of a quarter of a metre at the current scale.
    const float r = v.gPitchScale / 4.0f;

    // Pixel of a point at (along, across) in pixels from the pitch centre,
    // along counted towards the second end, across towards the k = 9 side.
    auto toPixel = [&](float along, float across, float& x, float& y) {
        // The across sign differs between the branches so that the vertical layout is the
        // horizontal one rotated, not reflected. gMirrorLR acts on both axes, so -1 gives a half
        // turn.
        if (vertical) {
            x = v.gPitchCentreX + lr * across;
            y = v.gPitchCentreY + lr * along;
        } else {
            x = v.gPitchCentreX + lr * along;
            y = v.gPitchCentreY - lr * across;
        }
    };
    auto point = [&](float x, float y, const QString& label) {
        p.Circle(x, y, r);
        if (gPointMarkLabels == 1) {
            p.CurrentX = x;
            p.CurrentY = y;
            p.Print(label);
        }
    };

    for (int end : {-1, 1}) {
        for (int k = 1; k <= 9; ++k) {
            float gAlong, gAcross, pAlong, pAcross;
            // Points 1 and 9 lie on the side edges, halfway between goal line and front line; 2 to
            // 8 lie along the front line.
            if (k == 1 || k == 9) {
                const float side = k == 1 ? -1.0f : 1.0f;
                gAlong = gaDepth / 2.0f;
                gAcross = side * gaWidth / 2.0f;
                pAlong = penDepth / 2.0f;
                pAcross = side * penWidth / 2.0f;
            } else {
                gAlong = gaDepth;
                // Steps of a sixth of the width put k = 2 and k = 8 on the corners and k = 5 in
                // the middle: with 18.32 m, k = 2 gives -3 x 18.32 / 6 = -9.16 m.
                gAcross = float(k - 5) * gaWidth / 6.0f;
                pAlong = penDepth;
                pAcross = float(k - 5) * penWidth / 6.0f;
            }
            // Distances from the goal line turned into offsets from the centre.
            const float gOff = float(end) * (halfLen - gAlong);
            const float pOff = float(end) * (halfLen - pAlong);
            float gx, gy, px, py;
            toPixel(gOff, gAcross, gx, gy);
            toPixel(pOff, pAcross, px, py);
            const float mx = (gx + px) / 2.0f, my = (gy + py) / 2.0f;
            const QString n = QString::number(k);
            point(gx, gy, QStringLiteral("G") + n);
            point(px, py, QStringLiteral("P") + n);
            point(mx, my, QStringLiteral("M") + n);
            // The line runs from G to P and so passes through M, their midpoint.
            if (gPointMarkLines == 1)
                p.Line(gx, gy, px, py);
        }
    }
    // Shapes drawn later would otherwise be filled red.
    p.FillStyle = PictureCanvas::FillTransparent;
}

void DrawPitchMarks(PictureCanvas& p, const QString& name)
{
    // The flags are global, so they are cleared first; otherwise labels or lines from an earlier
    // name would carry over.
    gPointMarkLabels = 0;
    gPointMarkLines = 0;
    // The division lines and numbers need the grid of the current view, also
    // when no overlay has computed it.
    SetZoneBounds();
    // The tests are independent, so a name holding several words draws several layers, in this
    // fixed order, and a name holding none draws nothing.
    if (name.contains(QStringLiteral("シュート距離")))
        DrawDistanceCircles(p);
    if (name.contains(QStringLiteral("芝目線")))
        DrawTurfLines(p);
    if (name.contains(QStringLiteral("区分線")))
        DrawDivisionLines(p);
    if (name.contains(QStringLiteral("番号")))
        DrawZoneNumbers(p);
    if (name.contains(QStringLiteral("マス目")))
        DrawGridSquares(p);
    if (name.contains(QStringLiteral("GP"))) {
        // GP alone gives bare points, GPM adds labels, GPL adds lines and GPML adds both. GPML
        // also contains GPM, so the next test just sets the label flag again.
        if (name.contains(QStringLiteral("GPML"))) {
            gPointMarkLabels = 1;
            gPointMarkLines = 1;
        }
        if (name.contains(QStringLiteral("GPM")))
            gPointMarkLabels = 1;
        if (name.contains(QStringLiteral("GPL")))
            gPointMarkLines = 1;
        // Has to follow the flag tests, because the points read both flags while drawing.
        DrawGoalPenaltyPoints(p);
    }
}

}  // namespace kv
