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
