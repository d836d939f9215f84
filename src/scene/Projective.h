#pragma once
// The two plane projective mappings between a photo under the pitch and the
// pitch picture, solved from four clicked point pairs.
//
// A coefficient set c maps (x, y) to
//   X = (c0 x + c1 y + c2) / (c6 x + c7 y + 1),
//   Y = (c3 x + c4 y + c5) / (c6 x + c7 y + 1).
// Inputs and results are the globals of scene/MotionState.h:
// gPicCalibPoints / gPitchCalibPoints (1..4) in, gPicToPitchCoef /
// gPitchToPicCoef with gPicToPitchSolved / gPitchToPicSolved out.
#include <array>

namespace kv {

// Work matrix of the solver: rows 0..7 the equations, columns 0..7 the
// coefficients and column 8 the right-hand side; row 8 stays 0.
using SolveMatrix = std::array<std::array<double, 9>, 9>;

// Solves both mappings. A direction whose solve fails gets the flag 0 and
// keeps its former coefficients; a successful one gets -1 and the new ones.
// The two solves are independent. A direction is refused when either side
// holds three collinear (or two coincident) points, since no mapping between
// the two quadrilaterals exists then.
void CalcProjectiveCoef();

// Gauss-Jordan elimination with partial pivoting of the n x (n + 1) system in
// rows 0..n-1, columns 0..n (n at most 8). Returns -1 with the solution in
// column n, or 0 when the best pivot of a column is below 0.0001 in magnitude
// (the matrix is then left partly reduced). n <= 0 gives -1 at once.
short GaussJordanSolve(SolveMatrix& a, int n);

}  // namespace kv
