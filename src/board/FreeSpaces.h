#pragma once
// Free spaces: up to five open regions (slots 0..4) marked at every point of
// a scene, each an ellipse whose centre and full extents are kept in metres
// (SpaceRec: Space_X1 / Space_Y1 the centre along / across the pitch,
// Space_X2 / Space_Y2 the extents, Space_Disp 1 when used). The shown point's
// slots are edited in gCurSpaces and reach the scene through the key-point
// store or the copy to another key point.
//
// This is the window-free part: rectangle from record and back (the exact
// inverse), the five position marks around a shape, the re-forming of a
// shape when one of them is dragged, and the copy into a key point. The rectangle never passes through a photo mapping.
#include "scene/PitchView.h"
#include "scene/SceneRecords.h"

#include <QPointF>
#include <QRectF>

namespace kv {

inline constexpr int kFreeSpaceSlots = 5;  // slots 0..4; 5..10 are never touched

// Pixel rectangle (left, top, width, height) of a space on the given view.
QRectF SpaceRectOf(const PitchView& view, const SpaceRec& space);
// The record's centre and extents from a pixel rectangle (the inverse of
// SpaceRectOf); Space_Disp becomes 1, the other fields are kept.
void SpaceFromRect(const PitchView& view, const QRectF& rect, SpaceRec& space);

// SpaceRectOf of gCurSpaces(slot) on the current pitch view.
QRectF CalcSpaceRect(int slot);
// CalcSpaceRect, except that a rectangle whose left is negative is moved so
// that its top-left corner lies on the pitch centre (size unchanged).
QRectF SpaceRectOnPicture(int slot);

// Centres of the five position marks around a shape: 0 the centre; with
// gMirrorLR = 1 mark 1 the middle of the left edge, 2 the right edge, 3 the
// top edge, 4 the bottom edge; with -1 the pairs swap.
void PosLabelTargets(const QRectF& shape, short mirrorLR, QPointF targets[kFreeSpaceSlots]);

// Re-forms a shape after mark `dragged` (0..4) was moved; marks are the
// marks' rectangles (left, top, size). Mark 0 moves the shape keeping its
// size; marks 1 and 2 set its left and width between them, marks 3 and 4 its
// top and height (the mark further left / up is the start, so the size never
// goes negative); then marks 1 and 2 take mark 0's top and marks 3 and 4 its
// left. Returns the new shape.
QRectF ReshapeByMark(int dragged, const QRectF& shape, QRectF marks[kFreeSpaceSlots]);

// Copies gSpaces(0..4, point) into gCurSpaces(0..4), and back.
void LoadCurrentSpaces(int point);
void StoreCurrentSpaces(int point);
// StoreCurrentSpaces(point), then slots 0..4 interpolated again over every
// point of the scene.
void StoreSpacesRecalc(int point);

// True when "目印消" is to be shown at a point: its key flag is not 1.
bool SpaceClearButtonShown(int point);

}  // namespace kv
