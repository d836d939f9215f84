/*
 * Paints the flat pitch of each game category onto a PictureCanvas, either lengthwise or upright.
 * DrawCategoryPitch picks the routine; except for the grid, a fit call comes first and the line
 * routines then read positions and sizes from the shared gPitchView, so the two steps can't be
 * swapped. SetPitchColors belongs before the drawing, because a new background erases the canvas
 * and the lines are stroked in the ForeColor it leaves there. Pen width, dash and fill style stay
 * on the canvas from one call to the next, so each routine depends on what the previous one left.
 * DrawPassPitch and DrawTurfLines fit nothing and use the geometry as it stands.
 */
#include "render/PitchDraw.h"

#include "render/PictureCanvas.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "app/NavState.h"

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979;

// Returns a reference, not a copy, so a caller that holds it sees later changes to gPitchView.
const PitchView& V()
{
    return gPitchView;
}

// Box with one corner at (x, y) and the other at (x + dx, y + dy).
void BoxStep(PictureCanvas& p, float x, float y, float dx, float dy)
{
    // Negative steps are fine because the canvas sorts the corners. The callers use them to grow a
    // box away from its anchor line, such as a goal to the left of gPitchLeft.
    p.Box(x, y, x + dx, y + dy);
}

void LineStep(PictureCanvas& p, float x, float y, float dx, float dy)
{
    p.Line(x, y, x + dx, y + dy);
}

// The four corner arcs of radius r, inside the pitch.
void CornerArcs(PictureCanvas& p, float r)
{
    // Angles run counter-clockwise from 3 o'clock while y grows downwards, so 1.5 pi points down
    // the picture. At the top left corner the quarter from 1.5 pi to 2 pi therefore goes from down
    // to right, which is inside the pitch.
    const PitchView& v = V();
    p.Arc(v.gPitchLeft, v.gPitchTop, r, 1.5 * kPi, 2.0 * kPi);
    p.Arc(v.gPitchRight, v.gPitchTop, r, kPi, 1.5 * kPi);
    p.Arc(v.gPitchLeft, v.gPitchBottom, r, 0.0, 0.5 * kPi);
    p.Arc(v.gPitchRight, v.gPitchBottom, r, 0.5 * kPi, kPi);
}

// This is a Box, so it also fills the whole pitch area if the canvas still has a solid fill style.
// It has to come before the other markings in that case.
void Outline(PictureCanvas& p)
{
    const PitchView& v = V();
    BoxStep(p, v.gPitchLeft, v.gPitchTop, v.gPitchSpanX, v.gPitchSpanY);
}

// Grass stripes along the pitch (scheme 3 only): plain at the first goal
// line, alternating through the end zones of three goal-area depths and the
// n equal bands between the penalty areas.
void DrawGrassStripes(PictureCanvas& p, bool vertical)
{
    if (gPitchColorScheme != 3)
        return;
    const PitchView& v = V();
    const QColor keptFill = p.FillColor;
    const QColor keptFore = p.ForeColor;
    // The fill style is not put back at the end, unlike the two colours; DrawSoccerPitchH and
    // DrawSoccerPitchV set it to transparent afterwards. The outline gets the stripe colour too,
    // otherwise each band would be framed in the line colour.
    p.FillStyle = PictureCanvas::FillSolid;
    p.FillColor = gPitchColors.gPitchStripeColor;
    p.ForeColor = gPitchColors.gPitchStripeColor;

    // Depths are measured along the pitch, so they are the Y marks when it is upright and the X
    // marks when it lies lengthwise.
    const float g = vertical ? v.gMarkGoalAreaY : v.gMarkGoalAreaX;
    const float pen = vertical ? v.gMarkPenaltyY : v.gMarkPenaltyX;
    const float start = vertical ? v.gPitchTop : v.gPitchLeft;
    const float end = vertical ? v.gPitchBottom : v.gPitchRight;
    const float span = vertical ? v.gPitchSpanY : v.gPitchSpanX;
    const int n = StripeBandCount();
    // One band from a to b along the pitch, across the whole width.
    auto band = [&](float a, float b) {
        if (vertical)
            p.Box(v.gPitchLeft, a, v.gPitchRight, b);
        else
            p.Box(a, v.gPitchTop, b, v.gPitchBottom);
    };

    // The first end zone is plain, stripe, plain, which leaves band 0 of the middle to be a
    // stripe. The zones join without gap or overlap only while the penalty depth is three
    // goal-area depths.
    band(start + g, start + 2.0f * g);
    if (n > 0) {
        // With a span of 105, a penalty depth of 16.5 and n = 12, each band is (105 - 33) / 12 = 6
        // deep, and the first stripe runs from 16.5 to 22.5.
        const float d = (span - 2.0f * pen) / float(n);
        for (int i = 0; i < n; i += 2)
            band(start + pen + float(i) * d, start + pen + float(i + 1) * d);
    }
    // The far end depends on how the middle finished. With n = 12 the last band, 11, is plain, so
    // the end zone starts and ends with a stripe; with n = 13 band 12 is a stripe, so only the
    // middle third is striped. A count of 0 takes the even branch.
    if (n % 2 == 0) {
        band(end - 3.0f * g, end - 2.0f * g);
        band(end - g, end);
    } else {
        band(end - 2.0f * g, end - g);
    }

    p.FillColor = keptFill;
    p.ForeColor = keptFore;
}

}  // namespace

