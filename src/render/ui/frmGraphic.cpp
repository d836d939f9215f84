/*
 * Builds the icon store while the window is being constructed and, in the same guarded step,
 * resets the working range to run from 0 to gLastPoint.
 */
#include "render/ui/frmGraphic.h"

#include "render/IconStore.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"

namespace kv {

frmGraphic::frmGraphic(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGraphic"));
    setWindowTitle(QStringLiteral("グラフィック用フォーム"));
    Guarded(QStringLiteral("f0410-"), [this] {
        ErrEnter(QStringLiteral("0010-"));
        move(0, 0);
        gStartPoint = 0;
        gEndPoint = gLastPoint;
        ErrStep(QStringLiteral("010"));
        IconStoreMake();
    });
}

}  // namespace kv
