/*
 * Checks how one row of the global digitise table is turned back into live state, and how a
 * scene's digitise file is named and deleted. A test writes numbers straight into gDigitizeTbl,
 * calls DigitizeRowLoad, then reads the result from the mapping, calibration, placement and
 * pitch-view globals. The delete test goes by way of the scene ID, the derived path and a scripted
 * yes/no answer, and watches both the file on disk and the table in memory. Since that state is
 * global, the fixture resets it around each test.
 */
#include "digitiser/DigitizeRows.h"

#include "digitiser/DigitizeTable.h"
#include "render/PhotoState.h"
#include "render/PitchView.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "shell/AppState.h"
#include "shell/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class DigitizeRowsTest : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll()
    {
        ResetDigitizeState();
        ResetPhotoState();
        ResetPitchView();
        ResetMotionState();
        ResetNavState();
        ResetSceneState();
    }

    // ASSERT_TRUE returns from this helper alone, so a failed open marks the test as failed but
    // does not stop the caller.
    static void Touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("\"10\"\r\n");
    }
};

}  // namespace

TEST_F(DigitizeRowsTest, RowLoadRestoresMappingPlacementAndStoredPitch)
{
    auto& r = gDigitizeTbl[7];
    // Columns 1 to 8 fill the photo-to-pitch mapping and 9 to 16 the reverse one, so column 9 (9 *
    // 0.5 = 4.5) must arrive as gPitchToPicCoef[0].
    for (int i = 1; i <= 16; ++i)
        r[i] = i * 0.5;
    const double placement[] = {12.5, 13.5, 700.4, 389.6, 1600, 900};   // columns 17..22
    for (int i = 0; i < 6; ++i)
        r[17 + i] = placement[i];
    r[26] = 3;
    r[27] = 1.5;
    // Each cell holds its own column number, which exposes the layout: four columns per pair,
    // photo x, y, then pitch x, y. Pair 4 starts at 31 + 3 * 4 = 43, so its pitch point is (45,
    // 46).
    for (int c = 31; c <= 46; ++c)
        r[c] = c;

    // No stored pitch (row 101 empty): the pitch view stays.
    gPitchView.gPitchScale = 7.5f;
    DigitizeRowLoad(7);
    EXPECT_EQ(gPicToPitchCoef[0], 0.5);
    EXPECT_EQ(gPicToPitchCoef[7], 4.0);
    EXPECT_EQ(gPitchToPicCoef[0], 4.5);
    EXPECT_EQ(gPitchToPicCoef[7], 8.0);
    EXPECT_EQ(gPicCalibPoints[1], (PointXY{31, 32}));
    EXPECT_EQ(gPitchCalibPoints[1], (PointXY{33, 34}));
    EXPECT_EQ(gPitchCalibPoints[4], (PointXY{45, 46}));
    EXPECT_EQ(gPicPlacement.destX, 12);       // halves to even
    EXPECT_EQ(gPicPlacement.destY, 14);
    // Rounded to nearest, not cut off: 700.4 gives 700 and 389.6 gives 390.
    EXPECT_EQ(gPicPlacement.destWidth, 700);
    EXPECT_EQ(gPicPlacement.destHeight, 390);
    EXPECT_EQ(gPicPlacement.srcWidth, 1600);
    EXPECT_EQ(gPicPlacement.srcHeight, 900);
    EXPECT_EQ(gPitchView.gPitchSizeStep, 3);
    EXPECT_FLOAT_EQ(gPicPlacement.zoom, 1.5f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 7.5f);
    EXPECT_FLOAT_EQ(gPitchLength, 105.0f);

    // A stored pitch of more than 1 m each way comes back with the row.
    auto& v = gDigitizeTbl[kDigitizePitchViewRow];
    // The pitch size and view come from this one shared row, not from row 7, though row 7 is the
    // row being loaded.
    v[23] = 40;
    v[24] = 20;
    v[25] = 2;
    v[28] = 20;
    v[29] = 505;
    v[30] = 280;
    DigitizeRowLoad(7);
    EXPECT_FLOAT_EQ(gPitchLength, 40.0f);
    EXPECT_FLOAT_EQ(gPitchWidth, 20.0f);
    EXPECT_FLOAT_EQ(gPitchRatio, 2.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 20.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchCentreX, 505.0f);
}

TEST_F(DigitizeRowsTest, PlacementBeyondASixteenBitFieldIsRefused)
{
    // Column 19 is the drawn width; 40000 is above 32767, the largest signed 16-bit value.
    gDigitizeTbl[3][19] = 40000;
    EXPECT_THROW(DigitizeRowLoad(3), AppError);
}

TEST_F(DigitizeRowsTest, DigitiseFilePathStaysInTheDigitiseFolder)
{
    test::TempRoots roots;
    const QString folder = QDir::cleanPath(gDigitizeFolder);
    // Trailing blanks of the ID are dropped before the suffix is added.
    EXPECT_EQ(DigitizeFilePathOf(QStringLiteral("GmScAB1  ")), folder + QStringLiteral("/GmScAB1Digitize.csv"));
    for (const char* bad : {"", "   ", "../GmSc1", "a/b", "a\\b", "..", "."})
        EXPECT_TRUE(DigitizeFilePathOf(QString::fromUtf8(bad)).isEmpty()) << bad;
}

TEST_F(DigitizeRowsTest, DeleteAsksAndRemovesOnlyTheScenesOwnFile)
{
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    gSceneHeader.Scene_ID = QStringLiteral("GmScX1");
    const QString own = DigitizeFilePathOf(gSceneHeader.Scene_ID);
    const QString other = gDigitizeFolder + QStringLiteral("GmScY2Digitize.csv");
    auto fillTable = [] {
        gDigitizeTbl[5][0] = 5;
        gDigitizeTbl[5][3] = 1.25;
        gDigitizePicPath[5] = QStringLiteral("p.jpg");
    };

    // "No": nothing happens.
    Touch(own);
    fillTable();
    dialogs.messageAnswers = {MsgResult::No};
    EXPECT_FALSE(DigitizeFileDelete(own));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_EQ(gDigitizePicPath[5], QStringLiteral("p.jpg"));
    // Must hold before messages[0] is read.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("デジタイズデータのファイルを削除しますか？"));

    // Another scene's file is not this scene's to delete.
    Touch(other);
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_FALSE(DigitizeFileDelete(other));
    EXPECT_TRUE(QFile::exists(other));
    // The refusal leaves the table in memory alone as well as the file.
    EXPECT_EQ(gDigitizeTbl[5][0], 5.0);

    // "Yes" on the scene's own file, read-only too: gone, table cleared.
    QFile::setPermissions(own, QFileDevice::ReadOwner);
    dialogs.messageAnswers = {MsgResult::Yes};
    // The trailing blanks must not stop the path from matching the scene's own file.
    EXPECT_TRUE(DigitizeFileDelete(own + QStringLiteral("  ")));
    EXPECT_FALSE(QFile::exists(own));
    // A cleared row has -1 in column 0 and 0 in column 3.
    EXPECT_EQ(gDigitizeTbl[5][0], -1.0);
    EXPECT_EQ(gDigitizeTbl[5][3], 0.0);
    EXPECT_TRUE(gDigitizePicPath[5].isEmpty());

    // A file already gone counts as deleted.
    fillTable();
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(DigitizeFileDelete(own));
    EXPECT_EQ(gDigitizeTbl[5][0], -1.0);
}
