/*
 * Moves, parks and shows tool panels by setting their widget positions. A mouse press stores the
 * grip and arms gFrameDrag, each move shifts the panel while it is armed, and a release disarms
 * it; FrameDragEvent feeds these three from Qt events. Because the armed state is global, one
 * panel at a time can be dragged. OpenPanelAt places a panel and leaves the final position to
 * KeepOverPitch.
 */
#include "board/ui/PanelDrag.h"

#include <QEvent>
#include <QMouseEvent>

#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "scene/SceneState.h"
#include "platform/Text.h"

#include <QVariant>
#include <algorithm>
#include <QWidget>

namespace kv {

void FrameDragStart(QWidget* panel, float x, float y)
{
    gFrameDrag.gripX = x;
    gFrameDrag.gripY = y;
    if (panel)
        panel->raise();
    gFrameDrag.armed = 10;
}

void FrameDragMove(QWidget* panel, float x, float y)
{
    if (gFrameDrag.armed != 10 || !panel)
        return;
    // x is measured from the panel itself, so x minus gripX is how far the mouse has run ahead:
    // panel at 100, grip 20, mouse 25 gives 105. There the mouse is at 20 again, so the grip needs
    // no update.
    const double left = panel->x() - (gFrameDrag.gripX - x);
    const double top = panel->y() - (gFrameDrag.gripY - y);
    panel->move(RoundToInt(left), RoundToInt(top));
}

void FrameDragEnd()
{
    gFrameDrag.armed = 0;
}

void MoveFrameTopLeft(QWidget* panel)
{
    if (panel)
        panel->move(0, 0);
}

void MoveFrameTopRight(QWidget* panel)
{
    if (panel)
        panel->move(gBoardScaleWidth - panel->width(), 0);
}

void KeepOverPitch(QWidget* panel)
{
    if (!panel)
        return;
    const int right = kVisiblePitchWidth;
    const int bottom = gPictureTop + kVisiblePitchHeight;
    // The lower limit is applied last, so it wins: with an area 600 wide, a panel 700 wide gives
    // -100 and ends at 0.
    const int left = std::max(0, std::min(panel->x(), right - panel->width()));
    const int top = std::max(int(gPictureTop), std::min(panel->y(), bottom - panel->height()));
    panel->move(left, top);
}

void ToggleFrame(QWidget* panel, short action)
{
    if (!panel)
        return;
    if (action == 0) {
        panel->raise();
        if (!panel->isHidden()) {
            MoveFrameTopRight(panel);
        } else {
            panel->setVisible(true);
            panel->setProperty("Tag", QStringLiteral("ON"));
        }
    } else if (action == 1) {
        panel->setVisible(false);
        panel->setProperty("Tag", QStringLiteral("OFF"));
    }
}

bool FrameDragEvent(QWidget* panel, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPointF p = static_cast<QMouseEvent*>(event)->position();
        FrameDragStart(panel, float(p.x()), float(p.y()));
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF p = static_cast<QMouseEvent*>(event)->position();
        FrameDragMove(panel, float(p.x()), float(p.y()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        FrameDragEnd();
        return true;
    default:
        return false;
    }
}

void OpenPanelAt(QWidget* panel, QPoint at)
{
    if (!panel)
        return;
    panel->move(at);
    // Reads the position just set, so the move must come first.
    KeepOverPitch(panel);
    panel->raise();
    panel->show();
}

void AreaPanelButton(QWidget* panel, bool rectangleTicked, int index, QPoint at)
{
    switch (index) {
    case 0:
        OpenPanelAt(panel, at);
        return;
    case 1:
        if (panel)
            panel->hide();
        return;
    case 2:
        gSceneDirty = 1;
        SetDisplayFlag(8, rectangleTicked);
        return;
    default:
        return;
    }
}

}  // namespace kv
