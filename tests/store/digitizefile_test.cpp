/*
 * Checks the CSV-like text file that carries the digitize table, its photo paths and the measured
 * points of both teams. Tests plant values in the global scene tables, write them out or put
 * hand-made records on disk, then compare the file's lines or the tables after a read. A record is
 * one line of quoted fields: a code, a row number, then values. Codes 20, 30 and 40 hold a row's
 * path and its 51 columns, 50 to 62 the measured points. Good content gives 1; bad content gives
 * -1, one dialog and unchanged tables, while a file that cannot be opened throws. The state is
 * global, so the fixture resets it around each test.
 */
#include "store/DigitizeFile.h"

#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/Cp932.h"
#include "scene/SceneState.h"
#include "store/StoreHooks.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <random>

#include <gtest/gtest.h>

using namespace kv;

namespace {

const QString kRefused = QStringLiteral("ファイルが正しくありません。");

// What a read may change, to show that a refused file changed nothing.
struct DigitizeSnapshot {
    std::array<DigitizeRow, kDigitizeRows> table;
    std::array<QString, kDigitizeRows> paths;
    std::array<short, 101> keyFlags;
    std::array<float, 101> team2X;

    // Copies the table and the paths whole and fills the two arrays point by point from 0 to 100.
    // Of the motions only dt007 of entry 3 in gTeam2Motion is sampled, so a test that wants a
    // change there noticed must plant its value in that entry.
    static DigitizeSnapshot Take()
    {
        DigitizeSnapshot s{gDigitizeTbl, gDigitizePicPath, {}, {}};
        for (int p = 0; p <= 100; ++p) {
            s.keyFlags[p] = gTimePoints[p].dt002;
            s.team2X[p] = gTeam2Motion(3, p).dt007;
        }
        return s;
    }
    // Compares member by member with ==, so a single changed number, path or flag makes two
    // snapshots differ.
    bool operator==(const DigitizeSnapshot&) const = default;
};

class DigitizeFileTest : public testing::Test {
protected:
    // Members are built before SetUp runs, so roots.base() is already usable when the file path is
    // put together there.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    QString file;

