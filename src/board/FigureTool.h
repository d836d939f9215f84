#pragma once
// The figure tool: circles, straight lines, ellipses, triangles,
// quadrilaterals, rectangles and curves sketched on the pitch picture with a
// few clicks. Figures go straight into the picture's drawing; they are not
// kept with the scene and vanish with the next clearing redraw.
//
// Tools (the optZukei index): 0 circle, 1 straight line, 2 ellipse,
// 3 triangle, 4 quadrilateral, 5 rectangle, 6 curve.
#include <QColor>

namespace kv {

class PictureCanvas;

inline constexpr short kFigureCurve = 6;

// Clicks a tool needs: 3 for the triangle and the curve, 4 for the
// quadrilateral, 2 for the others.
short FigurePointsNeeded(short tool);

// A tool is chosen: gFigureTool, no clicks yet, the clicks it needs.
void ChooseFigureTool(short tool);
// No tool chosen (-1); a figure in progress is forgotten.
void ClearFigureTool();

// What the rubber-band line does after a click.
struct FigureClickResult {
    enum class Band { Leave, Hide, StartAt };
    Band band = Band::Leave;   // StartAt: both ends at the click, shown
    bool finished = false;     // the figure is drawn and the tool is cleared
};

// One click of the figure in progress at (x, y) in pixels of the picture.
// Draws when the figure is complete (black, in the thin line width, filled
// with the fill colour when gFigureFill is 1 and the figure is a circle, an
// ellipse or a box; the curve in the picture's foreground colour).
FigureClickResult AddFigurePoint(PictureCanvas& picture, float x, float y,
                                 const QColor& fillColor = QColor(240, 240, 240));

// True while the rubber band follows the mouse: tools 0 to 5, and the curve
// with exactly one point clicked.
bool FigureBandFollowsMouse();

// Ellipse inscribed in the axis-parallel rectangle with the two points as
// opposite corners, by the radius-and-aspect rule: the radius lies along
// the longer axis; a zero width counts as one pixel squared.
struct EllipseShape {
    float cx = 0, cy = 0;
    float radius = 0;
    float aspect = 0;   // height / width
    float rx = 0, ry = 0;
};
EllipseShape FigureEllipse(float x0, float y0, float x1, float y1);

}  // namespace kv
