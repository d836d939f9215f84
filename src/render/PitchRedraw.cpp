/*
 * Redraws a pitch picture from the shared pitch view and render state. RedrawBase clears the
 * picture, resets the overlay kind and sets the colours, then DrawPitchVariant picks what to draw
 * from gPitchName. Category names are tried first, and any other name goes to the eleven-a-side
 * path, where the name also selects zones, vital areas or a training area. RedrawPitch adds the
 * triangle overlays last, so they lie over everything else.
 */
#include "render/PitchRedraw.h"

#include "render/FrameState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/PitchMarks.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <exception>

namespace kv {

namespace {

struct AreaSize {
    const char* name;
    float across;
    float along;
};

// Training areas: the whole name, size across and along in metres.
// "68mx52.5m" is drawn with no length: one line across through the centre
// spot, showing the two halves.
constexpr AreaSize kAreas[] = {
    {"5mx5m", 5, 5},         {"12mx12m", 12, 12},     {"15mx15m", 15, 15},
    {"20mx15m", 20, 15},     {"20mx30m", 20, 30},     {"20mx40m", 20, 40},
    {"24mx12m", 24, 12},     {"30mx20m", 30, 20},     {"30mx45m", 30, 45},
    {"35mx40m", 35, 40},     {"40mx25m", 40, 25},     {"40mx35m", 40, 35},
    {"40mx52.5m", 40, 52.5f}, {"40mx60m", 40, 60},    {"68mx35m", 68, 35},
    {"68mx52.5m", 68, 0},    {"68mx105m", 68, 105},
};

const QString kBeach = QStringLiteral("ビーチサッカー");
const QString kEight = QStringLiteral("８人制ピッチ");
const QString kFutsal = QStringLiteral("フットサル");

// The category pitches, recognised by containment in an order that depends
// on the orientation. True when one was drawn.
bool DrawCategoryByName(PictureCanvas& picture, const QString& name)
{
    enum Kind { Beach, Eight, Futsal };
    static constexpr Kind horizontal[] = {Beach, Eight, Futsal};
    static constexpr Kind vertical[] = {Eight, Futsal, Beach};
    // The order matters only for a name holding more than one of the three words. A name with both
    // the beach and the futsal word draws the beach pitch at orientation 0, but the futsal pitch
    // otherwise.
    const Kind* order = gPitchView.gPitchOrientation == 0 ? horizontal : vertical;
    for (int k = 0; k < 3; ++k) {
        switch (order[k]) {
        case Beach:
            if (name.contains(kBeach)) {
                DrawBeachPitch(picture);
                return true;
            }
            break;
        case Eight:
            if (name.contains(kEight)) {
                DrawEightPitch(picture);
                return true;
            }
            break;
        case Futsal:
            if (name.contains(kFutsal)) {
                DrawFutsalPitch(picture);
                return true;
            }
            break;
        }
    }
    return false;
}

// Draws in layers: colour zones and corner-kick zones go down before the pitch markings, so the
// markings lie over them, while vital areas and training frames come after. A name that matches no
// variant and has no 'x' gets the plain pitch.
void DrawElevenVariant(PictureCanvas& picture, const QString& name)
{
    // The fit comes first because the corner-kick zones and area frames below take their pixel
    // bounds and scale from gPitchView.
    FitElevenPitch();
    if (name == QStringLiteral("色分")) {
        gOverlayKind = 11;
        DrawPitchOverlay(picture);
    }
    if (name == QStringLiteral("色分文字")) {
        gOverlayKind = 12;
        DrawPitchOverlay(picture);
    }
    if (name == QStringLiteral("色分距離")) {
        gOverlayKind = 13;
        DrawPitchOverlay(picture);
    }
    if (name == QStringLiteral("コーナーキック"))
        DrawCornerKickZones(picture);
    // Training area names such as "20mx30m" contain an 'x', so they skip the full markings and get
    // only the frame from the table below.
    if (!name.contains(QLatin1Char('x'))) {
        if (gPitchView.gPitchOrientation == 0)
            DrawSoccerPitchH(picture);
        else
            DrawSoccerPitchV(picture);
    }
    if (name == QStringLiteral("バイタル１")) {
        gOverlayKind = 21;
        DrawPitchOverlay(picture);
    }
    if (name == QStringLiteral("バイタル２")) {
        gOverlayKind = 22;
        DrawPitchOverlay(picture);
    }
    // The whole name must match, so "20mx30m" calls DrawAreaFrame with 20 across and 30 along. A
    // size not in the table draws no frame.
    for (const AreaSize& a : kAreas) {
        if (name == QLatin1String(a.name))
            DrawAreaFrame(picture, a.across, a.along);
    }
}

void RedrawBase(PictureCanvas& picture)
{
    // Tools -1 to 5 start from a cleared picture; with the curve tool, 6, the new drawing goes
    // over what is already there.
    if (gFigureTool < 6) {
        ReleaseFramePitch(picture.Image());
        picture.Cls();
    }
    // Only some names set an overlay kind, so without this reset the kind of the previous pitch
    // would remain.
    gOverlayKind = 0;
    SetPitchColors(picture);
    DrawPitchVariant(picture);
}

}  // namespace

void RedrawPitch(PictureCanvas& picture)
{
    RedrawBase(picture);
    // The hook may be null. Team index 0 goes with the team 1 switches and index 1 with those of
    // team 2; both the overlay and the team must be switched on.
    if (gTriangleOverlay) {
        if (gOverlayFlags.gTriangleOn1 == 1 && gShowTeam1 == 1)
            gTriangleOverlay(picture, 0);
        if (gOverlayFlags.gTriangleOn2 == 1 && gShowTeam2 == 1)
            gTriangleOverlay(picture, 1);
    }
}

void RedrawPitchPlain(PictureCanvas& picture)
{
    RedrawBase(picture);
}

void DrawPitchVariant(PictureCanvas& picture)
{
    ErrEnter(QStringLiteral("0010-"));
    try {
        const QString name = gPitchName;
        if (!DrawCategoryByName(picture, name))
            DrawElevenVariant(picture, name);
    } catch (const std::exception& e) {
        // The exception ends here, so what was drawn before it stays and RedrawPitch still goes on
        // to the triangles.
        ReportError(QStringLiteral("basMotionMain"), e);
    }
    picture.DrawWidth = 1;
}

// Sizes every zone from the goal area depth and the goal width in pixels, so the zones scale with
// the pitch. The two colours are put back at the end; the width, line style and fill style stay as
// set here.
void DrawCornerKickZones(PictureCanvas& p)
{
    const PitchView& v = gPitchView;
    const bool vertical = v.gPitchOrientation != 0;
    const QColor keptFore = p.ForeColor;
    const QColor keptFill = p.FillColor;
    p.DrawWidth = 1;
    p.DrawStyle = PictureCanvas::Solid;
    p.FillStyle = PictureCanvas::FillSolid;
    p.ForeColor = QColor(50, 50, 50);
    p.FillColor = QColor(200, 200, 100);

    const float ga = vertical ? v.gMarkGoalAreaY : v.gMarkGoalAreaX;  // 5.5 m
    const float gw = vertical ? v.gMarkGoalX : v.gMarkGoalY;          // 7.32 m
    // Box by distances from a goal line (end -1 the left or top goal, +1 the
    // other) and from the long axis (negative towards the top or left).
    auto zone = [&](int end, float along1, float along2, float across1, float across2) {
        const float lineAt = end < 0 ? (vertical ? v.gPitchTop : v.gPitchLeft)
                                     : (vertical ? v.gPitchBottom : v.gPitchRight);
        // Distances count from the goal line into the pitch at both ends: 10 gives 30 from a line
        // at 20 (end -1), and 490 from a line at 500 (end 1).
        const float a1 = lineAt - float(end) * along1;
        const float a2 = lineAt - float(end) * along2;
        const float axis = vertical ? v.gPitchCentreX : v.gPitchCentreY;
        if (vertical)
            p.Box(axis + across1, a1, axis + across2, a2);
        else
            p.Box(a1, axis + across1, a2, axis + across2);
    };

    // With gw 20 and ga 15 the boxes run from 8 to 24.5 across and from 1.5 to 18 along, so they
    // are 16.5 square. Side -1 mirrors them over the long axis.
    const float sq1 = 0.4f * gw;
    const float sq2 = sq1 + 1.1f * ga;
    for (float side : {-1.0f, 1.0f}) {
        for (int end : {-1, 1})
            zone(end, 0.1f * ga, 1.2f * ga, side * sq1, side * sq2);
    }
    // With the same numbers at orientation 0, this box runs from 10.5 to 27 along and 7 to each
    // side, leaving a gap of 1 to the squares.
    const float front = (vertical ? 0.6f : 0.7f) * ga;
    for (int end : {-1, 1})
        zone(end, front, front + 1.1f * ga, -0.35f * gw, 0.35f * gw);

    // Centres lie 1.2 gw in from both edges with radius gw, so each circle stays 0.2 gw clear of
    // the lines: 4 pixels for gw 20.
    const float d = 1.2f * gw;
    p.Circle(v.gPitchLeft + d, v.gPitchTop + d, gw);
    p.Circle(v.gPitchRight - d, v.gPitchTop + d, gw);
    p.Circle(v.gPitchLeft + d, v.gPitchBottom - d, gw);
    p.Circle(v.gPitchRight - d, v.gPitchBottom - d, gw);

    p.ForeColor = keptFore;
    p.FillColor = keptFill;
}

void DrawAreaFrame(PictureCanvas& p, float across, float along)
{
    const PitchView& v = gPitchView;
    // Outlines only, whatever fill style an earlier drawing left.
    const short keptFillStyle = p.FillStyle;
    p.FillStyle = PictureCanvas::FillTransparent;
    p.DrawWidth = 2;
    p.Box(v.gPitchLeft, v.gPitchTop, v.gPitchLeft + v.gPitchSpanX, v.gPitchTop + v.gPitchSpanY);
    float w, h;
    // The length runs along screen x at orientation 0 and along y otherwise. At scale 5, 20 across
    // by 30 along gives 150 x 100 pixels, or 100 x 150 when turned.
    if (v.gPitchOrientation == 0) {
        w = v.gPitchScale * along;
        h = v.gPitchScale * across;
    } else {
        w = v.gPitchScale * across;
        h = v.gPitchScale * along;
    }
    const float x = v.gPitchCentreX - w / 2.0f;
    const float y = v.gPitchCentreY - h / 2.0f;
    p.Box(x, y, x + w, y + h);
    p.FillStyle = keptFillStyle;
}

}  // namespace kv
