#include "platform/ui/Looks.h"

#include <QAbstractButton>
#include <QPalette>
#include <QWidget>

namespace kv {

void SetBack(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void SetFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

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
