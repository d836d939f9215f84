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

// A correspondence handle being dragged: 10 while one is gripped, its pair
// index 0..3 and side (1 pitch handle lblLine1, 2 photo handle lblLine2),
// and the grip point within the handle.
inline short gHandleDrag = 0;
inline short gHandleIndex = 0;
inline short gHandleSide = 0;
inline PointXY gHandleGrip;

// Back to the values at program start.
void ResetPitchToolState();

}  // namespace kv