// Number of equal bands between the penalty areas, shared by the stripes and the turf lines so
// that both divide the grass alike. An unlisted width gives 0, and both callers test for that
// before dividing by it.
int StripeBandCount()
{
    switch (gStripeWidth) {
    case 0: return 14;
    case 1: return 13;
    case 2: return 12;
    default: return 0;
    }
}

// Also stores the line colour in the shared gPitchColors. If the background is already the right
// colour the canvas keeps its old drawing, so this call does not replace a Cls.
void SetPitchColors(PictureCanvas& picture)
{
    switch (gPitchColorScheme) {
    case 0:
        picture.SetBackColor(QColor(250, 250, 250));
        gPitchColors.gPitchLineColor = QColor(50, 50, 50);
        picture.ForeColor = gPitchColors.gPitchLineColor;
        break;
    case 1:
        picture.SetBackColor(gPitchColors.gPitchOliveColor);
        gPitchColors.gPitchLineColor = QColor(50, 50, 50);
        picture.ForeColor = gPitchColors.gPitchLineColor;
        break;
    case 2:
    case 3:
        picture.SetBackColor(gPitchColors.gPitchGreenColor);
        gPitchColors.gPitchLineColor = QColor(255, 255, 255);
        picture.ForeColor = gPitchColors.gPitchLineColor;
        break;
    // An unlisted scheme gets the green background but keeps the line colour and ForeColor of the
    // last call.
    default:
        picture.SetBackColor(gPitchColors.gPitchGreenColor);
        break;
    }
}

void DrawBeachPitch(PictureCanvas& picture)
{
    // Orientations other than 0 and 1 draw nothing here, nor in the futsal and eight variants,
    // while category 11 and the grid treat every non-zero value as upright.
    if (V().gPitchOrientation == 0) {
        FitBeachPitchH();
        DrawBeachLinesH(picture);
    } else if (V().gPitchOrientation == 1) {
        FitBeachPitchV();
        DrawBeachLinesV(picture);
    }
}

void DrawFutsalPitch(PictureCanvas& picture)
{
    if (V().gPitchOrientation == 0) {
        FitFutsalPitchH();
        DrawFutsalLinesH(picture);
    } else if (V().gPitchOrientation == 1) {
        FitFutsalPitchV();
        DrawFutsalLinesV(picture);
    }
}

void DrawEightPitch(PictureCanvas& picture)
{
    if (V().gPitchOrientation == 0) {
        FitEightPitchH();
        DrawSoccerPitchH(picture);
    } else if (V().gPitchOrientation == 1) {
        FitEightPitchV();
        DrawSoccerPitchV(picture);
    }
}

void DrawCategoryPitch(PictureCanvas& picture, int gameCategory)
{
    switch (gameCategory) {
    // The grid needs no fit call, as it works out its own scale.
    case 2: DrawGridPitch(picture); break;
    case 3: DrawBeachPitch(picture); break;
    case 5: DrawFutsalPitch(picture); break;
    case 8: DrawEightPitch(picture); break;
    case 11:
        FitElevenPitch();
        if (V().gPitchOrientation == 0)
            DrawSoccerPitchH(picture);
        else
            DrawSoccerPitchV(picture);
        break;
    default: break;
    }
}

