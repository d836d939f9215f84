/*
 * Checks how one row of the digitise table carries the photo state. Saving copies the mapping
 * coefficients, placement and calibration points from globals into the row, and loading copies
 * them back, while the pitch size and view live in one shared row, kDigitizePitchViewRow. Further
 * tests take saved and cleared rows through the CSV file, and check how the file's path is built
 * and how the file is deleted. All of this works on program-wide globals, so the fixture resets
 * them before and after each test.
 */
#include "board/DigitizeRows.h"

#include "board/BoardState.h"
#include "scene/DigitizeTable.h"
#include "render/PhotoState.h"
#include "scene/PitchView.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/DigitizeFile.h"
#include "support/LinkRacer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

using namespace kv;

namespace {

class DigitizeRowsTest : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll()
    {
        kv::test::ResetProgramState();
    }

    // ASSERT_TRUE returns from this helper only: a failed open is recorded and skips the write,
    // but the calling test runs on. QFile's destructor closes the file.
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
    // Columns 1 to 8 feed gPicToPitchCoef and 9 to 16 feed gPitchToPicCoef. Half the column number
    // shows where a coefficient came from: the last one of the second array must be 16 * 0.5 =
    // 8.0.
    for (int i = 1; i <= 16; ++i)
        r[i] = i * 0.5;
    const double placement[] = {12.5, 13.5, 700.4, 389.6, 1600, 900};   // columns 17..22
    for (int i = 0; i < 6; ++i)
        r[17 + i] = placement[i];
    r[26] = 3;
    r[27] = 1.5;
    // Each calibration pair takes four columns: picture x and y, then pitch x and y. Pairs count
    // from 1, so pair 4 starts at column 43 and its pitch point is 45, 46.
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
    // 12.5 becomes 12 but 13.5 becomes 14. Rounding halves up would give 13 and 14, cutting off 12
    // and 13, so the two values together tell the three apart.
    EXPECT_EQ(gPicPlacement.destX, 12);       // halves to even
    EXPECT_EQ(gPicPlacement.destY, 14);
    EXPECT_EQ(gPicPlacement.destWidth, 700);
    EXPECT_EQ(gPicPlacement.destHeight, 390);
    EXPECT_EQ(gPicPlacement.srcWidth, 1600);
    EXPECT_EQ(gPicPlacement.srcHeight, 900);
    // The size step comes from column 26 of the row itself, so it is restored even while the pitch
    // row is empty and the scale stays at 7.5.
    EXPECT_EQ(gPitchView.gPitchSizeStep, 3);
    EXPECT_FLOAT_EQ(gPicPlacement.zoom, 1.5f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 7.5f);
    EXPECT_FLOAT_EQ(gPitchLength, 105.0f);

