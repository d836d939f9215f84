// The rules the kanji training windows share: characters per row and rows
// by table, label places, the eye-movement places, the sizes of the kanji
// learning and the intervals of both windows.
#include "platform/Clock.h"
#include "vision/KanjiTraining.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::vision;

// Pins the numbers that the training windows' shared helper functions return for given inputs,
// without opening a window. Most calls stand alone; the eye-movement helper instead carries its
// last place in two variables of the caller, which it reads and then overwrites.
TEST(KanjiTraining, ColumnsAndRowsByTable)
{
    // Table numbers start at 1 here, hence the n - 1. The values match n / 2 + 2 columns and n / 4
    // + 2 rows in whole-number division: table 13 gives 8 and 5.
    const short cols[13] = {2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
    const short rows[13] = {2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5};
    for (short n = 1; n <= 13; ++n) {
        EXPECT_EQ(KanjiColsFor(n), cols[n - 1]) << n;
        EXPECT_EQ(KanjiRowsFor(n), rows[n - 1]) << n;
    }
}

TEST(KanjiTraining, RowAndGridPlaces)
{
    // Labels stand 120 pixels apart, and the row starts 60 further left for each added column: 390
    // for two, 30 for eight, so the eighth is at 30 + 7 * 120 = 870.
    EXPECT_EQ(KanjiRowPlace(0, 2), QPoint(390, 250));
    EXPECT_EQ(KanjiRowPlace(1, 2), QPoint(510, 250));
    EXPECT_EQ(KanjiRowPlace(7, 8), QPoint(870, 250));
    // The spacing shares 880 by 480 among the gaps: 880 / 7 rounds to 126 and 480 / 4 is 120. Row
    // 4, column 7 is then at 10 + 882 and 10 + 480.
    EXPECT_EQ(KanjiGridSpacing(8, 5), QPoint(126, 120));
    EXPECT_EQ(KanjiGridSpacing(2, 2), QPoint(880, 480));
    EXPECT_EQ(KanjiGridSpacing(4, 3), QPoint(293, 240));
    EXPECT_EQ(KanjiGridPlace(0, 0, 8, 5), QPoint(10, 10));
    EXPECT_EQ(KanjiGridPlace(4, 7, 8, 5), QPoint(892, 490));
}

TEST(KanjiTraining, EyeMovementPlacesLieOnTheGridAndFarFromTheLastOne)
{
    SeedRandom(7);
    short lastX = 0;
    short lastY = 0;
    // A separate copy of the last place, needed because the call has already overwritten lastX and
    // lastY when the distance is measured.
    int prevX = 0;
    int prevY = 0;
    for (int i = 0; i < 2000; ++i) {
        const QPoint p = KanjiEyePlaceNext(lastX, lastY);
        EXPECT_EQ((p.x() - 60) % 100, 0);
        EXPECT_EQ((p.y() - 30) % 100, 0);
        EXPECT_GE(p.x(), 60);
        EXPECT_LE(p.x(), 860);
        EXPECT_GE(p.y(), 30);
        EXPECT_LE(p.y(), 430);
        // Strictly more than 200 pixels: a move of two grid steps along one axis gives exactly
        // 40000 and is refused, while two across and one down gives 50000.
        EXPECT_GT((p.x() - prevX) * (p.x() - prevX) + (p.y() - prevY) * (p.y() - prevY), 40000);
        EXPECT_EQ(lastX, p.x());
        EXPECT_EQ(lastY, p.y());
        prevX = p.x();
        prevY = p.y();
    }
}

TEST(KanjiTraining, LearningSizesKeepTheirCentre)
{
    EXPECT_EQ(KanjiSizeRect(0, 109), QRect(460, 280, 109, 109));
    // Index 2 is three times the base size, so the corner moves back by one whole base: 460 - 109
    // = 351.
    EXPECT_EQ(KanjiSizeRect(2, 109), QRect(351, 171, 327, 327));
    const QRect largest = KanjiSizeRect(3, 109);
    EXPECT_EQ(largest.size(), QSize(436, 436));
    // (296.5, 116.5) on whole pixels, halves to even.
    EXPECT_EQ(largest.topLeft(), QPoint(296, 116));
    EXPECT_EQ(KanjiSizePoints(3), 288);
}

TEST(KanjiTraining, SpeedReadingIntervals)
{
    // The interval is the labelled time plus 200 ms.
    EXPECT_EQ(KanjiSokudokuIntervalMs(0), 300);   // "0.1秒"
    EXPECT_EQ(KanjiSokudokuIntervalMs(4), 700);   // "0.5秒", the default
    EXPECT_EQ(KanjiSokudokuIntervalMs(14), 1700); // "1.5秒"
}

TEST(KanjiTraining, EasyIntervalIsRoundedHalfToEvenAndHeldInRange)
{
    // A leading number is enough, so " 12.5abc" reads as 12.5 and rounds to the even 12. Text
    // without a number and negative values give 0, and large ones stop at 32767.
    const struct { const char* text; int ms; } cases[] = {
        {"500", 500}, {"250.5", 250}, {"251.5", 252}, {"249.5", 250}, {" 12.5abc", 12},
        {"", 0}, {"abc", 0}, {"0", 0}, {"0.4", 0}, {"-5", 0}, {"-0.5", 0},
        {"32767", 32767}, {"99999", 32767}, {"1e9", 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KanjiEasyIntervalMs(QString::fromUtf8(c.text)), c.ms) << c.text;
}
