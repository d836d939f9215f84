#pragma once
// State of the tools that work by clicks on the pitch picture: the figure
// tool (the chosen tool itself is gFigureTool in render/RenderState.h) and
// the points of a curve being bent (path start and end are gCurveStartPx and
// gCurveEndPx in scene/MotionState.h).
#include "scene/Geometry.h"

namespace kv {

// Clicks the chosen figure needs, clicks taken so far (0: no figure in
// progress) and the clicked points in pixels (indices 0..5).
inline short gFigurePointsNeeded = 0;
inline short gFigurePointCount = 0;
inline PointXY gFigurePoints[6] = {};
// 1 fills circles, ellipses and boxes ("図形中塗").
inline short gFigureFill = 0;

// The point a curve is bent towards and its control point, in pixels.
inline PointXY gCurveBendPx;
inline PointXY gCurveControlPx;

// Back to the values at program start.
void ResetPitchToolState();

}  // namespace kv
