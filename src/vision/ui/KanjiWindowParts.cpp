/*
 * Builds and moves the widgets the kanji windows share. KanjiMojiLabel makes the character labels
 * hidden, KanjiLayRow or KanjiLayGrid places and shows them, and KanjiShowNext fills them from the
 * chosen table. It reads through the shared gMaterialPos, so a table has to be chosen and the
 * position set before characters are shown.
 */
#include "vision/ui/KanjiWindowParts.h"

#include "platform/ui/Controls.h"
#include "vision/KanjiMaterial.h"
#include "vision/KanjiTraining.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace kv::vision {

void KanjiSetBack(QWidget* w, const QColor& c)
{
    // Without this a plain child widget lets its parent show through and the Window colour is not
    // painted.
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
    // Scales by the ratio of side to line height: a 130-pixel line for a side of 109 turns 72
    // points into about 60.4.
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

std::array<QLabel*, 2> KanjiCounters(QWidget* strip, int left)
{
    KanjiStripCaption(strip, QStringLiteral("lblShowing"), QStringLiteral("表示中"), QRect(left, 6, 50, 18));
    KanjiStripCaption(strip, QStringLiteral("lblTotal"), QStringLiteral("文字数"), QRect(left, 30, 50, 18));
    std::array<QLabel*, 2> counts{};
    for (int i = 0; i < 2; ++i) {
        counts[i] = Placed(new QLabel(QStringLiteral(" "), strip), Indexed("lblCnt", i), QRect(left + 52, 4 + 24 * i, 52, 20));
        KanjiSetBack(counts[i], Qt::white);
        counts[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return counts;
}

QLineEdit* KanjiFocusBox(QWidget* strip)
{
    auto* box = Placed(new QLineEdit(strip), QStringLiteral("Text1"), QRect(1008, 46, 5, 8));
    box->setFrame(false);
    KanjiSetBack(box, kKanjiStripBack);
    // A line edit fills its inside with Base, not Window, so that role needs the strip colour as
    // well.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kKanjiStripBack);
    box->setPalette(p);
    return box;
}

void KanjiEmptyLabels(const KanjiLabels& labels, int last)
{
    for (int i = 0; i <= last && i < kMojiLabels; ++i)
        if (labels[i])
            labels[i]->setText(QString());
}

namespace {
// Shows labels 0..shown-1 where place puts them and hides the others.
template <class Place>
void LayLabels(const KanjiLabels& labels, int shown, Place place)
{
    // Goes through the whole array so that labels left over from a larger layout are hidden.
    for (int i = 0; i < kMojiLabels; ++i) {
        QLabel* l = labels[i];
        if (!l)
            continue;
        if (i < shown) {
            l->move(place(i));
            l->setVisible(true);
        } else {
            l->setVisible(false);
        }
    }
}
}  // namespace

void KanjiLayRow(const KanjiLabels& labels, int cols)
{
    LayLabels(labels, cols, [cols](int i) { return KanjiRowPlace(i, cols); });
}

void KanjiLayGrid(const KanjiLabels& labels, int cols, int rows)
{
    // With 4 columns, label 6 falls in row 1, column 2.
    LayLabels(labels, rows * cols, [cols, rows](int i) { return KanjiGridPlace(i / cols, i % cols, cols, rows); });
}

void KanjiShowNext(const KanjiLabels& labels, int count, short step)
{
    for (int i = 0; i < count; ++i) {
        // The position moves even where no label exists; from 0 with step 1 and count 3 it shows
        // characters 1, 2 and 3 and ends at 3.
        gMaterialPos = short(gMaterialPos + step);
        if (i < kMojiLabels && labels[i])
            labels[i]->setText(MaterialCharAt(gMaterialPos));
    }
}

void KanjiSideShift(QLabel* label, int width, short& count)
{
    // Counted up before the choice, so a counter starting at 0 begins at the centre; the fourth
    // call reaches the default branch, which puts the label at the right edge and starts the cycle
    // again.
    ++count;
    switch (count) {
    case 1:
    case 3:
        label->move((width - label->width()) / 2, label->y());
        break;
    case 2:
        label->move(0, label->y());
        break;
    default:
        label->move(width - label->width(), label->y());
        count = 0;
        break;
    }
}

}  // namespace kv::vision