    // A stored pitch of more than 1 m each way comes back with the row.
    auto& v = gDigitizeTbl[kDigitizePitchViewRow];
    // In the pitch row, columns 23 to 25 hold length, width and ratio, and 28 to 30 the scale and
    // the centre.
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

TEST_F(DigitizeRowsTest, RowSaveStoresThePhotoStateThatRowLoadGivesBack)
{
    DigitizeTableClear();
    for (int i = 0; i < 8; ++i) {
        // These values have no exact float form, so a coefficient narrowed to float on its way
        // through the table would fail the exact comparisons below.
        gPicToPitchCoef[i] = 0.1 * (i + 1) + 1e-12;
        gPitchToPicCoef[i] = -3.0 * (i + 1);
    }
    gPicPlacement.destX = 12;
    // A negative position is a valid placement and has to keep its sign through the round trip.
    gPicPlacement.destY = -7;
    gPicPlacement.destWidth = 700;
    gPicPlacement.destHeight = 390;
    gPicPlacement.srcWidth = 1600;
    gPicPlacement.srcHeight = 900;
    gPicPlacement.zoom = 1.5f;
    gPitchView.gPitchSizeStep = 4;
    for (int k = 1; k <= 4; ++k) {
        gPicCalibPoints[k] = PointXY{10.5f * k, 20.25f * k};
        gPitchCalibPoints[k] = PointXY{-1.0f * k, 300.0f + k};
    }
    gPitchLength = 40;
    gPitchWidth = 20;
    gPitchRatio = 2;
    gPitchView.gPitchScale = 12.5f;
    gPitchView.gPitchCentreX = 505;
    gPitchView.gPitchCentreY = 280;
    gPicPath = QStringLiteral("  /photos/前半.jpg ");
    // Columns that belong to the motion engine or are unused are kept.
    auto& r = gDigitizeTbl[5];
    // Each kept column gets 100 plus its own number, so a write that lands one column off shows as
    // well. Columns 23 to 25 and 28 to 30 are the ones the pitch row uses, so this also proves
    // that the pitch values do not go into row 5.
    for (int c : {0, 23, 24, 25, 28, 29, 30, 47, 48, 49, 50})
        r[c] = 100 + c;

    DigitizeRowSave(5);
    EXPECT_EQ(r[1], gPicToPitchCoef[0]);
    EXPECT_EQ(r[16], -24.0);
    const double placement[] = {12, -7, 700, 390, 1600, 900};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r[17 + i], placement[i]) << i;
    EXPECT_EQ(r[26], 4.0);
    EXPECT_EQ(r[27], 1.5);
    // Pair k starts at column 31 + 4 * (k - 1): column 34 is the pitch y of pair 1 (300 + 1) and
    // column 46 that of pair 4 (300 + 4).
    EXPECT_EQ(r[31], 10.5);
    EXPECT_EQ(r[34], 301.0);
    EXPECT_EQ(r[46], 304.0);
    for (int c : {0, 23, 24, 25, 28, 29, 30, 47, 48, 49, 50})
        EXPECT_EQ(r[c], 100 + c) << c;
    const auto& v = gDigitizeTbl[kDigitizePitchViewRow];
    // The two zeros are columns 26 and 27: size step and zoom belong to the saved row, not to the
    // pitch row.
    const double view[] = {40, 20, 2, 0, 0, 12.5, 505, 280};   // columns 23..30
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[23 + i], view[i]) << 23 + i;
    EXPECT_EQ(gDigitizePicPath[5], gPicPath);   // as it stands, not trimmed

    // Another state, then the row: the stored state again.
    const auto coef = gPicToPitchCoef;
    const auto pairs = gPitchCalibPoints;
    const PicPlacement placed = gPicPlacement;
    // The state is overwritten with different values first, so a match after the load can only
    // come from the row.
    gPicToPitchCoef.fill(0);
    gPitchCalibPoints.fill(PointXY{});
    gPicPlacement = PicPlacement{};
    gPitchView.gPitchSizeStep = 1;
    gPitchLength = 105;
    gPitchView.gPitchScale = 3;
    DigitizeRowLoad(5);
    EXPECT_EQ(gPicToPitchCoef, coef);
    EXPECT_EQ(gPitchCalibPoints, pairs);
    EXPECT_EQ(gPicPlacement.destY, placed.destY);
    EXPECT_EQ(gPicPlacement.srcHeight, placed.srcHeight);
    EXPECT_EQ(gPicPlacement.zoom, placed.zoom);
    EXPECT_EQ(gPitchView.gPitchSizeStep, 4);
    EXPECT_EQ(gPitchLength, 40.0f);
    EXPECT_EQ(gPitchView.gPitchScale, 12.5f);

    EXPECT_THROW(DigitizeRowSave(103), AppError);
    EXPECT_THROW(DigitizeRowClear(-1), AppError);
}