// Leaves DrawStyle and FillStyle as found for the outline and goals, so the caller must have them
// solid and transparent. Only the inner lines are dotted, and DrawStyle is set back to Solid at
// the end for whatever is drawn next.
void DrawBeachLinesH(PictureCanvas& p)
{
    const PitchView& v = V();
    p.DrawWidth = gLineWidths.gPitchLineWidth;
    Outline(p);
    // Centres the goal on the goal line: with a centre at 200 and a mouth of 30 it runs from 185
    // to 215. The depth step points outwards on both sides.
    const float gy = v.gPitchCentreY - v.gMarkGoalY / 2.0f;
    BoxStep(p, v.gPitchLeft, gy, -v.gMarkGoalX, v.gMarkGoalY);
    BoxStep(p, v.gPitchRight, gy, v.gMarkGoalX, v.gMarkGoalY);
    p.DrawWidth = gLineWidths.gThinLineWidth;
    p.DrawStyle = PictureCanvas::Dot;
    LineStep(p, v.gPitchCentreX, v.gPitchTop, 0, v.gPitchSpanY);
    LineStep(p, v.gPitchLeft + v.gMarkSpot, v.gPitchTop, 0, v.gPitchSpanY);
    LineStep(p, v.gPitchRight - v.gMarkSpot, v.gPitchTop, 0, v.gPitchSpanY);
    p.DrawStyle = PictureCanvas::Solid;
}

void DrawBeachLinesV(PictureCanvas& p)
{
    const PitchView& v = V();
    p.DrawWidth = gLineWidths.gPitchLineWidth;
    Outline(p);
    // With the pitch upright the marks swap roles: gMarkGoalX is now the mouth and gMarkGoalY the
    // depth.
    const float gx = v.gPitchCentreX - v.gMarkGoalX / 2.0f;
    BoxStep(p, gx, v.gPitchTop, v.gMarkGoalX, -v.gMarkGoalY);
    BoxStep(p, gx, v.gPitchBottom, v.gMarkGoalX, v.gMarkGoalY);
    p.DrawWidth = gLineWidths.gThinLineWidth;
    p.DrawStyle = PictureCanvas::Dot;
    LineStep(p, v.gPitchLeft, v.gPitchCentreY, v.gPitchSpanX, 0);
    LineStep(p, v.gPitchLeft, v.gPitchTop + v.gMarkSpot, v.gPitchSpanX, 0);
    LineStep(p, v.gPitchLeft, v.gPitchBottom - v.gMarkSpot, v.gPitchSpanX, 0);
    p.DrawStyle = PictureCanvas::Solid;
}

void DrawFutsalLinesH(PictureCanvas& p)
{
    const PitchView& v = V();
    const float s = v.gPitchScale;
    p.DrawWidth = gLineWidths.gPitchLineWidth;
    p.DrawStyle = PictureCanvas::Solid;
    Outline(p);
    LineStep(p, v.gPitchCentreX, v.gPitchTop, 0, v.gPitchSpanY);
    p.Circle(v.gPitchCentreX, v.gPitchCentreY, v.gMarkCircle);

    const float y1 = v.gPitchCentreY - v.gMarkGoalY / 2.0f;
    const float y2 = v.gPitchCentreY + v.gMarkGoalY / 2.0f;
    BoxStep(p, v.gPitchLeft, y1, -v.gMarkGoalX, v.gMarkGoalY);
    BoxStep(p, v.gPitchRight, y1, v.gMarkGoalX, v.gMarkGoalY);

    const float pen = v.gMarkSpot;
    // Each penalty area is two quarter circles centred on the goal posts, joined by a straight
    // piece. That piece is gMarkCircle long, so it reaches the second arc exactly when this equals
    // the goal mouth.
    p.Arc(v.gPitchLeft, y1, pen, 0.0, 0.5 * kPi);
    LineStep(p, v.gPitchLeft + pen, y1, 0, v.gMarkCircle);
    p.Arc(v.gPitchLeft, y2, pen, 1.5 * kPi, 2.0 * kPi);
    p.Arc(v.gPitchRight, y1, pen, 0.5 * kPi, kPi);
    LineStep(p, v.gPitchRight - pen, y1, 0, v.gMarkCircle);
    p.Arc(v.gPitchRight, y2, pen, kPi, 1.5 * kPi);

    // When the scale is so small that this radius rounds to 0, the canvas draws a single point, so
    // the spots don't vanish.
    const float mark = 0.1f * s;
    p.Circle(v.gPitchLeft + v.gMarkSpot, v.gPitchCentreY, mark);
    p.Circle(v.gPitchLeft + v.gMarkSpot2, v.gPitchCentreY, mark);
    p.Circle(v.gPitchRight - v.gMarkSpot, v.gPitchCentreY, mark);
    p.Circle(v.gPitchRight - v.gMarkSpot2, v.gPitchCentreY, mark);

    CornerArcs(p, 0.25f * s);
}

