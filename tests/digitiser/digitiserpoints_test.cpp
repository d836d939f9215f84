// The digitiser's measured points and comparison, window-free: position
// texts, distances and angles, slots, the copies between the working photo
// and a stored row, setting files (what they hold, refusing and deleting),
// the half-size placement and the speed.
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "platform/Cp932.h"
#include "scene/DigitizeTable.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Fixture for tests that work on global tables and lists. Each test starts from cleared state, has
// its own folders for setting files and answers the dialogs from a script, so neither a user's
// files nor a window is involved.
class DigitiserPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDigitiserState();
        // The record of files that may be deleted outlives a test, so it is emptied here;
        // otherwise a path read or written earlier would still count as known.
        ForgetSettingFiles();
        ClearAllDigitizeDataTbl();
        ClearWorkPointData();
        // Rows run from 0 to 100 inclusive. The reading test expects dt002 to become 1 for a row,
        // which proves something only if it starts at 0.
        for (int t = 0; t <= 100; ++t)
            gTimePoints[t].dt002 = 0;
    }
    // Clearing again afterwards keeps the globals a test has filled from reaching tests outside
    // this fixture.
    void TearDown() override { SetUp(); }

    QString PathIn(const QString& name) const { return QDir(roots.dataRoot()).filePath(name); }

    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // that care about existence check it separately.
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // ASSERT_TRUE needs a void function and leaves only this helper: after a failed open the
        // calling test still runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    test::TempRoots roots;
    // The script belongs to the fixture object, which is built anew for each test, so message
    // counts start at zero.
    test::ScriptedDialogs dialogs;
};

}  // namespace