    void SetUp() override
    {
        // The tables are globals shared by the tests of the program. The reset comes first and the
        // digitize table is cleared after it, so each test starts with column 0 at -1 and the
        // other columns at 0.
        kv::test::ResetProgramState();
        DigitizeTableClear();
        file = QDir(roots.base()).filePath(QStringLiteral("GmScT1Digitize.csv"));
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // Ends each record, the last one included, with CR LF and encodes the text as the file does,
    // so the result can be compared byte for byte with written contents.
    static QByteArray lines(const QStringList& text)
    {
        QString all;
        for (const QString& l : text)
            all += l + QStringLiteral("\r\n");
        return ToCp932(all);
    }
    void put(const QByteArray& bytes) const
    {
        // The QFile closes when it goes out of scope, so the bytes are on disk before the test
        // calls the reader.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contents() const
    {
        QFile f(file);
        // EXPECT is used here because ASSERT returns without a value and so cannot stand in a
        // function that returns something.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The records of the written file as lines (text decoded).
    QStringList writtenLines() const
    {
        // The last record also ends in CR LF, so the split leaves one empty piece at the end. It
        // is taken off and checked, which proves that the file does not stop in the middle of a
        // line.
        QStringList l = FromCp932(contents()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(l.takeLast(), QString());
        return l;
    }

    // Matches what the writer produces when the trimmed dt023 is "n" and the trimmed Scene_ID is
    // "GmScT1"; a test comparing with it has to set both.
    static QString header() { return QStringLiteral(R"("10","Brightmoor","Korvanta","PitchImage","n","GmScT1")"); }
    // "30" / "40" records of a row with every column zero but the given ones.
    static QString zeros(int n) { return QStringLiteral(R"(,"0")").repeated(n); }
};

// Distance relative to the larger magnitude: 1 and 2 give 0.5. Equal values return early, since
// two zeros would otherwise divide 0 by 0 and give NaN, which fails any comparison.
double Relative(double a, double b)
{
    if (a == b)
        return 0.0;
    return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

TEST_F(DigitizeFileTest, WriteThenReadGivesBackTableRowsPathsAndMeasuredPoints)
{
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Rows 0 and 100 are the two ends of the point rows. Row 101, the pitch-view row, is filled
    // below without a path, because it is written anyway.
    const int photoRows[] = {0, 7, 55, 100};
    // The outer blanks of the second path are lost on the way, so the check compares with trimmed
    // text. The wide blank inside the third must survive.
    const QString paths[] = {QStringLiteral("/photos/試合～前半 ｶﾅ 1.jpg"), QStringLiteral("  /p/b.png  "),
                             QStringLiteral("/p/点　c.jpg"), QStringLiteral("/p/d.jpeg")};
    for (int i = 0; i < 4; ++i)
        gDigitizePicPath[photoRows[i]] = paths[i];
    for (int r : {0, 7, 55, 100, 101}) {
        for (int c = 0; c <= 50; ++c)
            gDigitizeTbl[r][c] = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (r != 101) {   // values a point row keeps as written
            // On a point row a value above 2 in column 29 or 30 comes back as 0, so the random
            // numbers there are replaced by ones within the limit. Row 101 has no such limit.
            gDigitizeTbl[r][29] = 2;
            gDigitizeTbl[r][30] = -1.5;
        }
    }
    gDigitizeTbl[7][17] = 640;
    gDigitizeTbl[101][29] = 812.5;   // a pixel centre on the pitch-view row
    for (int r : {7, 100}) {
        for (int j = 1; j <= 16; ++j) {
            gTeam1Motion(j, r).dt023 = static_cast<short>(j % 2);
            gTeam1Motion(j, r).dt007 = static_cast<float>(mantissa(rng) * 52.5);
            gTeam1Motion(j, r).dt008 = -1.0f / float(j);
            gTeam2Motion(j, r).dt023 = -1;
            // Very small singles, 3.0e-5 and up, check that the number text keeps its significant
            // digits and not just a fixed count of decimals.
            gTeam2Motion(j, r).dt007 = 3.0e-5f * float(j);
            gTeam2Motion(j, r).dt008 = 34.0f - 0.1f * float(j);
        }
    }
    gSceneHeader.dt023 = QStringLiteral("場面");
    gSceneHeader.Scene_ID = QStringLiteral("GmScT1");
    // Copied before the write, because the writer itself may set columns to 0 in the live table,
    // and the wipe below empties the rest.
    const auto table = gDigitizeTbl;
    const auto team1 = gTeam1Motion;
    const auto team2 = gTeam2Motion;

    ASSERT_EQ(WritePitchImageFile(file, 1), 1);
    // With scene and table wiped, the values compared below can only have come from the file.
    ResetSceneState();
    DigitizeTableClear();
    ASSERT_EQ(ReadPitchImageFile(file), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gDigitizePicPath[photoRows[i]], QString(paths[i]).trimmed()) << i;
    EXPECT_EQ(gDigitizePicPath[101], QString());
    for (int r : {0, 7, 55, 100, 101}) {
        // 5e-15 is the largest relative error that rounding to 15 significant digits can cause.
        // The measured points are singles and get the wider limit of 1e-6 below.
        for (int c = 0; c <= 50; ++c)
            EXPECT_LE(Relative(gDigitizeTbl[r][c], table[r][c]), 5e-15) << r << "/" << c;
        if (r <= 100) {
            EXPECT_EQ(gTimePoints[r].dt002, 1) << r;
        }
    }
    EXPECT_EQ(gDigitizeTbl[7][17], 640.0);
    EXPECT_EQ(gDigitizeTbl[101][29], 812.5);
    EXPECT_EQ(gDigitizeTbl[3], (DigitizeRow{-1.0}));   // not written, still cleared
    for (int r : {7, 100}) {
        for (int j = 1; j <= 16; ++j) {
            EXPECT_EQ(gTeam1Motion(j, r).dt023, team1(j, r).dt023);
            EXPECT_EQ(gTeam2Motion(j, r).dt023, -1);
            for (auto [a, b] : {std::pair{gTeam1Motion(j, r).dt007, team1(j, r).dt007},
                                {gTeam1Motion(j, r).dt008, team1(j, r).dt008},
                                {gTeam2Motion(j, r).dt007, team2(j, r).dt007},
                                {gTeam2Motion(j, r).dt008, team2(j, r).dt008}})
                EXPECT_LE(Relative(a, b), 1e-6) << r << "/" << j;
        }
    }
}

TEST_F(DigitizeFileTest, ClearedTableWritesTheHeaderAndThePitchViewRowOnly)
{
    // The blanks around both texts must be gone in the file, since the expected first line is the
    // plain header.
    gSceneHeader.dt023 = QStringLiteral("  n  ");
    gSceneHeader.Scene_ID = QStringLiteral("GmScT1   ");
    // The flag adds measured points only to point rows that are written. No row has a path here,
    // so both values must give the same bytes.
    for (int flag : {0, 1}) {
        ASSERT_EQ(WritePitchImageFile(file, flag), 1);
        const QByteArray expected = lines({header(), QStringLiteral(R"("20","101","")"),
                                           QStringLiteral(R"("30","101","-1")") + zeros(25),
                                           QStringLiteral(R"("40","101")") + zeros(25)});
        EXPECT_EQ(contents(), expected) << flag;
    }
}

TEST_F(DigitizeFileTest, RowsWithAPathOfMoreThanFourCharactersAreWritten)
{
    gSceneHeader.dt023 = QStringLiteral("n");
    gSceneHeader.Scene_ID = QStringLiteral("GmScT1");
    gDigitizePicPath[3] = QStringLiteral("  a.jp  ");   // 4 once trimmed
    gDigitizePicPath[4] = QStringLiteral(" ab.jp");      // 5
    gDigitizePicPath[5] = QStringLiteral("写真.jpg");
    // The writer changes the live table as well as the file: after the write, column 29 of row 4
    // is expected to be 0 in memory too.
    gDigitizeTbl[4][29] = 3;    // above 2 on a point row: written as 0, and 0 in the table
    gDigitizeTbl[4][30] = 2;
    gDigitizeTbl[4][27] = 1.25;
    gDigitizeTbl[101][29] = 3;  // the pitch-view row keeps its pixels

    ASSERT_EQ(WritePitchImageFile(file, 1), 1);
    const QStringList l = writtenLines();
    // One header, nine records for each of rows 4 and 5 (three for path and columns, six for
    // measured points) and three for the pitch-view row: 22 lines. Row 3 is left out because its
    // trimmed path has only 4 characters.
    ASSERT_EQ(l.size(), 1 + 9 + 9 + 3);
    EXPECT_EQ(l[0], header());
    EXPECT_EQ(l[1], QStringLiteral(R"("20","4","ab.jp")"));
    EXPECT_EQ(l[2], QStringLiteral(R"("30","4","-1")") + zeros(25));
    // Record 30 carries columns 0 to 25 and record 40 columns 26 to 50. The second value here is
    // therefore column 27 (1.25), the fourth column 29 (3, written as 0) and the fifth column 30
    // (2, which is still allowed).
    EXPECT_EQ(l[3], QStringLiteral(R"("40","4","0","1.25","0","0","2")") + zeros(20));
    EXPECT_EQ(gDigitizeTbl[4][29], 0.0);
    QStringList codes;
    // Keeps the first two fields of each line, the record code and the row, so the order of
    // records can be checked apart from their values.
    for (const QString& line : l)
        codes << line.section(u',', 0, 1);
    EXPECT_EQ(codes.mid(4, 6), (QStringList{R"("50","4")", R"("51","4")", R"("52","4")", R"("60","4")",
                                            R"("61","4")", R"("62","4")"}));
    EXPECT_EQ(l[10], QStringLiteral(R"("20","5","写真.jpg")"));
    EXPECT_EQ(l[19], QStringLiteral(R"("20","101","")"));
    EXPECT_EQ(l[21], QStringLiteral(R"("40","101","0","0","0","3")") + zeros(21));
    EXPECT_EQ(gDigitizeTbl[101][29], 3.0);
    // The photo path reaches the file in code page 932.
    EXPECT_TRUE(contents().contains(ToCp932(QStringLiteral("写真.jpg"))));
}

TEST_F(DigitizeFileTest, TextsCannotBreakTheRecords)
{
    // In the header text the quote, the CR and the LF each turn into one blank, so "b" and "c" end
    // up two blanks apart. The comma stays, as it is harmless between quotes.
    gSceneHeader.dt023 = QStringLiteral("a\"b\r\nc,d");
    gSceneHeader.Scene_ID = QStringLiteral("GmScT1");
    gDigitizePicPath[9] = QStringLiteral("/p/x y,z.jpg");
    ASSERT_EQ(WritePitchImageFile(file, 0), 1);
    const QStringList l = writtenLines();
    // With flag 0 the measured points are left out: one header, three records for row 9 and three
    // for the pitch-view row.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[0], QStringLiteral(R"("10","Brightmoor","Korvanta","PitchImage","a b  c,d","GmScT1")"));
    EXPECT_EQ(l[1], QStringLiteral(R"("20","9","/p/x y,z.jpg")"));
    DigitizeTableClear();
    EXPECT_EQ(ReadPitchImageFile(file), 1);
    EXPECT_EQ(gDigitizePicPath[9], QStringLiteral("/p/x y,z.jpg"));
}

// The reader gives back every photo path the writer writes: one the file
// cannot hold as it stands (a record is one line between double quotes, in
// code page 932) is refused, named, and nothing is written; the file there
// keeps its bytes.
TEST_F(DigitizeFileTest, APhotoPathTheFileCannotHoldIsRefusedAndNamed)
{
    gSceneHeader.Scene_ID = QStringLiteral("GmScT1");
    gDigitizePicPath[5] = QStringLiteral("/p/first.jpg");
    // Puts a good file in place first, so that a refused write which had already opened or cut the
    // file would show as changed bytes.
    ASSERT_EQ(WritePitchImageFile(file, 0), 1);
    const QByteArray before = contents();
    // Control characters and the double quote would break the record. The last two paths hold
    // characters that code page 932 lacks: é, and the wave dash U+301C, which is not the
    // full-width tilde accepted further down.
    const QString paths[] = {QStringLiteral("/p/x\ny.jpg"), QStringLiteral("/p/x\r\ny.jpg"),
                             QStringLiteral("/p/x\ty.jpg"), QStringLiteral("/p/x\"y.jpg"),
                             QStringLiteral("/p/caf\u00e9.jpg"), QStringLiteral("/p/\u301c.jpg")};
    for (const QString& picture : paths) {
        SCOPED_TRACE(picture.toStdString());
        gDigitizePicPath[9] = picture;
        // Drops the note of the round before, so that the failure examined below belongs to this
        // path.
        ForgetFileFailure();
        EXPECT_THROW(WritePitchImageFile(file, 1), AppError);
        const std::optional<FileFailure> noted = FirstFileFailure();
        ASSERT_TRUE(noted);
        EXPECT_EQ(noted->kind, FileFailure::Kind::NameNotRecordable);
        const QString words = FileFailureWords(*noted, QStringLiteral("保存"));
        EXPECT_TRUE(words.startsWith(QStringLiteral("「%1」").arg(picture))) << words.toStdString();
        EXPECT_EQ(contents(), before);
    }
    // Every path written is read back as it was.
    const QString recordable[] = {QStringLiteral("/p/写真 一,二.jpg"), QStringLiteral("/p/ｶﾅ～①.jpg"),
                                  QStringLiteral("C:\\写真\\x.jpg")};
    for (const QString& picture : recordable) {
        SCOPED_TRACE(picture.toStdString());
        gDigitizePicPath[9] = picture;
        ASSERT_EQ(WritePitchImageFile(file, 0), 1);
        // Emptied first, so a read that stored nothing could not pass on the value still in
        // memory.
        gDigitizePicPath[9].clear();
        EXPECT_EQ(ReadPitchImageFile(file), 1);
        EXPECT_EQ(gDigitizePicPath[9], picture);
    }
    ForgetFileFailure();
}

TEST_F(DigitizeFileTest, ReadingARowSetsItsKeyFlagAndLimitsItsCarriedColumns)
{
    gTimePoints[7].dt002 = 0;
    gTimePoints[8].dt002 = 2;
    // Row "8.4" is taken as row 8 and " 1.5E+02" as 150, so number fields may have a leading
    // blank, a fraction or an exponent. The sixteen values of record 51 go to dt007 of entries 1
    // to 16 in gTeam1Motion.
    put(lines({header(), QStringLiteral(R"("30","7","7")") + zeros(25),
               QStringLiteral(R"("40","7","0","0","0","3","2.5")") + zeros(20),
               QStringLiteral(R"("30","8.4"," 1.5E+02")") + zeros(25),
               QStringLiteral(R"("40","101","0","0","0","640","360")") + zeros(20),
               QStringLiteral(R"("51","101")") + zeros(16),
               QStringLiteral(R"("51","6","1","2","3","4","5","6","7","8","9","10","11","12","13","14","15","-16.5")"),
               QStringLiteral(R"("99","junk")"), QStringLiteral(R"("98","20","12","skipped-code.jpg")")}));
    ASSERT_EQ(ReadPitchImageFile(file), 1);
    EXPECT_EQ(gTimePoints[7].dt002, 1);   // became a key point
    EXPECT_EQ(gTimePoints[8].dt002, 2);   // a key flag of 2 is kept
    EXPECT_EQ(gDigitizeTbl[7][0], 7.0);
    EXPECT_EQ(gDigitizeTbl[7][29], 0.0);  // above 2 on a point row
    EXPECT_EQ(gDigitizeTbl[7][30], 0.0);
    EXPECT_EQ(gDigitizeTbl[8][0], 150.0);
    EXPECT_EQ(gDigitizeTbl[101][29], 640.0);
    EXPECT_EQ(gDigitizeTbl[101][30], 360.0);
    EXPECT_EQ(gTeam1Motion(16, 6).dt007, -16.5f);
    EXPECT_EQ(gTeam1Motion(1, 6).dt007, 1.0f);
    // An unknown code does not cost the rest of its line: 98 is passed over, and the fields after
    // it are read as a record 20 for row 12.
    EXPECT_EQ(gDigitizePicPath[12], QStringLiteral("skipped-code.jpg"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DigitizeFileTest, ABadFileIsRefusedAsAWholeAndChangesNothing)
{
    const QString row30 = QStringLiteral(R"("30","7","7")") + zeros(25);
    // A valid record that stands before the fault in most cases. A reader that stored records as
    // it met them would replace the planted "/p/before.jpg" by this path and fail the snapshot
    // check.
    const QString path20 = QStringLiteral(R"("20","7","/p/seven.jpg")");
    // Each entry breaks one rule. Record 30 needs 26 numbers, so 25 and 27 are both refused. 40000
    // exceeds the 32767 a short can hold, and 1E+300 fits a double but not a single. The header
    // must come first, and a later one is checked as well. In the last entry 0x81 opens a two-byte
    // character that 0x20 cannot complete.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"product word in lower case",
         lines({QStringLiteral(R"("10","Brightmoor","korvanta","PitchImage","n","GmScT1")"), path20, row30})},
        {"maker word", lines({QStringLiteral(R"("10","Brightmore","Korvanta","PitchImage","n","i")"), path20})},
        {"kind word", lines({QStringLiteral(R"("10","Brightmoor","Korvanta","Tactics","n","i")"), path20})},
        {"header late", lines({path20, header()})},
        {"no header", lines({path20, row30})},
        {"empty file", QByteArray()},
        {"second header bad", lines({header(), path20, QStringLiteral(R"("10","x","Korvanta","PitchImage","n","i")")})},
        {"row above the table", lines({header(), path20, QStringLiteral(R"("20","103","/p/x.jpg")")})},
        {"row below the table", lines({header(), path20, QStringLiteral(R"("30","-1","7")") + zeros(25)})},
        {"huge row", lines({header(), path20, QStringLiteral(R"("40","1E+300")") + zeros(25)})},
        {"measured row below 0", lines({header(), path20, QStringLiteral(R"("50","-1")") + zeros(16)})},
        {"a column missing", lines({header(), path20, QStringLiteral(R"("30","7","7")") + zeros(24)})},
        {"a column too many", lines({header(), path20, row30 + QStringLiteral(R"(,"0")")})},
        {"record over two lines", lines({header(), QStringLiteral(R"("20","7")"), QStringLiteral(R"("/p/x.jpg")")})},
        {"not a number", lines({header(), path20, QStringLiteral(R"("30","7","abc")") + zeros(25)})},
        {"number with trailing text", lines({header(), path20, QStringLiteral(R"("30","7","1.5x")") + zeros(25)})},
        {"empty number", lines({header(), path20, QStringLiteral(R"("30","7","")") + zeros(25)})},
        {"infinite number", lines({header(), path20, QStringLiteral(R"("30","7","1E+999")") + zeros(25)})},
        {"shown flag beyond 16 bits", lines({header(), path20, QStringLiteral(R"("60","3","40000")") + zeros(15)})},
        {"x beyond a single", lines({header(), path20, QStringLiteral(R"("61","3","1E+300")") + zeros(15)})},
        {"photo path holding CR LF", lines({header(), QStringLiteral("\"20\",\"7\",\"/p/x\r\ny.jpg\"")})},
        {"photo path holding a line break", lines({header(), QStringLiteral("\"20\",\"7\",\"/p/x\ny.jpg\"")})},
        {"photo path holding a CR", lines({header(), QStringLiteral("\"20\",\"7\",\"/p/x\ry.jpg\"")})},
        {"quote not closed", lines({header(), path20, QStringLiteral(R"("20","8","/p/x.jpg)")})},
        {"bytes that are not code page 932", ToCp932(header() + QStringLiteral("\r\n")) + "\"20\",\"7\",\"\x81\x20\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DigitizeTableClear();
        // Known values in the places the snapshot covers, set again for each case, so that
        // clearing the tables before a refusal is noticed as well as storing into them.
        gDigitizePicPath[7] = QStringLiteral("/p/before.jpg");
        gDigitizeTbl[7][0] = 3;
        gTeam2Motion(3, 3).dt007 = 9.5f;
        const DigitizeSnapshot before = DigitizeSnapshot::Take();
        // Emptied per case, so that the checks below prove exactly one message for this file.
        dialogs.messages.clear();
        dialogs.titles.clear();
        put(c.bytes);
        EXPECT_EQ(ReadPitchImageFile(file), -1);
        EXPECT_EQ(dialogs.messages, QStringList{kRefused});
        EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("コルヴァンタ")});
        EXPECT_TRUE(DigitizeSnapshot::Take() == before);
    }
}

// Failing to open a file is treated differently from bad content: an exception goes to the caller,
// and no dialog is shown on the way.
TEST_F(DigitizeFileTest, AMissingFileRaisesAnErrorToTheCaller)
{
    EXPECT_THROW(ReadPitchImageFile(file + QStringLiteral(".none")), AppError);
    EXPECT_THROW(WritePitchImageFile(QDir(roots.base()).filePath(QStringLiteral("no/such/dir/x.csv")), 0), AppError);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DigitizeFileTest, MutatedFilesAreReadOrRefusedWithoutHarm)
{
    // A setting file with two photo rows and their measured points.
    gSceneHeader.dt023 = QStringLiteral("試合");
    gSceneHeader.Scene_ID = QStringLiteral("GmScT1");
    for (int r : {4, 90}) {
        gDigitizePicPath[r] = QStringLiteral("/photos/写真%1.jpg").arg(r);
        // Multiples of 1.375 give negative, whole and fractional numbers: row 4 runs from -23.5 in
        // column 0 to 45.25 in column 50.
        for (int c = 0; c <= 50; ++c)
            gDigitizeTbl[r][c] = (c - 20) * 1.375 + r;
        gTeam1Motion(2, r).dt007 = 12.25f;
    }
    ASSERT_EQ(WritePitchImageFile(file, 1), 1);
    const QByteArray seed = contents();

    // Bytes that matter to the format: quotes, separators, line ends, parts of numbers, and high
    // bytes that can spoil a two-byte character of code page 932.
    const char alphabet[] = {'"', ',', '\r', '\n', '-', '.', 'E', '0', '1', '9', ' ', '\x81', '\x82', '\xff', 'x'};
    std::mt19937 rng(2029);
    // Gives an index from 0 to n - 1. For n = 0 the divisor is raised to 1 and the result is 0, so
    // an emptied buffer causes no division by zero.
    auto pick = [&](qsizetype n) { return static_cast<qsizetype>(rng() % static_cast<unsigned>(std::max<qsizetype>(n, 1))); };
    int accepted = 0;
    for (int i = 0; i < 100000; ++i) {
        QByteArray b = seed;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 6) {
            case 0:   // one byte changed
                // An earlier edit of the same round may have cut the buffer to nothing, and then
                // there is no byte to change.
                if (!b.isEmpty())
                    b[pick(b.size())] = alphabet[rng() % sizeof alphabet];
                break;
            case 1:   // one byte inserted
                // Size + 1 makes the position after the last byte possible too, so bytes are also
                // appended.
                b.insert(pick(b.size() + 1), alphabet[rng() % sizeof alphabet]);
                break;
            case 2:   // a run removed
                // Removes 1 to 40 bytes; a run reaching past the end is cut off there by
                // QByteArray.
                b.remove(pick(b.size()), 1 + pick(40));
                break;
            case 3:   // cut short
                b.truncate(pick(b.size() + 1));
                break;
            case 4: { // a digit string put somewhere: rows and numbers out of range
                static const char* const numbers[] = {"103", "-1", "32768", "1E+308", "1E+999", "7.5", "101", "NaN"};
                b.insert(pick(b.size() + 1), numbers[rng() % 8]);
                break;
            }
            default: { // a line of the file repeated elsewhere
                // Splitting at LF leaves the CR on each piece, so adding the LF restores a full
                // line end. The copy may land in the middle of another record.
                const QList<QByteArray> l = b.split('\n');
                b.insert(pick(b.size() + 1), l[pick(l.size())] + '\n');
                break;
            }
            }
        }
        // Comes before the snapshot, so that a refusal is measured against the cleared table and
        // not against what an accepted round left behind.
        DigitizeTableClear();
        // Compares the state in one round of 50, 2000 in all, as each snapshot copies whole
        // tables. The other rounds check only the result code.
        const bool check = i % 50 == 0;
        DigitizeSnapshot before;
        if (check)
            before = DigitizeSnapshot::Take();
        // Hands the bytes straight to the reader, so the rounds need no file on disk.
        const int result = ReadPitchImageBytes(b);
        ASSERT_TRUE(result == 1 || result == -1);
        if (result == 1) {
            ++accepted;
        } else if (check) {
            ASSERT_TRUE(DigitizeSnapshot::Take() == before) << i;
        }
        // Refusals add messages, so the lists are emptied now and then to keep them from growing
        // over 100000 rounds.
        if (dialogs.messages.size() > 1000) {
            dialogs.messages.clear();
            dialogs.titles.clear();
        }
    }
    // Both outcomes were reached.
    EXPECT_GT(accepted, 0);
    // Together with the check above, this shows that the edits neither spoiled each file nor left
    // each one readable, so both paths of the reader were run.
    EXPECT_LT(accepted, 100000);
}

TEST_F(DigitizeFileTest, HooksReachTheReaderAndTheWriter)
{
    // Starting from reset hooks, the calls below can only reach the reader and the writer through
    // what the install step sets.
    ResetStoreHooks();
    InstallDigitizeFileHooks();
    gDigitizePicPath[2] = QStringLiteral("/p/two.jpg");
    ASSERT_EQ(gWritePitchImageFileHook(file, 0), 1);
    DigitizeTableClear();
    ASSERT_EQ(gReadPitchImageFileHook(file), 1);
    EXPECT_EQ(gDigitizePicPath[2], QStringLiteral("/p/two.jpg"));
    // Hooks are global, so they are put back for the tests that follow.
    ResetStoreHooks();
}
