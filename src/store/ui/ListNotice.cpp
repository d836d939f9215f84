#include "store/ui/ListNotice.h"

#include "app/ErrorReport.h"
#include "store/SceneList.h"

#include <QMetaObject>
#include <QWidget>

namespace kv {

void TellOwnScenesNotListedOver(QWidget* list)
{
    if (!list)
        return;
    // Dropped with the list; a hidden list tells when it is shown again.
    QMetaObject::invokeMethod(
        list,
        [list] {
            if (list->isVisible())
                Guarded(QStringLiteral("b0230-"), [] { TellOwnScenesNotListed(); });
        },
        Qt::QueuedConnection);
}

}  // namespace kv
