#include "scene/DigitizeTable.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(DigitizeTable, ClearEmptiesRowsUpToThePitchViewRowAndMarksThemUnmapped)
{
    ResetDigitizeState();
    for (int row = 0; row < kDigitizeRows; ++row) {
        gDigitizeTbl[row].fill(7.5);
        gDigitizePicPath[row] = QStringLiteral("photo%1.jpg").arg(row);
    }
    gDigitizeFilePath = QStringLiteral("x/Digitize.csv");

    DigitizeTableClear();

    for (int row : {0, 50, 100, 101}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(gDigitizeTbl[row][0], -1.0);
        for (int col = 1; col < kDigitizeColumns; ++col)
            EXPECT_EQ(gDigitizeTbl[row][col], 0.0) << col;
        EXPECT_TRUE(gDigitizePicPath[row].isEmpty());
    }
    // Row 102 and the file path are not the table's rows.
    EXPECT_EQ(gDigitizeTbl[102][0], 7.5);
    EXPECT_EQ(gDigitizePicPath[102], QStringLiteral("photo102.jpg"));
    EXPECT_EQ(gDigitizeFilePath, QStringLiteral("x/Digitize.csv"));
    ResetDigitizeState();
}

TEST(DigitizeTable, BlankPathMeansNoPhoto)
{
    ResetDigitizeState();
    gDigitizePicPath[3] = QStringLiteral("   ");
    gDigitizePicPath[4] = QStringLiteral("a.jpg");
    EXPECT_FALSE(DigitizeRowHasPhoto(2));
    EXPECT_FALSE(DigitizeRowHasPhoto(3));
    EXPECT_TRUE(DigitizeRowHasPhoto(4));
    ResetDigitizeState();
}

// A row that points name but that was never stored holds only what the
// motion engine writes into every row; any value of a stored matching, or a
// photo, makes it a stored row.
TEST(DigitizeTable, OnlyAStoredMatchingMakesARowHoldOne)
{
    ResetDigitizeState();
    const int row = 12;
    auto holdsWith = [&](int column, double value) {
        ResetDigitizeState();
        gDigitizeTbl[row][column] = value;
        return DigitizeRowHoldsMatching(row);
    };
    // Column 0 (the governing key point), 28 and 29 (settings carried from
    // it) and 50 (a working value of the recomputation).
    for (int column : {0, 28, 29, 30, 50})
        EXPECT_FALSE(holdsWith(column, 3.0)) << column;
    // Mappings 1..16, placement 17..22, pitch-size step 26, zoom 27, places 31..46.
    for (int column : {1, 9, 16, 17, 21, 22, 26, 27, 31, 46})
        EXPECT_TRUE(holdsWith(column, 0.5)) << column;
    ResetDigitizeState();
    gDigitizePicPath[row] = QStringLiteral("  ");
    EXPECT_FALSE(DigitizeRowHoldsMatching(row));
    gDigitizePicPath[row] = QStringLiteral("match.jpg");
    EXPECT_TRUE(DigitizeRowHoldsMatching(row));
    ResetDigitizeState();
}
