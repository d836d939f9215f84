/*
 * Computes places, sizes and intervals for the kanji windows from plain numbers; the one value
 * carried between calls is the last eye place, which the caller keeps.
 */
#include "vision/KanjiTraining.h"

#include "platform/Clock.h"
#include "platform/Text.h"

namespace kv::vision {

short KanjiColsFor(short trainingNo) { return short(trainingNo / 2 + 2); }

short KanjiRowsFor(short trainingNo) { return short(trainingNo / 4 + 2); }

// The 120-pixel pitch spreads the row evenly about x = 510: three labels start at 330, 450 and
// 570.
QPoint KanjiRowPlace(int i, int cols) { return {120 * i - 60 * cols + 510, 250}; }

QPoint KanjiGridSpacing(int cols, int rows)
{
    // Labels outnumber the gaps by one, so a single column or row would divide by zero; 8 columns
    // give 880 / 7, about 126.
    return {RoundToInt(880.0 / (cols - 1)), RoundToInt(480.0 / (rows - 1))};
}

QPoint KanjiGridPlace(int r, int c, int cols, int rows)
{
    const QPoint step = KanjiGridSpacing(cols, rows);
    return {step.x() * c + 10, step.y() * r + 10};
}

QPoint KanjiEyePlaceNext(short& lastX, short& lastY)
{
    int x = 0;
    int y = 0;
    // From every place of the grid some place lies further than 200 pixels,
    // so the drawing ends.
    do {
        x = int(IntPart(Rnd() * 9)) * 100 + 60;
        y = int(IntPart(Rnd() * 5)) * 100 + 30;
    } while ((lastX - x) * (lastX - x) + (lastY - y) * (lastY - y) <= 40000);
    lastX = short(x);
    lastY = short(y);
    return {x, y};
}

QRect KanjiSizeRect(int k, int mojiSize)
{
    // Moving back by half the growth holds the centre: for mojiSize 100, k = 1 gives a side of 200
    // at (410, 230), still centred on (510, 330).
    const double shift = mojiSize * k / 2.0;
    const int side = mojiSize * (k + 1);
    return {RoundToInt(460 - shift), RoundToInt(280 - shift), side, side};
}

QFont KanjiLabelFont(int points)
{
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Sans CJK JP")});
    f.setPointSize(points);
    f.setBold(true);
    return f;
}

int KanjiSokudokuIntervalMs(int entry) { return (entry + 3) * 100; }

int KanjiEasyIntervalMs(const QString& text)
{
    return int(RoundInRange(Val(text), 0, kKanjiEasyIntervalMax));
}

}  // namespace kv::vision
