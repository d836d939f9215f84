/*
 * Works out how many pixels one metre takes in a box, then turns a pitch size in metres into a
 * pixel rectangle and marking sizes in the shared gPitchView. A fit first obtains its scale, then
 * passes it to Place or fills the rectangle itself, and derives the marks last. That order matters
 * because the marks are multiples of the scale and some also read the spans. TakeBoxSizes stores
 * the box sizes in the view, where later fits find them.
 */
#include "render/PitchFit.h"

#include "platform/AppError.h"
#include "render/PictureCanvas.h"
#include "scene/PitchView.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

namespace kv {

namespace {

// Division by zero raises an error (0 / 0 an overflow) instead of an infinity.
float Div(float a, float b)
{
    if (b == 0.0f)
        throw AppError(a == 0.0f ? err::Overflow : 11, a == 0.0f ? QStringLiteral("Overflow")
                                                                 : QStringLiteral("Division by zero"));
    return a / b;
}

// Horizontal rule: the height limits when the drawing area is at least as
// wide as the pitch ratio.
float HorizontalScale(float margin)
{
    const PitchView& v = gPitchView;
    const float ratio = Div(v.gBoxScaleWidth, v.gBoxScaleHeight);
    // Multiplying the pitch side by the margin leaves room around the pitch. With a margin of
    // 1.15, a width of 68 m and a box 782 px high, the scale is 782 / 78.2 = 10 px per metre, so
    // the pitch takes 680 px of the height.
    if (ratio >= gPitchRatio)
        return Div(v.gBoxScaleHeight, gPitchWidth * margin);
    return Div(v.gBoxScaleWidth, gPitchLength * margin);
}

// Vertical rule: the width limits when the tall ratio reaches the pitch ratio.
float VerticalScale(float tallRatio, float margin)
{
    const PitchView& v = gPitchView;
    // The caller supplies the ratio because some fits divide gBoxHeight by gBoxWidth and others
    // the scale sizes; the resulting scale is based on the scale sizes either way.
    if (tallRatio >= gPitchRatio)
        return Div(v.gBoxScaleWidth, gPitchWidth * margin);
    return Div(v.gBoxScaleHeight, gPitchLength * margin);
}

bool UseFixedCorners()
{
    // Both conditions must hold; otherwise Place centres the pitch even when the fit supplies a
    // corner.
    return gActiveFormName != QLatin1String("frmTacticsSubMenu") && gPitchView.gPitchSizeStep == 1;
}

// Spans, corner, centre and origin for scale s. A fit with fixed corners
// puts the pitch at (fixedLeft, fixedTop) on the small board step only.
void Place(bool vertical, float s, bool hasFixed, float fixedLeft, float fixedTop)
{
    PitchView& v = gPitchView;
    v.gPitchScale = s;
    // A vertical pitch has its length along y, so the two spans swap.
    if (vertical) {
        v.gPitchSpanX = gPitchWidth * s;
        v.gPitchSpanY = gPitchLength * s;
    } else {
        v.gPitchSpanX = gPitchLength * s;
        v.gPitchSpanY = gPitchWidth * s;
    }
    if (hasFixed && UseFixedCorners()) {
        v.gPitchLeft = fixedLeft;
        v.gPitchTop = fixedTop;
    } else {
        v.gPitchLeft = (v.gBoxScaleWidth - v.gPitchSpanX) / 2.0f;
        v.gPitchTop = (v.gBoxScaleHeight - v.gPitchSpanY) / 2.0f;
    }
    v.gPitchRight = v.gPitchLeft + v.gPitchSpanX;
    v.gPitchBottom = v.gPitchTop + v.gPitchSpanY;
    // The centre follows from the corner chosen above, so it is right for fixed and centred
    // placement alike.
    v.gPitchCentreX = v.gPitchLeft + v.gPitchSpanX / 2.0f;
    v.gPitchCentreY = v.gPitchTop + v.gPitchSpanY / 2.0f;
    v.gOriginX = v.gPitchCentreX;
    // The vertical origin is stored with its sign reversed, so code that uses gOriginY has to know
    // the orientation of the last fit.
    v.gOriginY = vertical ? -v.gPitchCentreY : v.gPitchCentreY;
}

void TakeBoxSizes(const PictureCanvas& box)
{
    PitchView& v = gPitchView;
    v.gBoxWidth = box.Width();
    v.gBoxHeight = box.Height();
    v.gBoxScaleWidth = float(box.ScaleWidth());
    v.gBoxScaleHeight = float(box.ScaleHeight());
}

}  // namespace

void SetScaleMultiples(float scale)
{
    // Entry 0 is not written. At 7.5 px per metre, entry 4 becomes 30.
    for (int k = 1; k <= 10; ++k)
        gPitchView.gScaleMultiples[k] = float(k) * scale;
}

// Needs gPitchScale from the current fit, and the vertical form needs the spans too. Each form
// writes its own lane, circle distance and middle fields and leaves those of the other orientation
// alone, so the flag must match the orientation drawn later.
void SetSoccerMarkSizes(bool vertical)
{
    PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    v.gMarkSpot = 11.0f * s;
    v.gMarkCircle = 9.15f * s;
    if (!vertical) {
        v.gMarkGoalAreaX = 5.5f * s;
        v.gMarkGoalAreaY = 18.32f * s;
        v.gMarkPenaltyX = 16.5f * s;
        v.gMarkPenaltyY = 40.32f * s;
        v.gMarkGoalX = 1.5f * s;
        v.gMarkGoalY = 7.32f * s;
        v.gMarkLaneY = 6.92f * s;
        v.gMarkCircleDistX = 9.15f * s;
        // Halfway between centre circle and penalty area on a 105 m pitch: 9.15 + (52.5 - 16.5 -
        // 9.15) / 2 = 22.575 m from the centre.
        v.gMarkMiddleX = 22.575f * s;
    } else {
        v.gMarkGoalAreaX = 18.32f * s;
        v.gMarkGoalAreaY = 5.5f * s;
        v.gMarkPenaltyX = 40.32f * s;
        v.gMarkPenaltyY = 16.5f * s;
        v.gMarkGoalX = 7.32f * s;
        v.gMarkGoalY = 1.5f * s;
        // Half the strip between touchline and penalty area: a 68 m width gives (68 - 40.32) / 4 =
        // 6.92 m, the figure the horizontal form uses as a constant.
        v.gMarkLaneX = (v.gPitchSpanX - v.gMarkPenaltyX) / 4.0f;
        v.gMarkCircleDistY = 9.15f * s;
        // The same midpoint as gMarkMiddleX, but taken from the actual span, so it follows other
        // pitch lengths.
        v.gMarkMiddleY = 9.15f * s + (v.gPitchSpanY / 2.0f - v.gMarkPenaltyY - 9.15f * s) / 2.0f;
    }
}

void FitPitchToBox(const PictureCanvas& box, float length, float width)
{
    // The pitch size and box sizes must be stored before HorizontalScale runs, since it reads them
    // from globals.
    gPitchLength = length;
    gPitchWidth = width;
    TakeBoxSizes(box);
    Place(false, HorizontalScale(1.15f), false, 0, 0);
    SetSoccerMarkSizes(false);
    SetScaleMultiples(gPitchView.gPitchScale);
}

void FitBeachPitchH()
{
    // Only the beach markings are refreshed; lane, circle and middle sizes and the metre multiples
    // keep the values of an earlier fit.
    Place(false, HorizontalScale(1.2f), false, 0, 0);
    PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    v.gMarkPenaltyX = 9.0f * s;
    v.gMarkGoalY = 5.5f * s;
    v.gMarkGoalX = 1.5f * s;
    v.gMarkSpot = 9.0f * s;
}

void FitBeachPitchV()
{
    PitchView& v = gPitchView;
    Place(true, VerticalScale(Div(v.gBoxHeight, v.gBoxWidth), 1.2f), false, 0, 0);
    const float s = v.gPitchScale;
    v.gMarkPenaltyY = 9.0f * s;
    v.gMarkGoalX = 5.5f * s;
    v.gMarkGoalY = 1.5f * s;
    v.gMarkSpot = 9.0f * s;
}

void FitBeachPitch()
{
    if (gPitchView.gPitchOrientation == 0)
        FitBeachPitchH();
    else
        FitBeachPitchV();
}

void FitFutsalPitchH()
{
    Place(false, HorizontalScale(1.15f), true, 25.0f, 100.0f);
    PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    v.gMarkGoalAreaX = 6.0f * s;
    v.gMarkGoalAreaY = 15.0f * s;
    v.gMarkGoalX = 1.0f * s;
    v.gMarkGoalY = 3.0f * s;
    v.gMarkSpot = 6.0f * s;
    v.gMarkSpot2 = 10.0f * s;
    v.gMarkCircle = 3.0f * s;
}

void FitFutsalPitchV()
{
    PitchView& v = gPitchView;
    float s;
    // A box taller than wide takes its scale from the height alone: 460 px and a 40 m length give
    // 460 / 46 = 10 px per metre.
    if (v.gBoxHeight > v.gBoxWidth)
        s = Div(v.gBoxScaleHeight, gPitchLength * 1.15f);
    else
        s = VerticalScale(Div(v.gBoxHeight, v.gBoxWidth), 1.15f);
    Place(true, s, true, 120.0f, 40.0f);
    v.gMarkGoalAreaX = 15.0f * s;
    v.gMarkGoalAreaY = 6.0f * s;
    v.gMarkGoalX = 3.0f * s;
    v.gMarkGoalY = 1.0f * s;
    v.gMarkSpot = 6.0f * s;
    v.gMarkSpot2 = 10.0f * s;
    v.gMarkCircle = 3.0f * s;
}

void FitEightPitchH()
{
    Place(false, HorizontalScale(1.2f), true, 25.0f, 100.0f);
    PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    v.gMarkPenaltyX = 12.0f * s;
    v.gMarkPenaltyY = 29.0f * s;
    v.gMarkGoalAreaX = 4.0f * s;
    v.gMarkGoalAreaY = 13.0f * s;
    v.gMarkGoalX = 2.0f * s;
    v.gMarkGoalY = 5.0f * s;
    v.gMarkSpot = 8.0f * s;
    v.gMarkCircle = 7.0f * s;
}

void FitEightPitchV()
{
    PitchView& v = gPitchView;
    Place(true, VerticalScale(Div(v.gBoxHeight, v.gBoxWidth), 1.15f), true, 60.0f, 40.0f);
    const float s = v.gPitchScale;
    v.gMarkPenaltyX = 29.0f * s;
    v.gMarkPenaltyY = 12.0f * s;
    v.gMarkGoalAreaX = 13.0f * s;
    v.gMarkGoalAreaY = 4.0f * s;
    v.gMarkGoalX = 5.0f * s;
    v.gMarkGoalY = 2.0f * s;
    v.gMarkSpot = 8.0f * s;
    v.gMarkCircle = 7.0f * s;
}

void FitElevenPitch()
{
    ErrEnter(QStringLiteral("0010-"));
    try {
        PitchView& v = gPitchView;
        if (v.gPitchOrientation == 0) {
            float s;
            // This combination bypasses the ratio rule and gives a pitch of 787.5 x 510 px. Exact
            // comparison works because a float holds these whole numbers exactly.
            if (v.gBoxScaleWidth == 1010.0f && gPitchLength == 105.0f && gPitchWidth == 68.0f)
                s = 7.5f;
            else
                s = HorizontalScale(1.1f);
            Place(false, s, true, 25.0f, 100.0f);
            SetSoccerMarkSizes(false);
        } else {
            const float tall = Div(v.gBoxScaleHeight, v.gBoxScaleWidth);
            Place(true, VerticalScale(tall, 1.15f), true, 80.0f, 40.0f);
            SetSoccerMarkSizes(true);
        }
        SetScaleMultiples(v.gPitchScale);
    } catch (const AppError& e) {
        // Div can throw only while the scale is worked out, before Place writes anything, so the
        // rectangle and marks of the previous fit survive a failure.
        ReportError(QStringLiteral("m0440-"), e);
    }
}

void FitPitchToView(const PictureCanvas& box, float left)
{
    PitchView& v = gPitchView;
    // The scale comes from the box sizes already in the view, so they must be set beforehand; the
    // box argument only supplies the height for gPitchTop.
    const float s = VerticalScale(Div(v.gBoxHeight, v.gBoxWidth), 1.15f);
    v.gPitchScale = s;
    v.gPitchSpanX = gPitchWidth * s;
    v.gPitchSpanY = gPitchLength * s;
    v.gPitchLeft = left;
    v.gPitchTop = (float(box.ScaleHeight()) - v.gPitchSpanY) / 2.0f;
    v.gPitchRight = v.gPitchLeft + v.gPitchSpanX;
    v.gPitchBottom = v.gPitchTop + v.gPitchSpanY;
    v.gPitchCentreX = left + v.gPitchSpanX / 2.0f;
    v.gPitchCentreY = v.gBoxScaleHeight / 2.0f;
    v.gOriginX = v.gPitchCentreX;
    v.gOriginY = -v.gBoxScaleHeight / 2.0f;
    SetSoccerMarkSizes(true);
    SetScaleMultiples(s);
}

void FitPassPitch(const PictureCanvas& box)
{
    PitchView& v = gPitchView;
    const float sw = float(box.ScaleWidth());
    // Keeps two metres free on each side: 720 px and a 68 m width give 720 / 72 = 10 px per metre
    // and a left edge at 360 - 340 = 20 px.
    const float s = Div(sw, gPitchWidth + 4.0f);
    v.gPitchScale = s;
    v.gPitchSpanX = gPitchWidth * s;
    v.gPitchCentreX = sw / 2.0f;
    v.gPitchLeft = v.gPitchCentreX - v.gPitchSpanX / 2.0f;
    v.gPitchRight = v.gPitchLeft + v.gPitchSpanX;
    v.gPitchTop = 3.5f * s;
    // The span is the height left under the top margin, so gPitchBottom meets the picture's lower
    // edge. gPitchCentreY still uses the full pitch length and can lie below the picture.
    v.gPitchSpanY = float(box.ScaleHeight()) - v.gPitchTop;
    v.gPitchCentreY = v.gPitchTop + (gPitchLength / 2.0f) * s;
    v.gPitchBottom = v.gPitchTop + v.gPitchSpanY;
    v.gMarkGoalAreaX = 18.32f * s;
    v.gMarkGoalAreaY = 5.5f * s;
    v.gMarkPenaltyX = 40.32f * s;
    v.gMarkPenaltyY = 16.5f * s;
    v.gMarkGoalX = 7.32f * s;
    v.gMarkGoalY = 1.5f * s;
    v.gMarkSpot = 11.0f * s;
    v.gMarkCircle = 9.15f * s;
}

}  // namespace kv
