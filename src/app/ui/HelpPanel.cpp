#include "app/ui/HelpPanel.h"

#include "app/HelpText.h"

#include <QComboBox>
#include <QWidget>

namespace kv {

bool HelpItemListSet(QComboBox* combo, const QString& windowKey)
{
    QStringList items;
    const bool ok = HelpItemListSet(items, windowKey);
    combo->clear();
    combo->addItems(items);
    return ok;
}

void HelpFrameToggle(QWidget* panel, int index)
{
    if (index != 0 || !panel->isHidden()) {
        panel->hide();
        return;
    }
    panel->raise();
    panel->show();
}

}  // namespace kv
