#pragma once
// State of the motion engine: the next section start, the curve
// editing of the boards, the photo correspondence and its solved mappings,
// and the board the engine reports to.
#include "scene/Geometry.h"

#include <array>

namespace kv {

class MotionBoard;

// Section of the current point (CalcSceneTiming): gSectionStart and
// gSectionEnd (the last key point of the section) live with the scene
// (scene/SceneState.h); this is the second value of the section end, the
// next section start (0 when none).
inline short gSectionNextStart = 0;

// Curve editing.
inline short gCurveEditMode = 0;     // 1 while the curve panel's box is ticked
inline short gCurvePickPending = 0;  // 1 from a trajectory request until the completing pitch click
inline PointXY gCurveStartPx;        // selected piece at its governing key point, in pixels
inline PointXY gCurveEndPx;          // the same at the next key point

// Photo correspondence (entries 1..4) and the two solved mappings.
inline std::array<PointXY, 5> gPicCalibPoints{};
inline std::array<PointXY, 5> gPitchCalibPoints{};
inline std::array<double, 9> gPicToPitchCoef{};
inline std::array<double, 9> gPitchToPicCoef{};
inline short gPicToPitchSolved = 0;  // -1 solved, 0 failed
inline short gPitchToPicSolved = 0;

// The current board as the engine sees it; set by a board when it becomes the
// current one and cleared when it unloads. Not owned.
inline MotionBoard* gMotionBoard = nullptr;

// The correspondence pairs and both mappings back to none: they belong to
// the scene whose photo was matched.
void ClearPhotoCalibration();

// Back to the values at program start.
void ResetMotionState();

}  // namespace kv