void DrawFutsalLinesV(PictureCanvas& p)
{
    const PitchView& v = V();
    const float s = v.gPitchScale;
    p.DrawWidth = gLineWidths.gPitchLineWidth;
    p.DrawStyle = PictureCanvas::Solid;
    Outline(p);
    LineStep(p, v.gPitchLeft, v.gPitchCentreY, v.gPitchSpanX, 0);
    p.Circle(v.gPitchCentreX, v.gPitchCentreY, v.gMarkCircle);

    const float x1 = v.gPitchCentreX - v.gMarkGoalX / 2.0f;
    const float x2 = v.gPitchCentreX + v.gMarkGoalX / 2.0f;
    BoxStep(p, x1, v.gPitchTop, v.gMarkGoalX, -v.gMarkGoalY);
    BoxStep(p, x1, v.gPitchBottom, v.gMarkGoalX, v.gMarkGoalY);

    const float pen = v.gMarkSpot;
    p.Arc(x1, v.gPitchTop, pen, kPi, 1.5 * kPi);
    LineStep(p, x1, v.gPitchTop + pen, v.gMarkCircle, 0);
    p.Arc(x2, v.gPitchTop, pen, 1.5 * kPi, 2.0 * kPi);
    p.Arc(x1, v.gPitchBottom, pen, 0.5 * kPi, kPi);
    LineStep(p, x1, v.gPitchBottom - pen, v.gMarkCircle, 0);
    p.Arc(x2, v.gPitchBottom, pen, 0.0, 0.5 * kPi);

    const float mark = 0.1f * s;
    p.Circle(v.gPitchCentreX, v.gPitchTop + v.gMarkSpot, mark);
    p.Circle(v.gPitchCentreX, v.gPitchTop + v.gMarkSpot2, mark);
    p.Circle(v.gPitchCentreX, v.gPitchBottom - v.gMarkSpot, mark);
    p.Circle(v.gPitchCentreX, v.gPitchBottom - v.gMarkSpot2, mark);

    CornerArcs(p, 0.25f * s);
}

void DrawSoccerPitchH(PictureCanvas& p)
{
    // Stripes go first so that the lines lie on top of them. The transparent fill set below must
    // precede the line drawing, or the outline box would paint over the stripes.
    DrawGrassStripes(p, false);
    p.DrawWidth = gLineWidths.gPitchLineWidth;
    p.DrawStyle = PictureCanvas::Solid;
    p.FillStyle = PictureCanvas::FillTransparent;
    DrawSoccerLinesH(p);
}

void DrawSoccerPitchV(PictureCanvas& p)
{
    DrawGrassStripes(p, true);
    p.DrawWidth = gLineWidths.gPitchLineWidth;
    p.DrawStyle = PictureCanvas::Solid;
    p.FillStyle = PictureCanvas::FillTransparent;
    DrawSoccerLinesV(p);
}

// Sets no pen or fill itself; DrawSoccerPitchH prepares them.
void DrawSoccerLinesH(PictureCanvas& p)
{
    const PitchView& v = V();
    const float s = v.gPitchScale;
    Outline(p);
    LineStep(p, v.gPitchCentreX, v.gPitchTop, 0, v.gPitchSpanY);

    float y = v.gPitchCentreY - v.gMarkGoalAreaY / 2.0f;
    BoxStep(p, v.gPitchLeft, y, v.gMarkGoalAreaX, v.gMarkGoalAreaY);
    // Areas on the right step back by a negative depth to stay inside the pitch, whereas the goals
    // below step outwards.
    BoxStep(p, v.gPitchRight, y, -v.gMarkGoalAreaX, v.gMarkGoalAreaY);
    y = v.gPitchCentreY - v.gMarkPenaltyY / 2.0f;
    BoxStep(p, v.gPitchLeft, y, v.gMarkPenaltyX, v.gMarkPenaltyY);
    BoxStep(p, v.gPitchRight, y, -v.gMarkPenaltyX, v.gMarkPenaltyY);
    y = v.gPitchCentreY - v.gMarkGoalY / 2.0f;
    BoxStep(p, v.gPitchLeft, y, -v.gMarkGoalX, v.gMarkGoalY);
    BoxStep(p, v.gPitchRight, y, v.gMarkGoalX, v.gMarkGoalY);

    p.Circle(v.gPitchCentreX, v.gPitchCentreY, v.gMarkCircle);
    const float leftMark = v.gPitchLeft + v.gMarkSpot;
    const float rightMark = v.gPitchRight - v.gMarkSpot;
    p.Circle(leftMark, v.gPitchCentreY, 0.1f * s);
    p.Circle(rightMark, v.gPitchCentreY, 0.1f * s);
    p.Arc(leftMark, v.gPitchCentreY, v.gMarkCircle, 1.71 * kPi, 0.29 * kPi);
    p.Arc(rightMark, v.gPitchCentreY, v.gMarkCircle, 0.71 * kPi, 1.29 * kPi);
    CornerArcs(p, s);
}