TEST_F(DigitizeRowsTest, ACancelledKeyPointDoesNotComeBackFromTheFile)
{
    test::TempRoots roots;
    const QString file = gDigitizeFolder + QStringLiteral("GmScC1Digitize.csv");
    DigitizeTableClear();
    gPicPath = QStringLiteral("/photos/a.jpg");
    gPicToPitchCoef[0] = 2;
    // dt002 = 1 marks a key point. Both rows are saved from the same photo state, so points 7 and
    // 9 differ only in the cancelling that follows.
    for (short p : {7, 9}) {
        gTimePoints[p].dt002 = 1;
        DigitizeRowSave(p);
    }

    // Cancelled: the row holds nothing any more (column 0 too), so the file
    // carries no record that would make point 9 a key point again.
    gTimePoints[9].dt002 = 0;
    DigitizeRowClear(9);
    EXPECT_EQ(gDigitizeTbl[9], DigitizeRow{});
    EXPECT_TRUE(gDigitizePicPath[9].isEmpty());
    ASSERT_EQ(WritePitchImageFile(file, 0), 1);
    // The table and the mark of point 7 are wiped before reading, so whatever is found afterwards
    // came from the file.
    DigitizeTableClear();
    gTimePoints[7].dt002 = 0;
    ASSERT_EQ(ReadPitchImageFile(file), 1);
    EXPECT_EQ(gTimePoints[7].dt002, 1);
    EXPECT_EQ(gDigitizePicPath[7], QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(gDigitizeTbl[7][1], 2.0);
    EXPECT_EQ(gTimePoints[9].dt002, 0);
    EXPECT_TRUE(gDigitizePicPath[9].isEmpty());
    // -1 is what DigitizeTableClear puts in column 0. Finding it here means the file held no
    // record for point 9, since a written record would have replaced it.
    EXPECT_EQ(gDigitizeTbl[9][0], -1.0);
}

TEST_F(DigitizeRowsTest, PlacementBeyondASixteenBitFieldIsRefused)
{
    // Column 19 is the destination width. 40000 is above 32767, the largest signed 16-bit value,
    // and must raise an error instead of wrapping to -25536.
    gDigitizeTbl[3][19] = 40000;
    EXPECT_THROW(DigitizeRowLoad(3), AppError);
}

TEST_F(DigitizeRowsTest, DigitiseFilePathStaysInTheDigitiseFolder)
{
    test::TempRoots roots;
    // gDigitizeFolder ends in a separator, as file names are appended to it directly; cleanPath
    // drops it, so the expected path has a single slash.
    const QString folder = QDir::cleanPath(gDigitizeFolder);
    EXPECT_EQ(DigitizeFilePathOf(QStringLiteral("GmScAB1  ")), folder + QStringLiteral("/GmScAB1Digitize.csv"));
    // Blank IDs, IDs with either kind of slash and the dot names give an empty path. Joined to the
    // folder, "../GmSc1" would lead out of it.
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
    gDigitizeFilePath = own;
    dialogs.messageAnswers = {MsgResult::No};
    EXPECT_FALSE(DigitizeFileDelete(own));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_EQ(gDigitizeFilePath, own);
    EXPECT_EQ(gDigitizePicPath[5], QStringLiteral("p.jpg"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("デジタイズデータのファイルを削除しますか？"));

    // Another scene's file is not this scene's to delete.
    Touch(other);
    dialogs.messageAnswers = {MsgResult::Yes};
    // The scripted answer is Yes, so the refusal comes from the path not being the scene's own and
    // not from the user.
    EXPECT_FALSE(DigitizeFileDelete(other));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(gDigitizeFilePath, own);
    EXPECT_EQ(gDigitizeTbl[5][0], 5.0);

    // "Yes" on the scene's own file, read-only too: gone, table cleared.
    QFile::setPermissions(own, QFileDevice::ReadOwner);
    dialogs.messageAnswers = {MsgResult::Yes};
    // The blanks added to the path must not stop it from matching the scene's own file.
    EXPECT_TRUE(DigitizeFileDelete(own + QStringLiteral("  ")));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_EQ(gDigitizeTbl[5][0], -1.0);
    EXPECT_EQ(gDigitizeTbl[5][3], 0.0);
    EXPECT_TRUE(gDigitizePicPath[5].isEmpty());

    // A file already gone counts as deleted.
    fillTable();
    // The successful delete emptied the path and the table, so both are filled again to show that
    // they are cleared even when there is no file left to remove.
    gDigitizeFilePath = own;
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(DigitizeFileDelete(own));
    EXPECT_EQ(gDigitizeTbl[5][0], -1.0);
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
}

// Another program keeps swapping links in at the scene's digitise file while
// it is deleted: the delete takes the name away (a read-only file too),
// and never changes the mode of what a link put there leads to.
TEST_F(DigitizeRowsTest, DeleteNeverChangesWhatALinkSwappedInLeadsTo)
{
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    gSceneHeader.Scene_ID = QStringLiteral("GmScX1");
    const QString own = DigitizeFilePathOf(gSceneHeader.Scene_ID);
    const QString made = roots.base() + QStringLiteral("/made.csv");
    Touch(own);
    test::LinkRacer racer(roots.base() + QStringLiteral("/outside"));
    racer.Start(QFileInfo(own).path(), {own}, false);
    // Whether a link is in place at the critical moment is a matter of timing, so many rounds give
    // the race many chances to happen.
    for (int round = 0; round < 300; ++round) {
        // A read-only file put in place by a rename, as another program would.
        Touch(made);
        QFile::setPermissions(made, QFileDevice::ReadOwner);
        std::rename(QFile::encodeName(made).constData(), QFile::encodeName(own).constData());
        dialogs.messageAnswers = {MsgResult::Yes};
        // The result is left unchecked because either side may win a round; only the effect
        // outside the folder counts.
        DigitizeFileDelete(own);
    }
    // The racer is stopped before its findings are read, so that nothing is still being swapped
    // during the comparison.
    racer.Stop();
    EXPECT_EQ(racer.ChangesOutside().toStdString(), "");
}