// The text puts y first and x second, although the arguments come as x, y. The sign turns into a
// word and the number is the magnitude with one decimal, padded to two whole digits: x 12.34, y
// -3.5 reads 03.5 down, 12.3 right. Zero takes the words for below and left.
TEST_F(DigitiserPoints, PositionTexts)
{
    struct Case {
        float x, y;
        const char* text;
    };
    // The word follows the sign before rounding: -0.04 still reads left although its number is
    // 00.0. Padding is a minimum width, so 123.456 keeps three whole digits and becomes 123.5.
    const Case cases[] = {
        {0.0f, 0.0f, "下：00.0 左：00.0"},
        {12.34f, -3.5f, "下：03.5 右：12.3"},
        {-0.04f, 4.0f, "上：04.0 左：00.0"},
        {123.456f, 0.05f, "上：00.1 右：123.5"},
        {3.0f, 4.0f, "上：04.0 右：03.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringPointData(c.x, c.y), QString::fromUtf8(c.text)) << c.x << "," << c.y;
    EXPECT_EQ(PositionYoko(-52.5f), QStringLiteral("左：52.5"));
    EXPECT_EQ(PositionTate(-34.0f), QStringLiteral("下：34.0"));
}

// The angle is the direction from the second point to the first, counterclockwise from the right,
// in degrees. Argument order therefore matters: (3, 4) against (0, 0) gives 53.1, and the swapped
// pair gives 53.1 + 180 = 233.1.
TEST_F(DigitiserPoints, DistancesAndAnglesOfThePairs)
{
    struct Case {
        float x1, y1, x2, y2;
        const char* distance;
        const char* angle;
    };
    // The edge values are fixed by convention: exactly right reads 360.0 and not 0.0, and two
    // equal points, which have no direction, read 270.0. The slanted cases are 3-4-5 triangles, so
    // the other quadrants follow from 53.1: 180 - 53.1 = 126.9 and 360 - 53.1 = 306.9.
    const Case cases[] = {
        {5, 5, 5, 5, "0.0", "270.0"},       // the same spot
        {8, 2, 5, 2, "3.0", "360.0"},       // first exactly right of the second
        {2, 2, 5, 2, "3.0", "180.0"},       // exactly left
        {5, 6, 5, 2, "4.0", "90.0"},        // exactly above
        {5, -2, 5, 2, "4.0", "270.0"},      // exactly below
        {3, 4, 0, 0, "5.0", "53.1"},        // 3 m right and 4 m above
        {-3, -4, 0, 0, "5.0", "233.1"},     // 3 m left and 4 m below
        {3, -4, 0, 0, "5.0", "306.9"},      // 3 m right and 4 m below
        {-3, 4, 0, 0, "5.0", "126.9"},      // 3 m left and 4 m above
        {0, 0, 3, 4, "5.0", "233.1"},       // the comparison's left (0, 0), right (3, 4)
    };
    for (const Case& c : cases) {
        const PairMeasure m = MeasurePair(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(MeasureText(m.distance), QString::fromUtf8(c.distance)) << c.x1 << "," << c.y1;
        EXPECT_EQ(MeasureText(m.angle), QString::fromUtf8(c.angle)) << c.x1 << "," << c.y1;
    }
}

TEST_F(DigitiserPoints, SlotsAndTheCopiesBetweenTheWorkingPhotoAndARow)
{
    // Slots count from 1 in groups of four: 4 * first + second + 1, so (2, 1) gives 8 + 1 + 1 = 10
    // and (3, 3) gives the last slot, 16.
    EXPECT_EQ(MeasuredSlot(0, 0), 1);
    EXPECT_EQ(MeasuredSlot(1, 0), 5);
    EXPECT_EQ(MeasuredSlot(2, 1), 10);
    EXPECT_EQ(MeasuredSlot(3, 3), 16);

    // Filling 0 to 17 goes one slot past each end of the stored range 1 to 16, so a copy that runs
    // too far shows up. The values differ by slot and team, so a mix-up shows too.
    for (int s = 0; s <= 17; ++s) {
        gTeam1Current[s].dt007 = float(s);
        gTeam1Current[s].dt008 = float(-s);
        gTeam1Current[s].dt023 = 1;
        gTeam2Current[s].dt007 = float(100 + s);
    }
    gTeam1Current[3].dt011 = 45;  // not a measured field
    SavePointData(12);
    EXPECT_EQ(gTeam1Motion(0, 12).dt007, 0.0f);   // slot 0 is not stored
    EXPECT_EQ(gTeam1Motion(16, 12).dt007, 16.0f);
    EXPECT_EQ(gTeam1Motion(16, 12).dt008, -16.0f);
    EXPECT_EQ(gTeam1Motion(16, 12).dt023, 1);
    EXPECT_EQ(gTeam2Motion(1, 12).dt007, 101.0f);
    EXPECT_EQ(gTeam1Motion(17, 12).dt007, 0.0f);  // beyond the sixteen slots
    // The copy takes selected fields, not whole records: the 45 put into dt011 must not reach the
    // row.
    EXPECT_EQ(gTeam1Motion(3, 12).dt011, 0);

    ClearWorkPointData();
    // Saving skips record 0 but restoring reads it, so the row's record 0 is written directly here
    // to make that difference visible.
    gTeam1Motion(0, 12).dt007 = 9.0f;
    RestorePointData(12);
    EXPECT_EQ(gTeam1Current[0].dt007, 9.0f);  // records 0..16 come back
    EXPECT_EQ(gTeam1Current[16].dt008, -16.0f);
    EXPECT_EQ(gTeam2Current[5].dt007, 105.0f);
    // Field dt011 and record 17 lie outside what the copies cover, so they are set back by hand
    // before the test ends.
    gTeam1Current[3].dt011 = 0;
    gTeam1Current[17].dt007 = 0.0f;
    gTeam1Current[17].dt008 = 0.0f;
    gTeam1Current[17].dt023 = 0;
    gTeam2Current[17].dt007 = 0.0f;

    // Rows out of the scene are no rows.
    SavePointData(101);
    // No expectation follows these two calls; the test only requires that they return for a row
    // just above 100 and for a negative one.
    RestorePointData(-1);
}

TEST_F(DigitiserPoints, PictureListsFollowThePhotoPaths)
{
    gDigitizePicPath[5] = QStringLiteral("a.jpg");
    gDigitizePicPath[9] = QStringLiteral("  ");
    // Index 101 holds a path too, yet it must not appear among the rows with a photo.
    gDigitizePicPath[101] = QStringLiteral("b.jpg");
    const QStringList with = RowsWithPhoto();
    const QStringList without = RowsWithoutPhoto();
    EXPECT_EQ(with, QStringList{QStringLiteral("5")});
    // Rows 0 to 100 are 101 rows; less row 5 that leaves 100. Row 9 counts as having no photo
    // because its path is only blanks.
    EXPECT_EQ(without.size(), 100);
    EXPECT_TRUE(without.contains(QStringLiteral("9")));
    EXPECT_FALSE(without.contains(QStringLiteral("5")));
}

TEST_F(DigitiserPoints, ASettingFileWithoutPhotosIsTheHeaderAndThePitchViewRow)
{
    const QString path = PathIn(QStringLiteral("empty.csv"));
    ASSERT_TRUE(WriteSettingFile(path));
    const QString text = FromCp932(Bytes(path));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // This stops the test on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"10\",\"Brightmoor\",\"Korvanta\",\"PitchImage\"")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"20\",\"101\",")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"30\",\"101\",")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"40\",\"101\",")));

    // With a photo row its measured points follow it.
    gDigitizePicPath[7] = QStringLiteral("/photos/match.jpg");
    gTeam1Motion(16, 7).dt007 = 12.5f;
    // Writing to the same path replaces the earlier content: the codes below contain a single
    // header.
    ASSERT_TRUE(WriteSettingFile(path));
    const QStringList full = FromCp932(Bytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList codes;
    // The first two quoted fields, record code and row number, are enough to check which records
    // are written and in which order.
    for (const QString& l : full)
        codes << l.section(u',', 0, 1);
    // Row 7 brings its three table records and then six point records; row 101 comes last, without
    // point records. Rows with no photo path leave no trace in the file.
    EXPECT_EQ(codes, (QStringList{"\"10\",\"Brightmoor\"", "\"20\",\"7\"", "\"30\",\"7\"", "\"40\",\"7\"", "\"50\",\"7\"",
                                  "\"51\",\"7\"", "\"52\",\"7\"", "\"60\",\"7\"", "\"61\",\"7\"", "\"62\",\"7\"",
                                  "\"20\",\"101\"", "\"30\",\"101\"", "\"40\",\"101\""}));
    gTeam1Motion(16, 7).dt007 = 0.0f;
}

TEST_F(DigitiserPoints, AReadReplacesTheTableAndARefusedFileKeepsEverything)
{
    // A file with row 3 and its measured points.
    gDigitizePicPath[3] = QStringLiteral("/photos/three.jpg");
    gDigitizeTbl[3][5] = 1.25;
    gTeam2Motion(4, 3).dt008 = -7.5f;
    gTeam2Motion(4, 3).dt023 = 1;
    const QString good = PathIn(QStringLiteral("good.csv"));
    ASSERT_TRUE(WriteSettingFile(good));

    // The state before the reading: row 9 registered, other points measured.
    ClearAllDigitizeDataTbl();
    gDigitizePicPath[9] = QStringLiteral("/photos/nine.jpg");
    gDigitizeTbl[9][2] = 4.0;
    gTeam1Motion(2, 9).dt007 = 3.0f;

    // A file whose product word differs in letter case is refused: nothing
    // changes, the file neither.
    QByteArray bad = Bytes(good);
    // Only the letter case of one header word changes and the rest stays as written, so the
    // refusal can come from nothing else.
    bad.replace("\"Korvanta\"", "\"korvanta\"");
    const QString refused = PathIn(QStringLiteral("bad.csv"));
    Write(refused, bad);
    EXPECT_FALSE(ReadSettingFile(refused));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("ファイルが正しくありません。"));
    EXPECT_EQ(gDigitizePicPath[9], QStringLiteral("/photos/nine.jpg"));
    EXPECT_EQ(gDigitizeTbl[9][2], 4.0);
    // A cleared row holds -1 in column 0, so this shows that nothing of the refused file's row 3
    // was taken over.
    EXPECT_EQ(gDigitizeTbl[3][0], -1.0);
    EXPECT_EQ(gTeam1Motion(2, 9).dt007, 3.0f);
    EXPECT_EQ(Bytes(refused), bad);
    // A refused file was never checked: it is not deleted.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    // A Yes is already waiting, so the false result cannot be put down to a declined question.
    EXPECT_FALSE(DeleteSettingFile(refused));
    EXPECT_TRUE(QFile::exists(refused));

    // A good file replaces the table and the measured points.
    EXPECT_TRUE(ReadSettingFile(good));
    // Reading replaces and does not merge: row 9 is absent from the file, so its path, table
    // values and measured points all go.
    EXPECT_TRUE(gDigitizePicPath[9].isEmpty());
    EXPECT_EQ(gDigitizeTbl[9][2], 0.0);
    EXPECT_EQ(gTeam1Motion(2, 9).dt007, 0.0f);
    EXPECT_EQ(gDigitizePicPath[3], QStringLiteral("/photos/three.jpg"));
    EXPECT_EQ(gDigitizeTbl[3][5], 1.25);
    EXPECT_EQ(gTeam2Motion(4, 3).dt008, -7.5f);
    EXPECT_EQ(gTeam2Motion(4, 3).dt023, 1);
    // The test never sets this value itself; it is 1 after reading a row that has measured points.
    EXPECT_EQ(gTimePoints[3].dt002, 1);
}

TEST_F(DigitiserPoints, OnlySettingFilesThisRunReadOrWroteAreDeleted)
{
    const QString stranger = PathIn(QStringLiteral("stranger.csv"));
    // The header is a valid one, and the same file is read successfully further down. Deletion is
    // refused here because the file was put there without WriteSettingFile or ReadSettingFile.
    Write(stranger, "\"10\",\"Brightmoor\",\"Korvanta\",\"PitchImage\",\"\",\"\"\r\n");
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_FALSE(DeleteSettingFile(stranger));
    EXPECT_TRUE(QFile::exists(stranger));

    const QString mine = PathIn(QStringLiteral("mine.csv"));
    ASSERT_TRUE(WriteSettingFile(mine));
    gDigitizeTbl[4][1] = 2.0;
    // "No" keeps the file and the table.
    dialogs.messageAnswers = {MsgResult::No};
    EXPECT_FALSE(DeleteSettingFile(mine));
    EXPECT_TRUE(QFile::exists(mine));
    EXPECT_EQ(gDigitizeTbl[4][1], 2.0);
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(DeleteSettingFile(mine));
    EXPECT_FALSE(QFile::exists(mine));
    // Deleting the file also clears the table in memory, not just the file on disk.
    EXPECT_EQ(gDigitizeTbl[4][1], 0.0);
    // The question names the file it deletes.
    EXPECT_EQ(dialogs.messages.last(), SettingFileDeleteQuestion(mine));
    EXPECT_EQ(dialogs.messages.last(),
              QStringLiteral("デジタイズデータのファイルを削除しますか？\r\n") + QDir::toNativeSeparators(mine));

    // A file read here may be deleted; a second time it is no longer known.
    ASSERT_TRUE(ReadSettingFile(stranger));
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(DeleteSettingFile(stranger));
    // The same path is created again to show that a deletion ends the permission for that path,
    // even when a file stands there once more.
    Write(stranger, "x");
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_FALSE(DeleteSettingFile(stranger));
    EXPECT_TRUE(QFile::exists(stranger));
}

// Columns 17 to 22 of a row hold left, top, width, height and the source size. The placement is
// halved with exact halves going to the even number, while the source size passes through
// unhalved.
TEST_F(DigitiserPoints, ComparisonPlacementAndDots)
{
    struct Case {
        double left, top, width, height, srcW, srcH;
        int hl, ht, hw, hh;
    };
    // The halves are chosen to tell the roundings apart: 747 / 2 = 373.5 must give 374, which
    // truncation would miss, and 505 / 2 = 252.5 must give 252, which rounding up would miss.
    const Case cases[] = {
        {132, 0, 747, 560, 640, 480, 66, 0, 374, 280},  // 373.5 to the even 374
        {0, 0, 1010, 560, 1010, 560, 0, 0, 505, 280},
        {1, 0, 1008, 560, 1800, 1000, 0, 0, 504, 280},  // 0.5 to the even 0
        {0, 28, 1010, 505, 2000, 1000, 0, 14, 505, 252},  // 252.5 to 252
    };
    for (const Case& c : cases) {
        auto& row = gDigitizeTbl[20];
        row[17] = c.left;
        row[18] = c.top;
        row[19] = c.width;
        row[20] = c.height;
        row[21] = c.srcW;
        row[22] = c.srcH;
        const HalfPlacement h = HalfPlacementOf(20);
        EXPECT_EQ(h.left, c.hl);
        EXPECT_EQ(h.top, c.ht);
        EXPECT_EQ(h.width, c.hw);
        EXPECT_EQ(h.height, c.hh);
        EXPECT_EQ(h.srcWidth, int(c.srcW));
        EXPECT_EQ(h.srcHeight, int(c.srcH));
    }
    // The radius is the argument plus 3, and a negative argument is accepted: -1 gives 2.
    EXPECT_EQ(CompareDotRadius(0), 3);
    EXPECT_EQ(CompareDotRadius(3), 6);
    EXPECT_EQ(CompareDotRadius(-1), 2);
}

TEST_F(DigitiserPoints, SpeedAndTheTimeRefusals)
{
    struct Case {
        const char* time;
        bool ok;
        const char* message;
    };
    // The whole text must be a number before the limit is looked at: "1s" gets the message about
    // digits, while "-1" is a number and gets the one about the minimum. The limit 0.1 itself is
    // accepted, and success leaves the message empty.
    const Case times[] = {
        {"1.00", true, ""},
        {"0.5", true, ""},
        {"0.1", true, ""},
        {"0.09", false, "時間は０.１秒以上を入力してください。"},
        {"-1", false, "時間は０.１秒以上を入力してください。"},
        {"abc", false, "時間は数字で入力してください。"},
        {"", false, "時間は数字で入力してください。"},
        {"1s", false, "時間は数字で入力してください。"},
    };
    for (const Case& c : times) {
        const SpeedCheck check = CheckSpeedTime(QString::fromUtf8(c.time));
        EXPECT_EQ(check.ok, c.ok) << c.time;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.time;
    }
    struct Speed {
        float distance, seconds;
        const char* kmh;
        const char* hundred;
    };
    // Speed is distance / seconds * 3.6 and the second text is the time for 100 m at that speed: 5
    // m in 0.5 s is 10 m/s, so 36.0 and 10.0. A distance of zero gives 0.0 for both instead of a
    // division by zero.
    const Speed speeds[] = {
        {5.0f, 1.0f, "18.0", "20.0"},
        {5.0f, 0.5f, "36.0", "10.0"},
        {0.0f, 1.0f, "0.0", "0.0"},
        {100.0f, 10.0f, "36.0", "10.0"},
        {0.5f, 0.1f, "18.0", "20.0"},
    };
    for (const Speed& s : speeds) {
        const SpeedTexts t = SpeedOf(s.distance, s.seconds);
        EXPECT_EQ(t.kmh, QString::fromUtf8(s.kmh)) << s.distance << "/" << s.seconds;
        EXPECT_EQ(t.hundred, QString::fromUtf8(s.hundred)) << s.distance << "/" << s.seconds;
    }
}
