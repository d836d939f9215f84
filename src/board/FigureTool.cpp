/*
 * Collects clicks in shared globals and draws the chosen figure into the picture once enough
 * points are there. ChooseFigureTool sets the tool and resets the count, then AddFigurePoint runs
 * once per click and tells the caller what to do with the rubber band. Triangles and
 * quadrilaterals appear side by side as they are clicked; the other figures appear with the last
 * click. A finished figure clears the tool, so the next one needs a new choice.
 */
#include "board/FigureTool.h"

#include "board/PitchToolState.h"
#include "render/PictureCanvas.h"
#include "render/RenderState.h"
#include "scene/Curve.h"
#include "scene/MotionState.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace kv {

namespace {

const QColor kFigureColor(0, 0, 0);

// Painting straight into the image bypasses the picture's own drawing calls, so its change
// callback, if set, is run by hand.
void Notify(PictureCanvas& picture)
{
    if (picture.Changed)
        picture.Changed();
}

// A line in the figure colour; the picture's own foreground stays.
void FigureLine(PictureCanvas& picture, PointXY a, float x, float y)
{
    const QColor kept = picture.ForeColor;
    picture.ForeColor = kFigureColor;
    picture.Line(a.x, a.y, x, y);
    picture.ForeColor = kept;
}

void FigureEllipseDraw(PictureCanvas& picture, const EllipseShape& e)
{
    {
        // The inner block ends the painter before Notify, so the callback never meets an image
        // that is still being painted on.
        QPainter p(&picture.Image());
        QPen pen(kFigureColor);
        pen.setWidth(qMax<int>(1, picture.DrawWidth));
        p.setPen(pen);
        p.setRenderHint(QPainter::Antialiasing, picture.Antialias);
        if (picture.FillStyle == PictureCanvas::FillSolid)
            p.setBrush(picture.FillColor);
        // An ellipse under one pixel in both radii is drawn as a point, so a double click on one
        // spot still leaves a mark.
        if (e.rx < 1.0f && e.ry < 1.0f)
            p.drawPoint(QPointF(e.cx, e.cy));
        else
            p.drawEllipse(QPointF(e.cx, e.cy), double(e.rx), double(e.ry));
    }
    picture.CurrentX = e.cx;
    picture.CurrentY = e.cy;
    Notify(picture);
}

}  // namespace

short FigurePointsNeeded(short tool)
{
    switch (tool) {
    case 3:
    case kFigureCurve: return 3;
    case 4: return 4;
    default: return 2;
    }
}

void ChooseFigureTool(short tool)
{
    gFigureTool = tool;
    gFigurePointCount = 0;
    gFigurePointsNeeded = FigurePointsNeeded(tool);
}

void ClearFigureTool()
{
    gFigureTool = -1;
    gFigurePointCount = 0;
}

bool FigureBandFollowsMouse()
{
    return (gFigureTool >= 0 && gFigureTool <= 5) || (gFigureTool == kFigureCurve && gFigurePointCount == 1);
}

EllipseShape FigureEllipse(float x0, float y0, float x1, float y1)
{
    EllipseShape e;
    e.cx = (x0 + x1) / 2.0f;
    e.cy = (y0 + y1) / 2.0f;
    float dx2 = (x0 - x1) * (x0 - x1);
    // Keeps the division below defined. With zero width and a height of 40, aspect is 40, radius
    // 20 and rx 0.5.
    if (dx2 < 1.0f)
        dx2 = 1.0f;
    const float dy2 = (y0 - y1) * (y0 - y1);
    e.aspect = std::sqrt(dy2 / dx2);
    // The radius is half the longer side, and the aspect shortens the other. A box of 100 by 50
    // gives aspect 0.5, rx 50 and ry 25; one of 50 by 100 gives aspect 2, ry 50 and rx 25.
    e.radius = e.aspect > 1.0f ? std::sqrt(dy2) / 2.0f : std::sqrt(dx2) / 2.0f;
    if (e.aspect > 1.0f) {
        e.ry = e.radius;
        e.rx = e.radius / e.aspect;
    } else {
        e.rx = e.radius;
        e.ry = e.radius * e.aspect;
    }
    return e;
}