void DrawSoccerLinesV(PictureCanvas& p)
{
    const PitchView& v = V();
    const float s = v.gPitchScale;
    Outline(p);
    LineStep(p, v.gPitchLeft, v.gPitchCentreY, v.gPitchSpanX, 0);

    float x = v.gPitchCentreX - v.gMarkGoalAreaX / 2.0f;
    BoxStep(p, x, v.gPitchTop, v.gMarkGoalAreaX, v.gMarkGoalAreaY);
    BoxStep(p, x, v.gPitchBottom, v.gMarkGoalAreaX, -v.gMarkGoalAreaY);
    x = v.gPitchCentreX - v.gMarkPenaltyX / 2.0f;
    BoxStep(p, x, v.gPitchTop, v.gMarkPenaltyX, v.gMarkPenaltyY);
    BoxStep(p, x, v.gPitchBottom, v.gMarkPenaltyX, -v.gMarkPenaltyY);
    x = v.gPitchCentreX - v.gMarkGoalX / 2.0f;
    BoxStep(p, x, v.gPitchTop, v.gMarkGoalX, -v.gMarkGoalY);
    BoxStep(p, x, v.gPitchBottom, v.gMarkGoalX, v.gMarkGoalY);

    p.Circle(v.gPitchCentreX, v.gPitchCentreY, v.gMarkCircle);
    const float topMark = v.gPitchTop + v.gMarkSpot;
    const float bottomMark = v.gPitchBottom - v.gMarkSpot;
    p.Circle(v.gPitchCentreX, topMark, 0.1f * s);
    p.Circle(v.gPitchCentreX, bottomMark, 0.1f * s);
    // The same 0.58 pi opening turned by a quarter: centred on 1.5 pi it bulges down from the top
    // spot, and on 0.5 pi up from the bottom one.
    p.Arc(v.gPitchCentreX, topMark, v.gMarkCircle, 1.21 * kPi, 1.79 * kPi);
    p.Arc(v.gPitchCentreX, bottomMark, v.gMarkCircle, 0.21 * kPi, 0.79 * kPi);
    CornerArcs(p, s);
}

// Divides the pitch into equal rectangles. It writes only gPitchScale back to the view; the frame
// is computed locally and centred in the box.
void DrawGridPitch(PictureCanvas& p)
{
    PitchView& v = gPitchView;
    const bool vertical = v.gPitchOrientation != 0;
    float s;
    if (!vertical) {
        // The tighter side sets the scale, and 1.15 leaves a margin. With a ratio of 1.67, a 1380
        // by 690 box and a 100 by 60 pitch, height limits: 690 / 69 = 10, giving 1000 by 600 with
        // 45 free above and below.
        if (v.gBoxWidth / v.gBoxHeight >= gPitchRatio)
            s = v.gBoxScaleHeight / (gPitchWidth * 1.15f);
        else
            s = v.gBoxScaleWidth / (gPitchLength * 1.15f);
    } else {
        // Upright, the pitch width lies across the box, so the ratio test is turned over and a
        // tall box is limited by its width.
        if (v.gBoxHeight / v.gBoxWidth >= gPitchRatio)
            s = v.gBoxScaleWidth / (gPitchWidth * 1.15f);
        else
            s = v.gBoxScaleHeight / (gPitchLength * 1.15f);
    }
    v.gPitchScale = s;

    const float w = vertical ? gPitchWidth * s : gPitchLength * s;
    const float h = vertical ? gPitchLength * s : gPitchWidth * s;
    const float cx = v.gBoxScaleWidth / 2.0f;
    const float cy = v.gBoxScaleHeight / 2.0f;
    const float left = cx - w / 2.0f;
    const float top = cy - h / 2.0f;

    // The two centre lines are thicker than the rest and are drawn for every count; a count other
    // than 16, 36 or 64 leaves just these four quarters.
    p.DrawWidth = 3;
    LineStep(p, cx, top, 0, h);
    LineStep(p, left, cy, w, 0);
    p.DrawWidth = gLineWidths.gThinLineWidth;
    BoxStep(p, left, top, w, h);

    // Draws a mirrored pair, so each call adds two lines around the centre line already there.
    auto across = [&](float dx) {
        LineStep(p, cx - dx, top, 0, h);
        LineStep(p, cx + dx, top, 0, h);
    };
    auto along = [&](float dy) {
        LineStep(p, left, cy - dy, w, 0);
        LineStep(p, left, cy + dy, w, 0);
    };
    const short count = gGridSquareCount;
    // Quarter lines give 4 by 4. They also belong to the 8 by 8 grid, which is why the later step
    // for 64 adds only the odd eighths.
    if (count == 16 || count == 64) {
        across(w / 4.0f);
        along(h / 4.0f);
    }
    if (count == 36) {
        across(w / 6.0f);
        across(2.0f * w / 6.0f);
        along(h / 6.0f);
        along(2.0f * h / 6.0f);
    }
    if (count == 64) {
        across(w / 8.0f);
        across(3.0f * w / 8.0f);
        along(h / 8.0f);
        along(3.0f * h / 8.0f);
    }
}

