#include "vision/ui/KanjiWindowParts.h"

#include "platform/ui/Controls.h"
#include "vision/KanjiTraining.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace kv::vision {

void KanjiSetBack(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

QLabel* KanjiStripCaption(QWidget* strip, const QString& name, const QString& text, const QRect& place)
{
    auto* l = Placed(new QLabel(text, strip), name, place);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

QFont KanjiFittedFont(int points, int side)
{
    QFont f = KanjiLabelFont(points);
    const int line = QFontMetrics(f).height();
    if (line > side)
        f.setPointSizeF(f.pointSizeF() * side / line);
    return f;
}

QLabel* KanjiMojiLabel(QWidget* picture, int index, const QLabel* model)
{
    auto* l = Named(new QLabel(picture), Indexed("lblMoji", index));
    KanjiSetBack(l, kKanjiLabelBack);
    l->setAlignment(Qt::AlignCenter);
    if (model) {
        l->setGeometry(model->geometry());
        l->setFont(model->font());
    } else {
        l->setFont(KanjiFittedFont(72, 109));
    }
    l->setVisible(false);
    return l;
}

}  // namespace kv::vision