FigureClickResult AddFigurePoint(PictureCanvas& picture, float x, float y, const QColor& fillColor)
{
    FigureClickResult result;
    const short tool = gFigureTool;
    if (tool < 0 || tool > kFigureCurve)
        return result;
    const short n = gFigurePointCount;
    // Keeps the index within points 0..5 before the click is stored.
    if (n < 0 || n > 5)
        return result;
    gFigurePoints[n] = PointXY{x, y};

    picture.DrawWidth = gLineWidths.gThinLineWidth;
    picture.DrawStyle = PictureCanvas::Solid;
    if (gFigureFill == 1) {
        picture.FillColor = fillColor;
        picture.FillStyle = PictureCanvas::FillSolid;
    }

    bool complete = false;
    switch (tool) {
    case 0:  // circle on the diameter from point 0 to point 1
        ++gFigurePointCount;
        if (gFigurePointCount >= 2) {
            const PointXY a = gFigurePoints[0], b = gFigurePoints[1];
            // Half the distance between the clicks: (0, 0) and (6, 8) give radius 5 around (3, 4).
            const float r = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)) / 2.0f;
            const QColor kept = picture.ForeColor;
            picture.ForeColor = kFigureColor;
            picture.Circle((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, r);
            picture.ForeColor = kept;
            complete = true;
        }
        break;
    case 1:  // straight line
        if (n == 0) {
            ++gFigurePointCount;
        } else {
            // The count is not raised here; completion sets it back to 0 below.
            FigureLine(picture, gFigurePoints[n - 1], x, y);
            complete = true;
        }
        break;
    case 2:  // ellipse in the box of the two points
        ++gFigurePointCount;
        if (gFigurePointCount >= 2) {
            const PointXY a = gFigurePoints[0], b = gFigurePoints[1];
            FigureEllipseDraw(picture, FigureEllipse(a.x, a.y, b.x, b.y));
            complete = true;
        }
        break;
    case 3:  // triangle and quadrilateral: closed path in click order
    case 4:
        // The first click only stores a corner. For a triangle the second draws one side, and the
        // third draws the next side plus the closing one back to point 0.
        if (n > 0)
            FigureLine(picture, gFigurePoints[n - 1], x, y);
        ++gFigurePointCount;
        if (gFigurePointCount >= gFigurePointsNeeded) {
            FigureLine(picture, gFigurePoints[0], x, y);
            complete = true;
        }
        break;
    case 5:  // rectangle with the two points as opposite corners
        ++gFigurePointCount;
        if (gFigurePointCount >= 2) {
            const PointXY a = gFigurePoints[0], b = gFigurePoints[1];
            const QColor kept = picture.ForeColor;
            picture.ForeColor = kFigureColor;
            picture.Box(a.x, a.y, b.x, b.y);
            picture.ForeColor = kept;
            complete = true;
        }
        break;
    case kFigureCurve:
        // The first two clicks are the ends and the third is the bend. The band starts at the
        // first, is left as it is by the second and is hidden by the third.
        if (n == 0)
            result.band = FigureClickResult::Band::StartAt;
        ++gFigurePointCount;
        if (gFigurePointCount >= 3) {
            result.band = FigureClickResult::Band::Hide;
            gCurveStartPx = gFigurePoints[0];
            gCurveEndPx = gFigurePoints[1];
            gCurveBendPx = gFigurePoints[2];
            // A curve whose ends coincide has no path to bend: nothing is drawn.
            if (!(gCurveStartPx == gCurveEndPx)) {
                {
                    QPainter p(&picture.Image());
                    p.setPen(QPen(picture.ForeColor));
                    DrawCurve(p, gCurveStartPx, gCurveEndPx, gCurveBendPx);
                }
                Notify(picture);
            }
            // The curve resets its own count because the shared ending below covers tools 0..5
            // only.
            gFigurePointCount = 0;
        }
        break;
    default: break;
    }

    if (tool <= 5) {
        if (complete) {
            result.band = FigureClickResult::Band::Hide;
            gFigurePointCount = 0;
        } else {
            result.band = FigureClickResult::Band::StartAt;
        }
    }

    // The solid fill lasts for this click only, so later drawing on the picture is not filled by
    // accident.
    picture.FillStyle = PictureCanvas::FillTransparent;
    // An unfinished figure has at least one point by now, so a count of 0 means completion for
    // every tool, including a curve with coinciding ends that drew nothing.
    if (gFigurePointCount == 0) {
        gFigureTool = -1;
        result.finished = true;
    }
    return result;
}

}  // namespace kv
