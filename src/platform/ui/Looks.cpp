#include "platform/ui/Looks.h"

#include <QAbstractButton>
#include <QPalette>

namespace kv {

void DarkBackIndicator(QAbstractButton* button)
{
    if (!button)
        return;
    QPalette p = button->palette();
    const QColor back = button->parentWidget() ? button->parentWidget()->palette().color(QPalette::Window)
                                               : p.color(QPalette::Window);
    // Fill of the indicator, its rim (drawn from the window colour, darkened)
    // and its mark.
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, QColor(235, 235, 235));
    p.setColor(QPalette::Text, Qt::white);
    button->setPalette(p);
}

}  // namespace kv