// An upright pitch with area markings at the top end only, whatever the orientation in the view.
// The line width is the caller's.
void DrawPassPitch(PictureCanvas& p)
{
    const PitchView& v = V();
    const float s = v.gPitchScale;
    p.FillStyle = PictureCanvas::FillTransparent;
    p.DrawStyle = PictureCanvas::Solid;
    Outline(p);
    LineStep(p, v.gPitchLeft, v.gPitchCentreY, v.gPitchSpanX, 0);
    BoxStep(p, v.gPitchCentreX - v.gMarkGoalAreaX / 2.0f, v.gPitchTop, v.gMarkGoalAreaX, v.gMarkGoalAreaY);
    BoxStep(p, v.gPitchCentreX - v.gMarkPenaltyX / 2.0f, v.gPitchTop + v.gMarkPenaltyY, v.gMarkPenaltyX,
            -v.gMarkPenaltyY);
    BoxStep(p, v.gPitchCentreX - v.gMarkGoalX / 2.0f, v.gPitchTop, v.gMarkGoalX, -v.gMarkGoalY);
    p.Arc(v.gPitchLeft, v.gPitchTop, s, 1.5 * kPi, 2.0 * kPi);
    p.Arc(v.gPitchRight, v.gPitchTop, s, kPi, 1.5 * kPi);
    const float mark = v.gPitchTop + v.gMarkSpot;
    p.Circle(v.gPitchCentreX, mark, 0.1f * s);
    p.Arc(v.gPitchCentreX, mark, v.gMarkCircle, 1.2 * kPi, 1.8 * kPi);
    p.Circle(v.gPitchCentreX, v.gPitchCentreY, v.gMarkCircle);
}

// Dotted lines on the stripe boundaries, drawn under any colour scheme. DrawWidth stays at 1
// afterwards.
void DrawTurfLines(PictureCanvas& p)
{
    const PitchView& v = V();
    const bool vertical = v.gPitchOrientation != 0;
    p.DrawWidth = 1;
    p.DrawStyle = PictureCanvas::Dot;
    const float g = vertical ? v.gMarkGoalAreaY : v.gMarkGoalAreaX;
    const float pen = vertical ? v.gMarkPenaltyY : v.gMarkPenaltyX;
    // A line across the pitch at position a along it.
    auto line = [&](float a) {
        if (vertical)
            LineStep(p, v.gPitchLeft, a, v.gPitchSpanX, 0);
        else
            LineStep(p, a, v.gPitchTop, 0, v.gPitchSpanY);
    };
    const float start = vertical ? v.gPitchTop : v.gPitchLeft;
    const float end = vertical ? v.gPitchBottom : v.gPitchRight;
    for (int i = 1; i <= 3; ++i) {
        line(start + float(i) * g);
        line(end - float(i) * g);
    }
    const int n = StripeBandCount();
    if (n > 0) {
        const float d = (vertical ? v.gPitchSpanY : v.gPitchSpanX) - 2.0f * pen;
        // Only the n - 1 inner boundaries are needed: the outer two coincide with the third line
        // from each end when the penalty depth is three goal-area depths.
        for (int i = 1; i <= n - 1; ++i)
            line(start + pen + float(i) * d / float(n));
    }
    p.DrawStyle = PictureCanvas::Solid;
}

}  // namespace kv
