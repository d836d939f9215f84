#include "board/ui/PositionReadout.h"

#include "board/ui/BoardForm.h"
#include "board/ui/FormBuilders.h"

namespace kv {

QFrame* BuildPositionReadout(QWidget* form, BoardForm* b, const QRect& r, const QRect& tate, const QRect& yoko)
{
    QFrame* panel = controls::Panel(form, QStringLiteral("fraCursor"), r, false);
    b->fraCursor = panel;
    b->lblTate = controls::Label(panel, QStringLiteral("lblTate"), QString(), tate);
    b->lblYoko = controls::Label(panel, QStringLiteral("lblYoko"), QString(), yoko);
    return panel;
}

}  // namespace kv
