#include "app/ui/HelpPanel.h"

#include "app/HelpText.h"
#include "platform/Text.h"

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

void HelpFrameResize(QWidget* panel, QWidget* text, int index, bool keepInside)
{
    const double grow = index == 0 ? 1.25 : 0.8;
    const double textGrow = index == 0 ? 1.25 * 1.03 : 0.8 * 0.97;
    const int frameHeight = RoundToInt(panel->height() * grow);
    const int textHeight = RoundToInt(text->height() * textGrow);
    const int windowHeight = keepInside ? panel->parentWidget()->height() : 0;
    if (keepInside && (frameHeight > windowHeight || frameHeight < 80 || text->y() + textHeight > frameHeight))
        return;
    panel->resize(panel->width(), frameHeight);
    text->resize(text->width(), textHeight);
    if (keepInside && panel->y() + frameHeight > windowHeight)
        panel->move(panel->x(), windowHeight - frameHeight);
}

}  // namespace kv
