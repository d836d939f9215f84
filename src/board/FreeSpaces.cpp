/*
 * Converts spaces between metre records and pixel rectangles, re-forms a rectangle from its marks,
 * and copies one point's slots between gSpaces and gCurSpaces. An edit can pass from
 * LoadCurrentSpaces through SpaceRectOf, ReshapeByMark and SpaceFromRect to one of the stores.
 * Until a store runs, the edited slots exist in gCurSpaces alone.
 */
#include "board/FreeSpaces.h"

#include "scene/Motion.h"
#include "scene/SceneState.h"

#include <cmath>

namespace kv {

// A record holds the centre and full extents, so half the pixel size is taken off to reach the
// corner. With scale 10, gOriginX 400, gMirrorLR -1, Space_X1 5 and Space_X2 8, width is 80 and
// left is 400 - 50 - 40 = 310.
QRectF SpaceRectOf(const PitchView& view, const SpaceRec& space)
{
    const float s = view.gPitchScale;
    const float lr = static_cast<float>(view.gMirrorLR);
    const float ud = static_cast<float>(view.gMirrorUD);
    float left, top, width, height;
    if (view.gPitchOrientation == 0) {
        width = s * space.Space_X2;
        height = s * space.Space_Y2;
        left = view.gOriginX + s * space.Space_X1 * lr - width / 2.0f;
        top = view.gOriginY - s * space.Space_Y1 * lr * ud - height / 2.0f;
    } else {
        width = s * space.Space_Y2;
        height = s * space.Space_X2;
        left = view.gOriginX + s * space.Space_Y1 * lr * ud - width / 2.0f;
        top = s * space.Space_X1 * lr - view.gOriginY - height / 2.0f;
    }
    return QRectF(left, top, width, height);
}

// Multiplying by the mirror signs a second time undoes them, as each is 1 or -1: left 310 and
// width 80 give cx 350, and (350 - 400) / 10 * -1 is 5 again. gPitchScale must not be 0.
void SpaceFromRect(const PitchView& view, const QRectF& rect, SpaceRec& space)
{
    const float s = view.gPitchScale;
    const float lr = static_cast<float>(view.gMirrorLR);
    const float ud = static_cast<float>(view.gMirrorUD);
    const float width = static_cast<float>(rect.width());
    const float height = static_cast<float>(rect.height());
    const float cx = static_cast<float>(rect.left()) + width / 2.0f;
    const float cy = static_cast<float>(rect.top()) + height / 2.0f;
    if (view.gPitchOrientation == 0) {
        space.Space_X1 = (cx - view.gOriginX) / s * lr;
        space.Space_Y1 = (view.gOriginY - cy) / s * lr * ud;
        space.Space_X2 = width / s;
        space.Space_Y2 = height / s;
    } else {
        space.Space_X1 = (cy + view.gOriginY) / s * lr;
        space.Space_Y1 = (cx - view.gOriginX) / s * lr * ud;
        space.Space_X2 = height / s;
        space.Space_Y2 = width / s;
    }
    space.Space_Disp = 1;
}

QRectF CalcSpaceRect(int slot)
{
    return SpaceRectOf(gPitchView, gCurSpaces[slot]);
}

QRectF SpaceRectOnPicture(int slot)
{
    QRectF r = CalcSpaceRect(slot);
    if (r.left() < 0.0)
        r.moveTopLeft(QPointF(gPitchView.gPitchCentreX, gPitchView.gPitchCentreY));
    return r;
}

void PosLabelTargets(const QRectF& shape, short mirrorLR, QPointF targets[kFreeSpaceSlots])
{
    const double l = shape.left();
    const double t = shape.top();
    const double w = shape.width();
    const double h = shape.height();
    const QPointF leftMid(l, t + h / 2.0);
    const QPointF rightMid(l + w, t + h / 2.0);
    const QPointF topMid(l + w / 2.0, t);
    const QPointF bottomMid(l + w / 2.0, t + h);
    targets[0] = QPointF(l + w / 2.0, t + h / 2.0);
    if (mirrorLR == 1) {
        targets[1] = leftMid;
        targets[2] = rightMid;
        targets[3] = topMid;
        targets[4] = bottomMid;
    } else {
        // Any mirrorLR other than 1 takes this branch.
        targets[2] = leftMid;
        targets[1] = rightMid;
        targets[4] = topMid;
        targets[3] = bottomMid;
    }
}

QRectF ReshapeByMark(int dragged, const QRectF& shape, QRectF marks[kFreeSpaceSlots])
{
    QRectF out = shape;
    if (dragged == 0) {
        out.moveLeft(marks[0].left() + (marks[0].width() - shape.width()) / 2.0);
        out.moveTop(marks[0].top() + (marks[0].height() - shape.height()) / 2.0);
    } else if (dragged == 1 || dragged == 2) {
        marks[0].moveLeft((marks[1].left() + marks[2].left()) / 2.0);
        const QRectF& start = marks[1].left() <= marks[2].left() ? marks[1] : marks[2];
        // Mark left edges stand in for mark centres, which holds while both marks are equally
        // wide. Lefts 90 and 150 with mark width 20 give width 60, left 100 and mark 0 at 120, so
        // shape and mark 0 both centre on 130.
        out.setWidth(std::fabs(marks[1].left() - marks[2].left()));
        out.moveLeft(start.left() + start.width() / 2.0);
    } else if (dragged == 3 || dragged == 4) {
        marks[0].moveTop((marks[3].top() + marks[4].top()) / 2.0);
        const QRectF& start = marks[3].top() <= marks[4].top() ? marks[3] : marks[4];
        out.setHeight(std::fabs(marks[3].top() - marks[4].top()));
        out.moveTop(start.top() + start.height() / 2.0);
    }
    // Needs mark 0 in its new place. It also undoes drift across the drag axis: mark 1 pulled
    // upwards returns to mark 0's row.
    marks[1].moveTop(marks[0].top());
    marks[2].moveTop(marks[0].top());
    marks[3].moveLeft(marks[0].left());
    marks[4].moveLeft(marks[0].left());
    return out;
}

void LoadCurrentSpaces(int point)
{
    for (int k = 0; k < kFreeSpaceSlots; ++k)
        gCurSpaces[k] = gSpaces(k, point);
}

void StoreCurrentSpaces(int point)
{
    for (int k = 0; k < kFreeSpaceSlots; ++k)
        gSpaces(k, point) = gCurSpaces[k];
}

void StoreSpacesRecalc(int point)
{
    // InterpolateSpaces receives only a range, so the edited slots must be in gSpaces first.
    StoreCurrentSpaces(point);
    InterpolateSpaces(0, gLastPoint);
}

bool SpaceClearButtonShown(int point)
{
    return gTimePoints[point].dt002 != 1;
}

}  // namespace kv
