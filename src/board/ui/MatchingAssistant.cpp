#include "board/ui/MatchingAssistant.h"

#include "board/ui/BoardForm.h"
#include "board/ui/FormBuilders.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

using controls::Button;
using controls::Label;
using controls::Panel;

QLabel* Bold(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* Boxed(QWidget* parent, const QString& name, const QRect& r)
{
    QLabel* l = Label(parent, name, QString(), r);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

void BuildMatchingAssistant(QWidget* form, BoardForm* b, const QRect& r)
{
    QFrame* panel = Panel(form, QStringLiteral("fraGazoFile"), r);
    b->fraGazoFile = panel;
    const bool bar = r.width() > 2 * r.height();
    const int w = r.width();

    // The progress block: the heading, the numbers of the four places, and a
    // box per pair under its number, for the photo and for the pitch.
    const int blockLeft = bar ? w - 380 : 4;
    const int blockTop = bar ? 2 : 0;
    Bold(Label(panel, QStringLiteral("lblGazoFileHead"), QStringLiteral("画像とピッチの対応作業の補助画面"),
                               {bar ? blockLeft : 4, 2, 270, 18}));
    // The procedure, each of its lines whole.
    auto* steps = Label(panel, QStringLiteral("txtTaiou"), QString(), {});
    steps->setWordWrap(true);
    steps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    steps->setTextFormat(Qt::PlainText);
    {
        QFont f = steps->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        steps->setFont(f);
    }
    b->txtTaiou = steps;

    // In a box each line of the procedure takes up to two rows.
    const int stepsHeight = 10 * steps->fontMetrics().lineSpacing() + 4;
    const int statusTop = bar ? blockTop + 18 : 22 + stepsHeight + 4;
    Label(panel, QStringLiteral("Label14"), QStringLiteral("画像とピッチの位置対応状況"), {blockLeft, statusTop, 240, 18});
    const QString places = QStringLiteral("対応箇所　① 　② 　③ 　④");
    QLabel* header = Label(panel, QStringLiteral("Label33"), places, {blockLeft, statusTop + 18, 240, 18});
    b->lblGazo.Load(0, Label(panel, QStringLiteral("lblGazo_0"), QStringLiteral("画像"), {blockLeft, statusTop + 38, 60, 20}));
    b->lblPitch.Load(0, Label(panel, QStringLiteral("lblPitch_0"), QStringLiteral("ピッチ"), {blockLeft, statusTop + 60, 60, 20}));
    for (int k = 1; k <= 4; ++k) {
        const int at = places.indexOf(QChar(0x2460 + k - 1));
        const QFontMetrics fm = header->fontMetrics();
        const int centre = blockLeft + fm.horizontalAdvance(places.left(at)) + fm.horizontalAdvance(places.mid(at, 1)) / 2;
        b->lblGazo.Load(k, Boxed(panel, QStringLiteral("lblGazo_%1").arg(k), {centre - 13, statusTop + 38, 26, 20}));
        b->lblPitch.Load(k, Boxed(panel, QStringLiteral("lblPitch_%1").arg(k), {centre - 13, statusTop + 60, 26, 20}));
    }
    // The buttons beside the progress.
    const int buttonLeft = bar ? w - 110 : 256;
    b->btnGazo.Load(4, Button(panel, QStringLiteral("btnGazo_4"), QStringLiteral("やり直し"), {buttonLeft, statusTop + 4, 104, 28}));
    b->btnGazo.Load(5, Button(panel, QStringLiteral("btnGazo_5"), QStringLiteral("中止"), {buttonLeft, statusTop + 40, 104, 28}));

    // The next click.
    b->Label36 = Bold(Label(panel, QStringLiteral("Label36"), QStringLiteral("対応作業"), {}));
    b->lblSagyo = Bold(Label(panel, QStringLiteral("lblSagyo"), QString(), {}));
    b->lblSagyo->setWordWrap(true);
    b->lblSagyo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bar) {
        // Procedure on the left, under it the next click.
        steps->setGeometry(4, 2, blockLeft - 12, r.height() - 26);
        b->Label36->setGeometry(4, r.height() - 22, 64, 18);
        b->lblSagyo->setGeometry(70, r.height() - 22, blockLeft - 78, 20);
    } else {
        steps->setGeometry(4, 22, w - 8, stepsHeight);
        const int taskTop = statusTop + 86;
        b->Label36->setGeometry(4, taskTop, 64, 18);
        b->lblSagyo->setGeometry(70, taskTop, w - 74, 40);
        panel->resize(w, taskTop + 44);
    }
}

}  // namespace kv
