// Scene data file: lexical form, export (golden file, record counts, ranges,
// Game_ID, failures), reading and checking, applying into the scene.
#include "content/BuiltinContent.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "store/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/DataFileTable.h"
#include "store/SceneDataFile.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"
#include "support/WriteFailures.h"
#include "support/ProgramState.h"
#include "store/GameDispatch.h"
#include "store/SampleDispatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>

using namespace kv;
using kv::test::MakeNewEmptyScene;

namespace {

// One expected line of the file, fields quoted, CR LF.
QByteArray L(std::initializer_list<const char*> fields)
{
    // The fields go in as raw bytes with no escaping, so Japanese text must already be in code
    // page 932 and a field holding a quote would break the line. A field ends at its first NUL,
    // which is why the cases with NUL bytes build a QByteArray with an explicit length.
    QByteArray line;
    bool first = true;
    for (const char* f : fields) {
        if (!first)
            line += ',';
        first = false;
        line += '"';
        line += f;
        line += '"';
    }
    return line + "\r\n";
}

// A file that cannot be opened gives the text "<missing>" rather than empty bytes, so a failed
// comparison shows that the file was not there and not that it was empty.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The ASSERT ends only this helper. When the file cannot be opened, the calling test goes on and
// then fails at its own checks.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The scene and the program settings are globals, so each test starts from a reset and a fixed
// setup. The members are constructed before SetUp and destroyed after TearDown, so both resets run
// while the temporary folder and the scripted dialogs are in place.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        // The menu area decides which kind of file is taken: "Senjutu" goes with "Tactics" and
        // "Sakusen" with "Tboard". Tests of the other area set it themselves.
        gMenuArea = "Senjutu";
        // Category 11 gives the Game_ID prefix "Game", and the installation id follows it, so the
        // golden file holds "GameK1234ABCDTactics".
        gGameCategory = 11;
        gInstallationId = "K1234ABCD";
        gIdSettingsLoaded = true;
        // The round trip test expects 3 here after an import, taken from the scene's dt009, so the
        // fixture starts from a different value.
        gMarkerSizeClass = 2;
    }
    void TearDown() override
    {
        // The second reset keeps this test's scene and settings from leaking into tests that do
        // not use this fixture.
        kv::test::ResetProgramState();
    }
    // Only joins the names and creates nothing, so a name with a folder in it gives a path whose
    // folder does not exist. The failed write test relies on that.
    QString PathOf(const QString& name) const { return m_dir.path() + "/" + name; }

    test::TempRoots m_roots;
    // Every file of a test lies in here, and QTemporaryDir deletes the folder with its contents
    // when the fixture is destroyed.
    QTemporaryDir m_dir;
    // Collects the messages and titles the code under test would show. They add up over a test, so
    // a test that checks several cases clears the messages before each one.
    test::ScriptedDialogs m_dialogs;
};

// The small scene of the golden file: key points 0 and 10 (point 20 has
// key flag 2 and is left out), a few values set, everything else cleared.
void BuildGoldenScene()
{
    // GoldenFile spells out the bytes for exactly these values, so a change here needs the
    // matching change there.
    SceneHeader& h = gSceneHeader;
    // The two blanks at the end are not written: record "10" holds the id trimmed.
    h.Scene_ID = "GmScK1234ABCD2612120830000001  ";
    // Must not turn up in the file. Category 11 has its own prefix, so the id is put together from
    // prefix, installation id and kind.
    h.Game_ID = "OldGameId";
    h.dt001 = 7;
    // Holds a double quote and an apostrophe on purpose. Both come out as blanks in record "11".
    h.dt023 = QString::fromUtf8("サイド\"A'");
    // Only four switches are given. The file holds forty, filled up with "0", so "0101" is
    // followed by 36 zeros.
    h.dt050 = "0101";
    h.dt009 = 1;
    h.dt010 = 100;
    h.dt004 = 0.1;
    h.dt007 = 12.5;
    // Colours are written as decimal numbers: 0xFF8080 becomes 16744576 and 0x8080FF becomes
    // 8421631.
    h.dt011 = 0xFF8080;
    h.dt012 = 0x8080FF;
    // The three factors for x, y and facing. They scale the player records only; the ball and the
    // spaces are written without them. The values of x and y differ, so swapping them would show.
    h.dt015 = 1.5f;
    h.dt016 = 2.0f;
    h.dt017 = 1.0f;
    h.dt018 = 11;
    h.dt019 = 105;
    h.dt020 = 68;
    h.dt051 = 3;
    h.dt052 = 100;
    h.dt053 = 7;
    h.dt054 = 0.5f;
    h.dt055 = "K1234ABCD";

    gTimePoints[0].dt002 = 1;
    // A text of blanks only is written as "0", while the " 12 " of point 10 is written trimmed as
    // "12".
    gTimePoints[0].dt003 = "   ";
    gTimePoints[0].dt006 = 1;
    gTimePoints[0].dt010 = 2.5f;
    gTimePoints[10].dt002 = 1;
    gTimePoints[10].dt003 = " 12 ";
    // Key flag 2 does not make a key point for the file, so no record may name point 20.
    gTimePoints[20].dt002 = 2;
    gFrameNotes[10].dt002 = QString::fromUtf8("東京～");
    // Ball positions are written with three decimals, so 12.34567 becomes "12.346" and -5 becomes
    // "-5.000".
    gBallFrames[0].dt003 = 12.34567f;
    gBallFrames[0].dt004 = -5.0f;
    gBallFrames[10].dt003 = 1.0f;

    gTeam1Header[3].dt004 = 3;
    gTeam1Header[3].dt005 = 10;
    // A player position is written times its factor times 100: x is 10.5 * 1.5 * 100 = 1575.000
    // and y is -3.25 * 2 * 100 = -650.000.
    gTeam1Motion(1, 10).dt007 = 10.5f;
    gTeam1Motion(1, 10).dt008 = -3.25f;
    // Facing is written times the facing factor times 10, with two decimals: 90 * 1 * 10 = 900.00.
    gTeam1Motion(1, 10).dt011 = 90;
    gTeam1Motion(1, 10).dt009 = 0.25f;
    // A value near zero keeps its sign and its digits: -0.001 * 1.5 * 100 = -0.150.
    gTeam2Motion(2, 0).dt007 = -0.001f;
    gTeam2Motion(2, 0).dt011 = -45;
    // The shown flag is the last field of the player's second record, "221" here. The other
    // players keep 0.
    gTeam2Motion(2, 0).dt023 = 1;

    // One space is spread over two records: "310" ends with Space_X1 and "320" begins with
    // Space_Y1. Distinct values on both sides of the split show a field that slipped across it.
    SpaceRec& s = gSpaces(2, 10);
    s.Space_KeyFr = 1;
    s.Space_Type1 = 3;
    s.Space_Type2 = -1;
    s.Space_Disp = 1;
    s.Space_X1 = -20;
    s.Space_Y1 = 2.5f;
    s.Space_X2 = 5;
    gAreaSettings[4] = AreaRec{1, 1.5f, 0, 0, 0, 0, 0};
    // Slot 15 is the last link line, so a loop in the export that stops one too early would lose
    // this record.
    gLinkLines[15] = LinkLineRec{1, 1, 3, 2, 4};
}

QByteArray GoldenFile()
{
    // The expected bytes are written out by hand and not taken from the export code, so a change
    // of number format, padding, order or trimming shows as a difference. An empty text is
    // expected as one blank and an unset number as "0".
    QByteArray f;
    f += L({"10", "Korvanta", "Brightmoor", "Tactics", "Ver=3.12", "GameK1234ABCDTactics",
            "GmScK1234ABCD2612120830000001", "7"});
    f += L({"11", "\x83\x54\x83\x43\x83\x68 A ", " ", "0", "0", " ", " ", " "});
    f += L({"12", "1", "100", " ", " ", "2", " ", "0101000000000000000000000000000000000000"});
    f += L({"13", "0", "0.1", "0", "0", "12.5", "0", " "});
    f += L({"15", " ", " ", " ", " ", " ", " ", " "});
    f += L({"16", " ", " ", " ", "16744576", "8421631", "0", "0"});
    f += L({"17", "1.5", "2", "1", "11", "105", "68", " "});
    f += L({"18", "3", "100", "7", "0.5", " ", " ", "K1234ABCD"});
    // Records "30", "31" and "32" of one point stand together before the next point follows. From
    // "50" on, each code runs through all points before the next code starts.
    f += L({"30", "SceneData", "0", " ", " ", " ", " ", " "});
    f += L({"31", "SceneData", "0", " ", " ", " ", " ", " "});
    f += L({"32", "SceneData", "0", "0", "0", " ", " ", " "});
    f += L({"30", "SceneData", "10", "\x93\x8c\x8b\x9e\x81\x60", " ", " ", " ", " "});
    f += L({"31", "SceneData", "10", " ", " ", " ", " ", " "});
    f += L({"32", "SceneData", "10", "0", "0", " ", " ", " "});
    f += L({"50", "Time", "0", "1", "0", "0", "0", "1"});
    f += L({"50", "Time", "10", "1", "12", "0", "0", "0"});
    f += L({"51", "Time", "0", "0", "2.5", "0", "0", "0"});
    f += L({"51", "Time", "10", "0", "0", "0", "0", "0"});
    f += L({"52", "Time", "0", "0", " ", " ", " ", " "});
    f += L({"52", "Time", "10", "0", " ", " ", " ", " "});
    f += L({"53", "Time", "0", "0", "0", " ", " ", " "});
    f += L({"53", "Time", "10", "0", "0", " ", " ", " "});
    f += L({"60", "Ball", "0", "0", "12.346", "-5.000", "0", "0"});
    f += L({"60", "Ball", "10", "0", "1.000", "0.000", "0", "0"});
    // The team number is the first digit of the code, so both teams share the loops: "110" and
    // "210", "120" and "220".
    for (const char* team : {"1", "2"}) {
        const QByteArray t(team);
        const QByteArray word = "Team" + t;
        for (int n = 1; n <= 17; ++n) {
            const QByteArray sn = QByteArray::number(n);
            // Player 3 of team 1 is the one roster entry BuildGoldenScene fills. All others are
            // expected with zeros and blanks.
            const bool p3 = t == "1" && n == 3;
            f += L({t + "10", word, sn, p3 ? "3" : "0", p3 ? "10" : "0", " ", " ", " "});
        }
        for (int n = 1; n <= 17; ++n)
            f += L({t + "11", word, QByteArray::number(n), " ", " ", " ", " ", "0"});
        // The player is the outer loop and the point the inner one, with the "20" and "21" records
        // of one player and point side by side.
        for (int n = 1; n <= 17; ++n) {
            const QByteArray sn = QByteArray::number(n);
            for (const char* p : {"0", "10"}) {
                const QByteArray pt(p);
                if (t == "1" && n == 1 && pt == "10")
                    f += L({"120", "1", "10", "0", "1575.000", "-650.000", "0.25", "900.00"});
                else if (t == "2" && n == 2 && pt == "0")
                    f += L({"220", "2", "0", "0", "-0.150", "0.000", "0", "-450.00"});
                else
                    f += L({t + "20", sn, pt, "0", "0.000", "0.000", "0", "0.00"});
                // This flag belongs to the single player and point whose dt023 is set, which is
                // also the one with the expected facing of -450.00.
                const bool shown = t == "2" && n == 2 && pt == "0";
                f += L({t + "21", sn, pt, " ", " ", " ", " ", shown ? "1" : "0"});
            }
        }
    }
    // All five space slots are written for each key point, used or not. Only slot 2 at point 10
    // carries values.
    for (int s = 0; s <= 4; ++s) {
        const QByteArray ss = QByteArray::number(s);
        for (const char* p : {"0", "10"}) {
            if (s == 2 && QByteArray(p) == "10") {
                f += L({"310", "2", "10", "1", "3", "-1", "1", "-20"});
                f += L({"320", "2", "10", "2.5", "0", "5", "0", "0"});
            } else {
                f += L({"310", ss, p, "0", "0", "0", "0", "0"});
                f += L({"320", ss, p, "0", "0", "0", "0", "0"});
            }
        }
    }
    // Areas do not depend on the points: ten pairs of "410" and "420" are written once per file.
    for (int a = 0; a <= 9; ++a) {
        const QByteArray sa = QByteArray::number(a);
        f += L({"410", sa, a == 4 ? "1" : "0", a == 4 ? "1.5" : "0", "0", "0", " ", " "});
        f += L({"420", sa, "0", "0", "0", " ", " ", " "});
    }
    for (int l = 0; l <= 15; ++l) {
        if (l == 15)
            f += L({"510", "15", "1", "1", "3", "2", "4", " "});
        else
            f += L({"510", QByteArray::number(l), "0", "0", "0", "0", "0", " "});
    }
    return f;
}

// Points of the per-point records of an exported file, for each code.
QList<int> PointsOf(const QList<DataFields>& records, const QString& code)
{
    // Field 2 holds the point only in records that belong to a point. For other codes the number
    // means something else, or is 0 when the text does not convert.
    QList<int> points;
    for (const DataFields& r : records)
        if (r[0] == code)
            points.append(r[2].toInt());
    return points;
}

// The whole path from the scene to the file on disk: records, encoding in code page 932, writing,
// and the closing message.
TEST_F(DataFileTest, GoldenFileOfASmallSceneMatchesByteForByte)
{
    BuildGoldenScene();
    // Taken before the export, so that the comparison below finds any header field the export
    // changes.
    const SceneHeader before = gSceneHeader;
    const QString path = PathOf("golden.csv");
    ASSERT_TRUE(ExportDataFile(path, "Tactics"));
    const QByteArray got = ReadFile(path);
    const QByteArray want = GoldenFile();
    // 112 records do not depend on the points: 8 header records, 68 roster records, 20 for the
    // areas and 16 link lines. Each key point adds 86: 3 for notes and texts, 5 for time and ball,
    // 68 for the players and 10 for the spaces.
    EXPECT_EQ(got.count("\r\n"), 112 + 86 * 2);
    // Line by line first, so a difference names its line.
    const QList<QByteArray> gotLines = got.split('\n');
    // Splitting at LF leaves the CR at the end of each piece, so the line comparison covers the
    // line ends too.
    const QList<QByteArray> wantLines = want.split('\n');
    // The loop stops at the shorter list so that no index runs past the end. Lines that only one
    // side has are found by the comparison of the whole bytes after it.
    for (int i = 0; i < std::min(gotLines.size(), wantLines.size()); ++i)
        ASSERT_EQ(gotLines[i], wantLines[i]) << "line " << i + 1;
    EXPECT_EQ(got, want);
    // The export leaves the scene as it was: the Game_ID is the file's only.
    EXPECT_EQ(gSceneHeader, before);
    // Compares the full list, so a second dialog would fail the test as well as a wrong one.
    EXPECT_EQ(m_dialogs.messages, QStringList{"データ出力が完了しました。"});
    EXPECT_EQ(m_dialogs.titles, QStringList{"コルヴァンタ"});
}

// The numbers follow 112 + 86 * key points: 198 for one, 284 for two and 370 for three.
TEST_F(DataFileTest, RecordCountsFollowTheKeyPoints)
{
    struct Case {
        std::vector<int> keys;
        int records;
    };
    const Case cases[] = {{{0}, 198}, {{0, 10}, 284}, {{0, 33, 100}, 370}};
    for (const Case& c : cases) {
        // Without this the key points of the case before would be counted again.
        ResetSceneState();
        for (int p : c.keys)
            gTimePoints[p].dt002 = 1;
        gTimePoints[50].dt002 = 2;  // not a key point for the file
        EXPECT_EQ(DataFileRecords("Tactics").size(), c.records) << c.keys.size() << " key points";
    }
}

// Checks only the sequence of the codes, apart from any values. With three key points the list is
// 112 + 86 * 3 = 370 entries long.
TEST_F(DataFileTest, RecordOrderIsFivePassesOverThePoints)
{
    for (int p : {0, 40, 70})
        gTimePoints[p].dt002 = 1;
    const QList<DataFields> r = DataFileRecords("Tactics");
    QStringList codes;
    for (const DataFields& f : r)
        codes << f[0];
    const int k = 3;
    QStringList want{"10", "11", "12", "13", "15", "16", "17", "18"};
    // Appends the group as a whole each time, so {"30", "31", "32"} gives 30, 31, 32, 30, 31, 32
    // and so on. A group of one code gives a plain run of that code.
    auto repeat = [&want](QStringList group, int times) {
        for (int i = 0; i < times; ++i)
            want << group;
    };
    repeat({"30", "31", "32"}, k);
    for (const char* c : {"50", "51", "52", "53", "60"})
        repeat({c}, k);
    for (const char* t : {"1", "2"}) {
        const QString team(t);
        repeat({team + "10"}, 17);
        repeat({team + "11"}, 17);
        // One pair for each player and key point: 17 * 3 = 51 pairs per team.
        repeat({team + "20", team + "21"}, 17 * k);
    }
    repeat({"310", "320"}, 5 * k);
    repeat({"410", "420"}, 10);
    repeat({"510"}, 16);
    EXPECT_EQ(codes, want);
    EXPECT_EQ(PointsOf(r, "50"), (QList<int>{0, 40, 70}));
    // The first three "220" records run through the points 0, 40 and 70, so they belong to one
    // player, and the points are the inner loop.
    EXPECT_EQ(PointsOf(r, "220").mid(0, 3), (QList<int>{0, 40, 70}));
}

// The working range limits the export in the "Sakusen" area and has no effect in "Senjutu".
TEST_F(DataFileTest, BoardAreaWritesTheWorkingRangeOnly)
{
    for (int p : {0, 12, 19, 25})
        gTimePoints[p].dt002 = 1;
    gMenuArea = "Sakusen";
    // Both ends belong to the range: of the points 0, 12, 19 and 25, the range 10 to 19 keeps 12
    // and 19.
    gStartPoint = 10;
    gEndPoint = 19;
    EXPECT_EQ(PointsOf(DataFileRecords("Tboard"), "60"), (QList<int>{12, 19}));
    gStartPoint = 0;
    gEndPoint = 100;
    EXPECT_EQ(PointsOf(DataFileRecords("Tboard"), "60"), (QList<int>{0, 12, 19, 25}));
    gMenuArea = "Senjutu";
    // A start of 10 would drop point 0 if the range counted here. All four points are still
    // expected.
    gStartPoint = 10;
    EXPECT_EQ(PointsOf(DataFileRecords("Tactics"), "60"), (QList<int>{0, 12, 19, 25}));
}

TEST_F(DataFileTest, GameIdOfTheFileByCategory)
{
    // The blanks around the stored id show two things: it goes into the file trimmed, and the
    // scene keeps it untrimmed.
    gSceneHeader.Game_ID = "  StoredGameId ";
    struct Case {
        short category;
        const char* kind;
        const char* id;
    };
    // Four categories have a prefix of their own, followed by the installation id and the kind of
    // file. Category 2 has none here, so the scene's stored id is used.
    const Case cases[] = {{3, "Tactics", "BeachK1234ABCDTactics"},
                          {5, "Tboard", "FutsalK1234ABCDTboard"},
                          {8, "Tactics", "M8miniK1234ABCDTactics"},
                          {11, "Tboard", "GameK1234ABCDTboard"},
                          {2, "Tactics", "StoredGameId"}};
    for (const Case& c : cases) {
        gGameCategory = c.category;
        // Record 0 is the "10" record and field 5 its Game_ID. No file is written for this test.
        EXPECT_EQ(DataFileRecords(c.kind)[0][5], c.id) << c.category;
    }
    EXPECT_EQ(gSceneHeader.Game_ID, "  StoredGameId ");
}

TEST_F(DataFileTest, FailedWriteSaysSoAndLeavesNoFile)
{
    // The folder does not exist, and the export must not create it or leave anything behind.
    const QString path = PathOf("missing-folder/out.csv");
    EXPECT_FALSE(ExportDataFile(path, "Tactics"));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    // Only the beginning is compared, because the cause follows it. The next test checks the
    // causes.
    EXPECT_TRUE(m_dialogs.messages[0].startsWith("データ出力ができませんでした。"));

    m_dialogs.messages.clear();
    // An empty path also makes the export fail, but without a message, so a caller cannot take
    // false to mean that the user has been told.
    EXPECT_FALSE(ExportDataFile("", "Tactics"));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// Each cause that stops the write is told in Japanese with the file or
// folder it concerns; disk space is named only for a full disk.
TEST_F(DataFileTest, FailedWritesNameTheFileOrFolderAndTheCause)
{
    const QString folder = PathOf("out");
    const QString path = folder + "/scene.csv";
    // Each row brings about one cause, names it for the trace, and gives the words the message
    // must contain.
    for (const test::WriteCauseRow& row : test::CausesAWriteFails()) {
        SCOPED_TRACE(row.name);
        // Clears what the row before left behind, so each cause is set up from the same start.
        QDir(folder).removeRecursively();
        // Has to live until the end of the loop body, since the export must run while the cause is
        // in force.
        test::WriteBlocked blocked(row.cause, path);
        // Some causes cannot be produced on every machine. Such a row is printed as skipped and
        // does not fail the test.
        if (!blocked.Problem().isEmpty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", row.name, qPrintable(blocked.Problem()));
            continue;
        }
        // Listed after the cause is set up, so whatever the setup itself put into the folder
        // counts as there before. A temporary or half-written file of the export would then show
        // as a difference.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        m_dialogs.messages.clear();
        EXPECT_FALSE(ExportDataFile(path, "Tactics"));
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        const QString& told = m_dialogs.messages[0];
        // The message must hold the opening sentence, the file or folder concerned, and the words
        // for this cause.
        EXPECT_TRUE(test::ToldInJapanese(told, "データ出力ができませんでした。", blocked.Named(),
                                         QString::fromUtf8(row.words)));
        // Works both ways: a full disk must mention the space, and no other cause may do so.
        EXPECT_EQ(told.contains("空き"), row.cause == test::WriteCause::DiskFull) << told.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }
}

// The name is checked before anything reaches the disk, so the folder's listing stays the same.
TEST_F(DataFileTest, NamesWithControlCharactersAreRefusedAndNothingIsWritten)
{
    // A NUL would cut the name, a line break would become part of it.
    const QString names[] = {QStringLiteral("out") + QChar(0) + QStringLiteral("x.csv"), QStringLiteral("out\n.csv"),
                             QStringLiteral("out.csv\n"), QStringLiteral("out\r.csv"), QStringLiteral("o\tut.csv"),
                             QStringLiteral("out") + QChar(0x7F) + QStringLiteral(".csv")};
    const QString folder = QFileInfo(PathOf("out.csv")).absolutePath();
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        m_dialogs.messages.clear();
        EXPECT_FALSE(ExportDataFile(folder + u'/' + name, "Tactics")) << name.toStdString();
        ASSERT_EQ(m_dialogs.messages.size(), 1) << name.toStdString();
        EXPECT_TRUE(m_dialogs.messages[0].startsWith("データ出力ができませんでした。")) << name.toStdString();
        // Hidden files are listed too, so a file written under a shortened or changed name would
        // be noticed.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << name.toStdString();
    }
}

// The scene has no key points, so the new file has only 112 records and is far shorter than the
// 100000 bytes of the old one. Writing over the old file without cutting it would leave a tail of
// 'x'.
TEST_F(DataFileTest, ExportReplacesAnExistingFileWhole)
{
    const QString path = PathOf("old.csv");
    WriteFile(path, QByteArray(100000, 'x'));
    ASSERT_TRUE(ExportDataFile(path, "Tactics"));
    const QByteArray got = ReadFile(path);
    EXPECT_TRUE(got.startsWith("\"10\",\"Korvanta\""));
    // Nothing in this empty scene's records contains the letter x, so a single one would have to
    // come from the old file.
    EXPECT_FALSE(got.contains('x'));
}

// ---- Lexical form -----------------------------------------------------------------

TEST_F(DataFileTest, RecordLineQuotesEveryFieldAndKeepsTheFormSound)
{
    // Empty fields stay empty at this level. The single blanks seen in the golden file are
    // therefore put in when the records are made, not when the line is formed.
    EXPECT_EQ(DataRecordLine({"60", "Ball", "7", "0", "12.346", "-5.000", "0", "0"}),
              "\"60\",\"Ball\",\"7\",\"0\",\"12.346\",\"-5.000\",\"0\",\"0\"\r\n");
    // A quote or a control character cannot reach the file.
    EXPECT_EQ(DataRecordLine({"a\"b", "t\tx", "", "", "", "", "", ""}),
              "\"a b\",\"t x\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
}

// Writer and parser are checked against each other with the things that could confuse them: a
// comma and a line break inside a field, empty and blank fields, and Japanese text in characters
// of one and two bytes.
TEST_F(DataFileTest, ParserReadsWhatTheWriterWrites)
{
    // Blank fields come back as blanks: the parser does not trim inside quotes. Unquoted fields
    // are trimmed, as the test after this one shows.
    const DataFields a{"11", QString::fromUtf8("名前, カンマ"), "x", "1", "2", " ", QString::fromUtf8("ｶﾅ～"), " "};
    const DataFields b{"12", "line1\r\nline2", "", "3", "4", "5", "6", "7"};
    QList<DataFileRecord> records;
    DataFileFault fault;
    ASSERT_TRUE(ParseDataFile(EncodeDataFile({a, b, a}), &records, &fault)) << fault.Message().toStdString();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].f, a);
    EXPECT_EQ(records[1].f, b);
    EXPECT_EQ(records[2].f, a);
    EXPECT_EQ(records[2].line, 4);  // the record before spans two lines
}

// A refusal gives the line where the bad record starts, a reason, and no records at all, not even
// the good ones before it.
TEST_F(DataFileTest, ParserRefusesMalformedRecordsNamingTheLine)
{
    // Put in front of some bad records so that the expected line is not always 1. A parser that
    // reported a fixed line would be caught.
    const QByteArray good = L({"1", "2", "3", "4", "5", "6", "7", "8"});
    struct Case {
        const char* what;
        QByteArray bytes;
        int line;
    };
    const Case cases[] = {
        {"seven fields", good + L({"1", "2", "3", "4", "5", "6", "7"}), 2},
        {"nine fields", good + good + L({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), 3},
        {"empty line", good + "\r\n" + good, 2},
        {"unclosed quote", good + "\"1\",\"2\",\"3", 2},
        {"text after a quote", "\"1\"x,\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\r\n", 1},
        {"quote inside an unquoted field", "1,2\"x,3,4,5,6,7,8\r\n", 1},
        {"NUL byte", good + QByteArray("\"1\",\"2\0\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\r\n", 35), 2},
        {"lone lead byte", good + good + "\"\x83\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\r\n", 3},
        {"lone CR", "\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\r" + good, 1},
    };
    // Records and fault are new for each case, so nothing from an earlier case can pass for a
    // result of this one.
    for (const Case& c : cases) {
        QList<DataFileRecord> records;
        DataFileFault fault;
        EXPECT_FALSE(ParseDataFile(c.bytes, &records, &fault)) << c.what;
        EXPECT_EQ(fault.line, c.line) << c.what;
        EXPECT_FALSE(fault.reason.isEmpty()) << c.what;
        // A caller can therefore not go on with half a file by accident.
        EXPECT_TRUE(records.isEmpty()) << c.what;
    }
    // Unquoted fields and LF line ends are read as the fields they mean.
    QList<DataFileRecord> records;
    DataFileFault fault;
    // The blanks around the unquoted 1 and 8 are dropped, and a single LF is enough to end the
    // line.
    ASSERT_TRUE(ParseDataFile(" 1 ,2,3,4,5,6,7, 8\n", &records, &fault));
    EXPECT_EQ(records[0].f, (DataFields{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

// ---- Header test ------------------------------------------------------------------

TEST_F(DataFileTest, HeaderTestGivesEachRefusalItsMessage)
{
    // The area is the program's state and the first line is the file's, because the answer depends
    // on both.
    struct Case {
        const char* area;
        QByteArray first;
        const char* message;  // nullptr: accepted
    };
    // The remaining fields are the same in every text case, so the first four fields and the area
    // alone decide the result.
    const QByteArray rest = ",\"Ver=3.12\",\"G\",\"S\",\"1\"\r\n";
    // The kind must fit the area, and a file of the other kind gets its own message instead of the
    // general one. The comparison is exact: a small first letter or a blank in front is enough for
    // a refusal. The third area takes neither kind.
    const Case cases[] = {
        {"Senjutu", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tactics\"" + rest, nullptr},
        {"Sakusen", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tboard\"" + rest, nullptr},
        {"Senjutu", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tboard\"" + rest, "作戦図のファイルを開こうとしています。"},
        {"Sakusen", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tactics\"" + rest, "戦術分析のファイルを開こうとしています。"},
        {"Senjutu", "\"10\",\"Korvanta\",\"Brightmoor\",\"Other\"" + rest, "データファイルが間違っています。"},
        {"Sakusen", "\"10\",\"Korvanta\",\"Brightmoor\",\"tboard\"" + rest, "データファイルが間違っています。"},
        {"Senjutu", "\"11\",\"Korvanta\",\"Brightmoor\",\"Tactics\"" + rest, "データファイルが間違っています。"},
        {"Senjutu", "\"10\",\"Korvanta\",\"Other\",\"Tactics\"" + rest, "データファイルが間違っています。"},
        {"Senjutu", "\"10\",\"PlenwoodAnimation\",\"Brightmoor\",\"Tactics\"" + rest,
         "プレンウッドで作成したデータファイルは使えません。"},
        {"Senjutu", "\"10\",\"korvanta\",\"Brightmoor\",\"Tactics\"" + rest, "データファイルが間違っています。"},
        {"Senjutu", "\"10\",\" Korvanta\",\"Brightmoor\",\"Tactics\"" + rest, "データファイルが間違っています。"},
        {"Kanji", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tactics\"" + rest, "データファイルが間違っています。"},
        {"Senjutu", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "データファイルが間違っています。"},
        {"Senjutu", "", "データファイルが間違っています。"},
    };
    for (const Case& c : cases) {
        m_dialogs.messages.clear();
        gMenuArea = c.area;
        const QString path = PathOf("head.csv");
        // The accepted files hold nothing but this first line. A result of 0 therefore says only
        // that the beginning fits, not that the rest can be read.
        WriteFile(path, c.first);
        // 0 means accepted without any dialog. -1 means refused, with exactly one message already
        // shown.
        const short result = CheckDataFileHeader(path);
        if (c.message == nullptr) {
            EXPECT_EQ(result, 0) << c.first.constData();
            EXPECT_TRUE(m_dialogs.messages.isEmpty());
        } else {
            EXPECT_EQ(result, -1) << c.first.constData();
            EXPECT_EQ(m_dialogs.messages, QStringList{QString::fromUtf8(c.message)}) << c.first.constData();
            EXPECT_EQ(m_dialogs.titles.last(), "コルヴァンタ");
        }
    }
}

// ---- Reading, checking and applying --------------------------------------------

// A scene with everything the file carries: Japanese names, free spaces,
// areas, link lines, notes, section texts, positions and facings with factors.
void BuildRichScene()
{
    // The defaults come first and the values below replace them, so these three calls must stay at
    // the top.
    NewSceneHeader();
    DefaultTeam1Roster();
    DefaultTeam2Roster();
    SceneHeader& h = gSceneHeader;
    h.Scene_ID = "GmScOriginal";
    h.dt001 = 5;
    // The import pads the fixed-width texts, for this field to 60 characters. They are padded here
    // in the same way, or the comparison after the round trip would fail on trailing blanks.
    h.dt023 = PadTo(QString::fromUtf8("サイド攻撃　基本"), 60);
    h.dt024 = PadTo(QString::fromUtf8("ウイングの使い方"), 60);
    h.dt025 = QString::fromUtf8("説明１");
    h.dt029 = QString::fromUtf8("説明５");
    h.dt037 = "task";
    h.dt041 = QString::fromUtf8("備考");
    h.dt030 = 4;
    h.dt031 = -2;
    h.dt009 = 3;
    h.dt010 = 100;
    h.dt043 = QString::fromUtf8("標準ピッチ");
    h.dt045 = "anim";
    h.dt046 = "0";
    // Forty switches, some set at the front and the last two at the end, so a shift or a cut
    // shows.
    h.dt050 = PadTo("0110010000000000000000000000000000000011", 40);
    h.dt003 = 1;
    h.dt004 = 12.125;
    h.dt005 = 2;
    h.dt006 = 99.5;
    h.dt007 = 7.25;
    h.dt008 = 3;
    h.dt011 = 0x123456;
    h.dt012 = 0x654321;
    h.dt013 = -0.5;
    h.dt014 = 9.75;
    // Three different factors. Reading a position back with the wrong one would give a clearly
    // wrong place.
    h.dt015 = 1.25f;
    h.dt016 = 2.0f;
    h.dt017 = 0.5f;
    // Larger than a 16-bit number holds, so a field read too narrowly would not come back the
    // same. The dt004 of the time points, from 100000 up, does the same.
    h.dt051 = 70000;
    h.dt052 = 100;
    h.dt053 = 7.5f;
    h.dt054 = 0.25f;
    h.dt055 = PadTo("K1234ABCD", 250);
    // Three key points, with the points between them left empty. Tests that put in records for
    // point 41 rely on that point not being a key point.
    for (int p : {0, 40, 70}) {
        TimePointRec& t = gTimePoints[p];
        t.dt002 = 1;
        t.dt003 = PadTo(QString::number(p), 10);
        t.dt004 = 100000 + p;
        t.dt005 = 0.5f;
        // Only point 40 gets this flag, so mixing up the points of two records would be noticed.
        t.dt006 = p == 40 ? 1 : 0;
        t.dt007 = PadTo(QString::fromUtf8("第%1場面").arg(p), 40);
        t.dt008 = PadTo("sub", 40);
        t.dt009 = 1;
        t.dt010 = 2.5f;
        t.dt011 = 2;
        t.dt012 = 3;
        t.dt013 = 4;
        t.dt014 = 5;
        t.dt015 = PadTo("a", 60);
        t.dt016 = PadTo("b", 60);
        t.dt017 = -1;
        t.dt018 = 1;
        FrameNoteRec& n = gFrameNotes[p];
        for (int k = 1; k <= 9; ++k)
            n.Line(k) = PadTo(QString::fromUtf8("メモ%1-%2").arg(p).arg(k), 40);
        n.dt011 = 1;
        n.dt012 = 7;
        n.dt013 = PadTo(QString::fromUtf8("コメント"), 60);
        BallFrameRec& b = gBallFrames[p];
        b.dt002 = 1;
        // Different for each point: -20 at point 0, 0 at point 40 and 15 at point 70. All have at
        // most three decimals, so the file holds them exactly.
        b.dt003 = 0.5f * p - 20;
        b.dt004 = -3.25f;
        b.dt005 = 0.75f;
        b.dt015 = 2;
        for (int s = 0; s <= 4; ++s) {
            SpaceRec& r = gSpaces(s, p);
            // Types and x depend on the slot, so slots cannot be exchanged unseen: slot 3 gets the
            // types 3 and -3 and x = 4.5.
            r = SpaceRec{1, s, -s, 1, s * 1.5f, -2.5f, 0.25f, 4, 6, 0.125f, 0};
        }
    }
    for (int team = 1; team <= 2; ++team) {
        auto& roster = team == 1 ? gTeam1Header : gTeam2Header;
        auto& motion = team == 1 ? gTeam1Motion : gTeam2Motion;
        for (int n = 1; n <= 17; ++n) {
            PlayerHeaderRec& r = roster[n];
            r.dt004 = n + 0.5f;
            r.dt005 = static_cast<short>(n + 10 * team);
            // Differs between the teams as well: player 3 has 13 in team 1 and 23 in team 2.
            r.dt006 = PadTo(QString::fromUtf8("選手%1の名前").arg(n), 40);
            r.dt007 = PadTo(QString::fromUtf8("短%1").arg(n), 20);
            r.dt008 = PadTo("MF", 20);
            r.dt009 = PadTo(team == 1 ? "Team1" : "GK", 20);
            r.dt012 = PadTo("x", 20);
            r.dt013 = PadTo("y", 40);
            r.dt014 = PadTo("z", 40);
            r.dt018 = static_cast<short>(n % 4);
            for (int p : {0, 40, 70}) {
                PlayerMotionRec& m = motion(n, p);
                m.dt006 = 1;
                // Different for each player and point: player 17 at point 70 stands at -30 + 42.5
                // + 7 = 19.5. With the factor 1.25 the file holds 2437.500 for that.
                m.dt007 = -30.0f + n * 2.5f + p * 0.1f;
                m.dt008 = 0.125f * n - team;
                m.dt009 = 0.5f;
                // Covers negative facings and those above 180: player 17 has 340, which the factor
                // 0.5 turns into 340 * 0.5 * 10 = 1700.00 in the file.
                m.dt011 = static_cast<short>(p == 40 ? -90 : n * 20);
                // The curve flag is set for every player, so each player record pair is followed
                // by a "122" or "222" record. That adds 2 * 17 * 3 = 102 records to the file.
                m.dt010 = 1;
                m.dt016 = 3.5f;
                m.dt017 = -1.5f;
                m.dt019 = PadTo(QString::fromUtf8("言葉%1").arg(n), 40);
                m.dt020 = PadTo("t2", 40);
                m.dt021 = PadTo("t3", 60);
                m.dt022 = PadTo("Red", 20);
                m.dt023 = 1;
            }
        }
    }
    for (int a = 0; a <= 9; ++a)
        gAreaSettings[a] = AreaRec{static_cast<short>(a % 2), a * 1.5f, 2, 3, 4, 5, 6.25f};
    for (int l = 0; l <= 15; ++l)
        gLinkLines[l] = LinkLineRec{1, static_cast<short>(l % 3), static_cast<short>(l), 2, static_cast<short>(17 - l)};
}

// The scene's globals held by value, so a scene can be compared after the globals have been filled
// with another one.
struct SceneCopy {
    SceneHeader header;
    SceneArray<TimePointRec> times;
    SceneArray<FrameNoteRec> notes;
    SceneArray<BallFrameRec> ball;
    SceneArray<PlayerHeaderRec> roster1, roster2;
    SceneGrid<PlayerMotionRec> motion1, motion2;
    SceneGrid<SpaceRec> spaces;
    SceneArray<AreaRec> areas;
    SceneArray<LinkLineRec> links;

    static SceneCopy Take()
    {
        // The order must follow the members above. Several have the same type, such as the two
        // rosters and the two motion grids, so swapping them would compile and compare the wrong
        // team.
        return {gSceneHeader, gTimePoints, gFrameNotes, gBallFrames, gTeam1Header, gTeam2Header,
                gTeam1Motion, gTeam2Motion, gSpaces, gAreaSettings, gLinkLines};
    }
};

// Writes the rich scene, empties the program's scene, reads the file back and compares everything.
// The expected values are the old ones, adjusted only for what an import makes anew or the file
// does not carry.
TEST_F(DataFileTest, ExportThenImportRoundTripsTheScene)
{
    BuildRichScene();
    const SceneCopy before = SceneCopy::Take();
    const QString path = PathOf("round.csv");
    ASSERT_TRUE(ExportDataFile(path, "Tactics"));

    // Everything found afterwards must come from the file or from the import, since nothing of the
    // rich scene is left in the globals.
    MakeNewEmptyScene();
    // The imported scene gets the next number, 42, and not the 5 it was written with.
    gMaxSceneNumber = 41;
    // The category key and the theme list are taken from the present selection, so they are set
    // before the import.
    gSelCategoryKey = "Basic";
    gSelThemeList = "Basic,Side";
    DataFileImage image;
    DataFileFault fault;
    // Reading only checks the file and fills the image. The scene changes when ImportDataFile
    // applies it.
    ASSERT_TRUE(ReadDataFile(path, &image, &fault)) << fault.Message().toStdString();
    EXPECT_EQ(ImportDataFile(image), 0);

    // Renewed: ids, number, category key and theme list.
    SceneHeader want = before.header;
    SceneHeader& got = gSceneHeader;
    EXPECT_TRUE(got.Scene_ID.startsWith("GmScK1234ABCD"));
    EXPECT_NE(got.Scene_ID, want.Scene_ID);
    // Put together anew with the kind before the installation id, unlike the file's
    // "GameK1234ABCDTactics". So it cannot have been copied from record "10".
    EXPECT_EQ(got.Game_ID, "GameTacticsK1234ABCD");
    EXPECT_EQ(got.dt001, 42);
    EXPECT_EQ(got.dt032, "Basic");
    EXPECT_EQ(got.dt033, "Basic,Side");
    // Not carried by the file: left as the new scene has them.
    for (auto field : {&SceneHeader::dt002, &SceneHeader::dt047})
        want.*field = got.*field;
    // These fields have a loop of their own because a braced list of member pointers can hold one
    // type only.
    for (auto field : {&SceneHeader::dt021, &SceneHeader::dt022, &SceneHeader::dt042, &SceneHeader::dt048,
                       &SceneHeader::dt049})
        want.*field = got.*field;
    for (auto field : {&SceneHeader::Scene_ID, &SceneHeader::Game_ID, &SceneHeader::dt032, &SceneHeader::dt033,
                       &SceneHeader::dt034, &SceneHeader::dt035, &SceneHeader::dt036, &SceneHeader::dt044})
        want.*field = got.*field;
    want.dt001 = got.dt001;
    // Free texts come back trimmed as the file holds them.
    for (auto field : {&SceneHeader::dt025, &SceneHeader::dt026, &SceneHeader::dt027, &SceneHeader::dt028,
                       &SceneHeader::dt029, &SceneHeader::dt037, &SceneHeader::dt038, &SceneHeader::dt039,
                       &SceneHeader::dt040, &SceneHeader::dt041})
        want.*field = SqlSafeText(want.*field);
    // With the adjusted fields out of the way, this single comparison covers all the others,
    // including a header field added later that the file does not carry.
    EXPECT_EQ(got, want);
    // Both globals are set from the header by the import: the marker size class from dt009 and the
    // scene's seconds from dt007.
    EXPECT_EQ(gMarkerSizeClass, 3);
    EXPECT_DOUBLE_EQ(gSceneSeconds, 7.25);
    EXPECT_EQ(gTeam1Size, 17);
    EXPECT_EQ(gTeam2Size, 17);

    for (int p : {0, 40, 70}) {
        EXPECT_EQ(gTimePoints[p], before.times[p]) << p;
        EXPECT_EQ(gFrameNotes[p], before.notes[p]) << p;
        // Only the fields checked here are compared for the ball. Its curve is not part of the
        // file, as the next test shows.
        const BallFrameRec& b = gBallFrames[p];
        EXPECT_EQ(b.dt002, before.ball[p].dt002);
        EXPECT_FLOAT_EQ(b.dt003, before.ball[p].dt003);
        EXPECT_FLOAT_EQ(b.dt004, before.ball[p].dt004);
        EXPECT_EQ(b.dt015, before.ball[p].dt015);
        for (int s = 0; s <= 4; ++s)
            EXPECT_EQ(gSpaces(s, p), before.spaces(s, p)) << s << "@" << p;
    }
    for (int team = 1; team <= 2; ++team) {
        const auto& roster = team == 1 ? gTeam1Header : gTeam2Header;
        const auto& motion = team == 1 ? gTeam1Motion : gTeam2Motion;
        const auto& roster0 = team == 1 ? before.roster1 : before.roster2;
        const auto& motion0 = team == 1 ? before.motion1 : before.motion2;
        for (int n = 1; n <= 17; ++n) {
            PlayerHeaderRec want = roster0[n];
            const PlayerHeaderRec& r = roster[n];
            // Every player gets a new id with the installation id in it, so importing the same
            // file twice does not give two players the same id.
            EXPECT_TRUE(r.dt001.startsWith("PlyrK1234ABCD"));
            EXPECT_NE(r.dt001, want.dt001);
            want.dt001 = r.dt001;
            want.Scene_ID = r.Scene_ID;
            // These fields are not carried by the file and are expected as 0 after an import.
            want.dt010 = want.dt011 = want.dt015 = want.dt016 = want.dt017 = 0;
            EXPECT_EQ(r, want) << team << "/" << n;
            for (int p : {0, 40, 70}) {
                PlayerMotionRec want = motion0(n, p);
                const PlayerMotionRec& m = motion(n, p);
                // The file holds x * 1.25 * 100 with three decimals, so rounding and dividing back
                // can move a value slightly. 1e-4 allows for that and for single precision.
                EXPECT_NEAR(m.dt007, want.dt007, 1e-4) << team << "/" << n << "@" << p;
                EXPECT_NEAR(m.dt008, want.dt008, 1e-4) << team << "/" << n << "@" << p;
                // The two positions have been checked with a tolerance, so they are made equal
                // here and the next line can compare the rest of the record exactly.
                want.dt007 = m.dt007;
                want.dt008 = m.dt008;
                EXPECT_EQ(m, want) << team << "/" << n << "@" << p;
            }
        }
    }
    for (int a = 0; a <= 9; ++a)
        EXPECT_EQ(gAreaSettings[a], before.areas[a]) << a;
    for (int l = 0; l <= 15; ++l)
        EXPECT_EQ(gLinkLines[l], before.links[l]) << l;
}

// The curve of a player goes into a "122" or "222" record of its own, written only for key points
// and only when the curve flag is not 0.
TEST_F(DataFileTest, PlayerCurvesTravelWithTheirKeyPoints)
{
    for (int p : {0, 40})
        gTimePoints[p].dt002 = 1;
    // This test builds no full header, but the reader takes a scene time only from 1 to 9999.
    // Without this value the file would be refused.
    gSceneHeader.dt007 = 5.0;
    // Factors of 0 would be refused too. These values differ from 1, so the expected fields show
    // that curve values are written without any factor.
    gSceneHeader.dt015 = 1.25f;
    gSceneHeader.dt016 = 2.0f;
    gSceneHeader.dt017 = 0.5f;
    struct Curve {
        int team, player, point;
        short flag;
        float x, y, v18;
        short shown;
    };
    // Curved runs with values of seven significant digits, one hidden player.
    const Curve curves[] = {{1, 4, 40, 1, 12.34567f, -0.001234567f, 0.25f, 1},
                            {2, 17, 0, 2, -52.5f, 34.125f, 0, 0},
                            {2, 1, 40, -1, -499.9999f, 0, -7.5f, 1}};
    for (const Curve& c : curves) {
        PlayerMotionRec& m = (c.team == 1 ? gTeam1Motion : gTeam2Motion)(c.player, c.point);
        m.dt007 = 3.5f;
        m.dt010 = c.flag;
        m.dt016 = c.x;
        m.dt017 = c.y;
        m.dt018 = c.v18;
        m.dt023 = c.shown;
    }
    // A control point without its flag, a point that is not a key point and
    // the ball's curve stay out of the file.
    gTeam1Motion(5, 0).dt016 = 9;
    // This point has no key flag, so its curve must not be written although the curve flag itself
    // is set.
    gTeam1Motion(6, 20).dt010 = 1;
    gBallFrames[0].dt006 = 1;
    gBallFrames[0].dt007 = 4;

    const QList<DataFields> records = DataFileRecords("Tactics");
    // The fixed 112 records, 86 for each of the two key points, and one for each of the three
    // curves: 287.
    EXPECT_EQ(records.size(), 112 + 86 * 2 + 3);
    QList<DataFields> written;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i][0] != "122" && records[i][0] != "222")
            continue;
        written.append(records[i]);
        // Right after the player's own pair of that point.
        const DataFields& prev = records[i - 1];
        // "122" must follow "121", and "222" must follow "221". The index i - 1 is valid because
        // the file starts with a "10" record.
        EXPECT_EQ(prev[0], records[i][0].left(2) + "1");
        EXPECT_EQ(prev[1], records[i][1]);
        EXPECT_EQ(prev[2], records[i][2]);
    }
    const QList<DataFields> want{{"122", "4", "40", "1", "12.34567", "-0.001234567", "0.25", "1"},
                                 {"222", "1", "40", "-1", "-499.9999", "0", "-7.5", "1"},
                                 {"222", "17", "0", "2", "-52.5", "34.125", "0", "0"}};
    // The values keep seven significant digits, unlike the positions with their three decimals:
    // -0.001234567 would otherwise shrink to -0.001.
    EXPECT_EQ(written, want);

    // Copied before the scene is emptied, to compare the positions after the import.
    const SceneGrid<PlayerMotionRec> motion1 = gTeam1Motion, motion2 = gTeam2Motion;
    const QString path = PathOf("curves.csv");
    ASSERT_TRUE(ExportDataFile(path, "Tactics"));
    MakeNewEmptyScene();
    DataFileImage image;
    DataFileFault fault;
    ASSERT_TRUE(ReadDataFile(path, &image, &fault)) << fault.Message().toStdString();
    EXPECT_EQ(ImportDataFile(image), 0);
    for (const Curve& c : curves) {
        const PlayerMotionRec& m = (c.team == 1 ? gTeam1Motion : gTeam2Motion)(c.player, c.point);
        const PlayerMotionRec& before = (c.team == 1 ? motion1 : motion2)(c.player, c.point);
        EXPECT_EQ(m.dt010, c.flag) << c.team << "/" << c.player;
        EXPECT_FLOAT_EQ(m.dt016, c.x) << c.team << "/" << c.player;
        EXPECT_FLOAT_EQ(m.dt017, c.y) << c.team << "/" << c.player;
        EXPECT_FLOAT_EQ(m.dt018, c.v18) << c.team << "/" << c.player;
        EXPECT_EQ(m.dt023, c.shown) << c.team << "/" << c.player;
        EXPECT_NEAR(m.dt007, before.dt007, 1e-4) << c.team << "/" << c.player;
    }
    // The control point had no flag, so it was not written and comes back as 0. The same holds for
    // the curve at point 20 and for the ball.
    EXPECT_EQ(gTeam1Motion(5, 0).dt016, 0);
    EXPECT_EQ(gTeam1Motion(6, 20).dt010, 0);
    EXPECT_EQ(gBallFrames[0].dt006, 0);
    EXPECT_EQ(gBallFrames[0].dt007, 0);
}

// The rich scene as file bytes, and helpers to change one record of it.
QList<QByteArray> RichFileLines()
{
    // Leaves the rich scene in the globals, so a test that imports afterwards has to make an empty
    // scene first. None of the texts holds a line break, so the entry at index i is line i + 1 of
    // the file.
    BuildRichScene();
    QList<QByteArray> lines;
    for (const DataFields& r : DataFileRecords("Tactics"))
        lines.append(ToCp932(DataRecordLine(r)));
    return lines;
}

// Counts nth from 0 and returns -1 when there are not enough records. The closing quote and the
// comma are part of the search text, so "12" does not find "120" or "121". Only quoted records are
// found.
int LineOf(const QList<QByteArray>& lines, const char* code, int nth = 0)
{
    const QByteArray head = QByteArray("\"") + code + "\",";
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(head) && nth-- == 0)
            return i;
    return -1;
}

// Adds nothing between the entries, because each already ends with CR LF.
QByteArray Join(const QList<QByteArray>& lines)
{
    QByteArray b;
    for (const QByteArray& l : lines)
        b += l;
    return b;
}

// Each case swaps one record of a good file for a bad one and expects the refusal to name exactly
// that line.
TEST_F(DataFileTest, BadFilesAreRefusedNamingTheLine)
{
    const QList<QByteArray> good = RichFileLines();
    {
        // The unchanged file has to be accepted first. Otherwise every case below could be refused
        // for a reason that has nothing to do with its bad record.
        DataFileImage image;
        DataFileFault fault;
        ASSERT_TRUE(ReadDataFileBytes(Join(good), &image, &fault)) << fault.Message().toStdString();
    }
    struct Case {
        const char* what;
        const char* code;  // record to replace (first of its kind)
        int nth;
        QByteArray line;   // replacement
    };
    // The limits apply to the value the scene would get, after the factors: an x of 62500.125 with
    // the factor 1.25 is 62500.125 / 125 = 500.001 m and too far. The "120" with nth 5 is player 2
    // at the last point, since each player has three records.
    const Case cases[] = {
        {"record of 7 fields", "60", 1, L({"60", "Ball", "40", "1", "0.000", "0.000", "0"})},
        {"player number 999", "120", 5, L({"120", "999", "0", "1", "0.000", "0.000", "0", "0.00"})},
        {"player number 0", "220", 0, L({"220", "0", "0", "1", "0.000", "0.000", "0", "0.00"})},
        {"roster player 18", "110", 0, L({"110", "Team1", "18", "1", "1", "a", "b", "c"})},
        {"point 150", "50", 2, L({"50", "Time", "150", "1", "0", "0", "0", "0"})},
        {"negative point", "30", 0, L({"30", "SceneData", "-1", " ", " ", " ", " ", " "})},
        {"scale factor 0", "17", 0, L({"17", "1", "0", "1", "11", "105", "68", " "})},
        {"facing factor 0.0", "17", 0, L({"17", "1", "1", "0.0", "11", "105", "68", " "})},
        {"text in a number field", "51", 0, L({"51", "Time", "0", "abc", "0", "0", "0", "0"})},
        {"number with trailing text", "13", 0, L({"13", "1", "12.5x", "0", "0", "1", "0", " "})},
        {"16-bit overflow", "120", 0, L({"120", "1", "0", "40000", "0.000", "0.000", "0", "0.00"})},
        {"32-bit overflow", "50", 0, L({"50", "Time", "0", "1", "0", "3000000000", "0", "0"})},
        {"single overflow", "60", 0, L({"60", "Ball", "0", "1", "1E+39", "0.000", "0", "0"})},
        {"double overflow", "13", 0, L({"13", "1", "1E+999", "0", "0", "1", "0", " "})},
        {"facing beyond 16 bits", "220", 3, L({"220", "4", "0", "1", "0.000", "0.000", "0", "1E+30"})},
        {"space type beyond 16 bits", "310", 0, L({"310", "0", "0", "1", "70000", "0", "1", "0"})},
        {"space slot 11", "310", 0, L({"310", "11", "0", "1", "0", "0", "1", "0"})},
        {"area 11", "410", 0, L({"410", "11", "1", "0", "0", "0", " ", " "})},
        {"link line 21", "510", 0, L({"510", "21", "1", "0", "0", "0", "0", " "})},
        {"unknown record code", "53", 0, L({"99", "Time", "0", "0", "0", " ", " ", " "})},
        {"second header record", "18", 0, L({"17", "1", "1", "1", "11", "105", "68", " "})},
        {"second first record", "32", 0, L({"10", "Korvanta", "Brightmoor", "Tactics", "Ver=3.12", "", "", "1"})},
        {"scene number not a number", "10", 0,
         L({"10", "Korvanta", "Brightmoor", "Tactics", "Ver=3.12", "G", "S", "x"})},
        {"binary line", "121", 0, QByteArray("\"121\",\"1\0\x01\xff\",\"\r\n", 12)},
        // Values that the drawing maps to pixels, beyond the reach of a pitch.
        {"ball beyond 500 m", "60", 0, L({"60", "Ball", "0", "1", "500.001", "0.000", "0", "0"})},
        {"ball 1E+8 m across", "60", 1, L({"60", "Ball", "40", "1", "0.000", "-1E+8", "0", "0"})},
        {"player beyond 500 m after the factor", "120", 0,
         L({"120", "1", "0", "1", "62500.125", "0.000", "0", "0.00"})},  // x factor 1.25
        {"player at 1E+38 stored", "220", 2, L({"220", "3", "0", "1", "0.000", "1E+38", "0", "0.00"})},
        {"curve control point beyond 500 m", "122", 0, L({"122", "1", "0", "1", "3.5", "-600", "0.25", "1"})},
        {"space centre beyond 500 m", "310", 0, L({"310", "0", "0", "1", "0", "0", "1", "-501"})},
        {"space centre 1E+8 m across", "320", 0, L({"320", "0", "0", "1E+8", "0", "4", "6", "0"})},
        {"negative space width", "320", 1, L({"320", "1", "0", "0", "0", "-4", "6", "0"})},
        {"space height beyond 500 m", "320", 2, L({"320", "2", "0", "0", "0", "4", "501", "0"})},
        {"pitch length below 1 m", "17", 0, L({"17", "1.25", "2", "0.5", "11", "0.5", "68", " "})},
        {"pitch width 1E+9 m", "17", 0, L({"17", "1.25", "2", "0.5", "11", "105", "1E+9", " "})},
        {"negative pitch width", "17", 0, L({"17", "1.25", "2", "0.5", "11", "105", "-68", " "})},
        {"marker size class 4", "12", 0, L({"12", "4", "100", " ", "0", "2", " ", "0"})},
        {"negative marker size class", "12", 0, L({"12", "-1", "100", " ", "0", "2", " ", "0"})},
    };
    for (const Case& c : cases) {
        // Each case starts from the good lines again, so only one record is bad at a time.
        QList<QByteArray> lines = good;
        const int at = LineOf(lines, c.code, c.nth);
        ASSERT_GE(at, 0) << c.what;
        lines[at] = c.line;
        DataFileImage image;
        DataFileFault fault;
        EXPECT_FALSE(ReadDataFileBytes(Join(lines), &image, &fault)) << c.what;
        // The index counts from 0 and the lines of the file from 1.
        EXPECT_EQ(fault.line, at + 1) << c.what << ": " << fault.Message().toStdString();
        EXPECT_TRUE(fault.Message().startsWith("データファイルが間違っています。"));
        EXPECT_TRUE(image.records.isEmpty()) << c.what;
    }

    // Faults of the whole file.
    const QByteArray whole = Join(good);
    struct WholeCase {
        const char* what;
        QByteArray bytes;
    };
    QList<QByteArray> noHeader13 = good;
    // Takes out one header record and keeps every other line well formed, so the reader has to
    // check that the header is complete.
    noHeader13.removeAt(LineOf(good, "13"));
    // Cutting at half the size ends most likely inside a record. Dropping the last 20 records
    // leaves a file with sound lines only, short of all 16 link lines and the last 4 area records.
    const WholeCase wholeCases[] = {
        {"truncated inside a line", whole.left(whole.size() / 2)},
        {"truncated at a line end", Join(good.mid(0, good.size() - 20))},
        {"missing header record", Join(noHeader13)},
        {"binary file", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)},
        {"empty file", QByteArray()},
    };
    for (const WholeCase& c : wholeCases) {
        DataFileImage image;
        DataFileFault fault;
        EXPECT_FALSE(ReadDataFileBytes(c.bytes, &image, &fault)) << c.what;
        EXPECT_FALSE(fault.reason.isEmpty()) << c.what;
    }
}

// A file the writer never makes but the reader takes as the reading rules say.
QList<QByteArray> HandMadeFileLines()
{
    // Starts from a good file and changes records one after another. LineOf is asked again each
    // time, because the insertions and removals move the lines.
    QList<QByteArray> lines = RichFileLines();
    // Both colours are 0 here. The import then gives the scene 0xFF8080 and 0x8080FF instead.
    lines[LineOf(lines, "16")] = L({"16", " ", " ", " ", "0", "0", "0", "0"});
    lines[LineOf(lines, "50")] = L({"50", "Time", "0", "1", "   ", "0", "0", "1"});
    lines[LineOf(lines, "11")] = L({"11", "O'Neil's  Kick'", "  ", "0", "0", "x", "y", " "});
    // The text "12abc" is taken as "12" for dt046, and the short switch text "01" is padded to 40
    // characters.
    lines[LineOf(lines, "12")] = L({"12", "1", "100", " ", "12abc", "0", " ", "01"});
    // The whole-number field with 2.5 is rounded half to even and gives 2, where rounding half up
    // would give 3.
    lines[LineOf(lines, "60")] = L({"60", "Ball", "0", "2.5", "1", "2", "0", "0"});
    // A "17" after the first player records: those are divided by the new scene's factors.
    const int first120 = LineOf(lines, "120");
    // Read with factors of 1, this gives x = 250 / 100 = 2.5, y = -100 / 100 = -1 and a facing of
    // 450 / 10 = 45.
    lines[first120] = L({"120", "1", "0", "1", "250.000", "-100.000", "0", "450.00"});
    // Taking out the "17" moves the "120" up by one, to first120 - 1. Putting the factors in at
    // first120 therefore places them right after that player record, not before it.
    const QByteArray factors = lines.takeAt(LineOf(lines, "17"));
    lines.insert(first120, factors);
    // A hand-placed curve record before the "121" instead of the written one after it.
    lines.removeAt(LineOf(lines, "122"));
    // Its shown flag is 0, but the "121" that now follows sets the flag to 1. Of two records for
    // the same player and point, the later one decides.
    lines.insert(LineOf(lines, "121"), L({"122", "1", "0", "1", "3.5", "-1.5", "0.25", "0"}));
    // Only two team-2 roster records: the team size is the highest number.
    for (int n = 1; n <= 17; ++n)
        lines.removeAt(LineOf(lines, "210"));
    // Player 9 goes in first and player 4 after it, because both are put directly before the first
    // "211". A team size taken from the last record would be 4, and one taken from the number of
    // records 2; the expected size is 9.
    lines.insert(LineOf(lines, "211"), L({"210", "Team2", "9", "1", "1", "a", "b", "c"}));
    lines.insert(LineOf(lines, "211"), L({"210", "Team2", "4", "1", "1", "a", "b", "c"}));
    // No quotes and blanks for two fields. Its values 1, 2, 3 and 4 join those of the unchanged
    // "420" record in one area. LineOf no longer finds this record.
    QByteArray unquoted = "410,0,1,2,3,4, , \r\n";
    lines[LineOf(lines, "410")] = unquoted;

    return lines;
}

// Files the writer never makes but the reader takes as the reading rules say.
TEST_F(DataFileTest, ReadingRulesOnHandMadeRecords)
{
    const QList<QByteArray> lines = HandMadeFileLines();
    // The factors of this new scene are what the first "120" is divided by, as the file's own come
    // after it.
    MakeNewEmptyScene();
    DataFileImage image;
    DataFileFault fault;
    ASSERT_TRUE(ReadDataFileBytes(Join(lines), &image, &fault)) << fault.Message().toStdString();
    ImportDataFile(image);
    EXPECT_EQ(gSceneHeader.dt011, 0xFF8080);
    EXPECT_EQ(gSceneHeader.dt012, 0x8080FF);
    EXPECT_EQ(gTimePoints[0].dt003, PadTo("0", 10));
    EXPECT_EQ(gSceneHeader.dt023, PadTo("O Neil s  Kick ", 60));
    EXPECT_EQ(gSceneHeader.dt024, PadTo(" ", 60));
    EXPECT_EQ(gSceneHeader.dt046, "12");
    EXPECT_EQ(gSceneHeader.dt050, PadTo("01", 40));
    EXPECT_EQ(gBallFrames[0].dt002, 2);  // whole numbers round half to even
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, 2.5f);
    // With the file's factor 2 for y this would be -0.5, so -1 shows that the order of the records
    // matters.
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt008, -1.0f);
    EXPECT_EQ(gTeam1Motion(1, 0).dt011, 45);
    EXPECT_EQ(gTeam1Motion(1, 0).dt010, 1);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt016, 3.5f);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt018, 0.25f);
    EXPECT_EQ(gTeam1Motion(1, 0).dt023, 1);  // the "121" after it sets the shown flag again
    EXPECT_EQ(gTeam2Size, 9);
    EXPECT_EQ(gTeam1Size, 17);
    // The first four values come from the unquoted "410" and the last three from the rich scene's
    // "420".
    EXPECT_EQ(gAreaSettings[0], (AreaRec{1, 2, 3, 4, 4, 5, 6.25f}));
    // Factors of the file are the new scene's.
    EXPECT_FLOAT_EQ(gSceneHeader.dt015, 1.25f);
}

// A record with one field put in its place.
QByteArray WithField(const QByteArray& line, int field, const char* value)
{
    // Splits at every comma, so it fits only records without a comma inside a field. Field 0 is
    // the code; the value is put in quotes without escaping.
    QList<QByteArray> fields = line.trimmed().split(',');
    fields[field] = QByteArray("\"") + value + "\"";
    return fields.join(',') + "\r\n";
}

// The scene a file gives when it is opened, without what every opening makes
// anew (scene and player ids); a blank display switch is off, as "0" is.
std::optional<SceneCopy> OpenedScene(const QByteArray& bytes, DataFileFault* fault)
{
    // The file is read before the scene is touched. A refused file therefore gives nullopt and its
    // fault, and leaves the globals as they were.
    DataFileImage image;
    if (!ReadDataFileBytes(bytes, &image, fault))
        return std::nullopt;
    MakeNewEmptyScene();
    // Set to the same number every time, so that both openings give the scene number 42 and the
    // headers can be compared.
    gMaxSceneNumber = 41;
    ImportDataFile(image);
    SceneCopy c = SceneCopy::Take();
    c.header.Scene_ID.clear();
    // Makes the two spellings of a switch that is off equal, since the export may write "0" where
    // the first file had a blank.
    c.header.dt050.replace(u' ', u'0');
    // The ids are cleared in both rosters, including entry 0, because every import makes them
    // anew.
    for (auto* roster : {&c.roster1, &c.roster2})
        for (int n = 0; n <= roster->UpperBound(); ++n) {
            (*roster)[n].dt001.clear();
            (*roster)[n].Scene_ID.clear();
        }
    return c;
}

void ExpectSameScene(const SceneCopy& a, const SceneCopy& b)
{
    EXPECT_EQ(a.header, b.header);
    // Goes through all points and not just the key points, so values left at a point the file does
    // not mention are found too.
    for (int p = 0; p <= kLastPointBound; ++p) {
        EXPECT_EQ(a.times[p], b.times[p]) << "time point " << p;
        EXPECT_EQ(a.notes[p], b.notes[p]) << "notes " << p;
        EXPECT_EQ(a.ball[p], b.ball[p]) << "ball " << p;
        for (int n = 0; n <= kPlayerBound; ++n)
            for (const auto& [ma, mb] : {std::pair{&a.motion1, &b.motion1}, std::pair{&a.motion2, &b.motion2}}) {
                // A copy, since its two positions are set to those of the other scene after the
                // check with a tolerance. The records are then compared exactly.
                PlayerMotionRec x = (*ma)(n, p);
                const PlayerMotionRec& y = (*mb)(n, p);
                EXPECT_NEAR(x.dt007, y.dt007, 1e-4) << "player " << n << "@" << p;
                EXPECT_NEAR(x.dt008, y.dt008, 1e-4) << "player " << n << "@" << p;
                x.dt007 = y.dt007;
                x.dt008 = y.dt008;
                EXPECT_EQ(x, y) << "player " << n << "@" << p;
            }
        for (int k = 0; k <= kSpaceSlotBound; ++k)
            EXPECT_EQ(a.spaces(k, p), b.spaces(k, p)) << "space " << k << "@" << p;
    }
    for (int n = 0; n <= a.roster1.UpperBound() && n <= b.roster1.UpperBound(); ++n)
        EXPECT_EQ(a.roster1[n], b.roster1[n]) << "team 1 roster " << n;
    for (int n = 0; n <= a.roster2.UpperBound() && n <= b.roster2.UpperBound(); ++n)
        EXPECT_EQ(a.roster2[n], b.roster2[n]) << "team 2 roster " << n;
    for (int i = 0; i <= kAreaBound; ++i)
        EXPECT_EQ(a.areas[i], b.areas[i]) << "area " << i;
    for (int i = 0; i <= kLinkLineBound; ++i)
        EXPECT_EQ(a.links[i], b.links[i]) << "link line " << i;
}

// A file the reader accepts exports to a file that reads back the same scene;
// a value the export would not write back is refused with its line.
TEST_F(DataFileTest, AcceptedFilesExportToFilesThatReadBackTheSame)
{
    // Shared by the two lambdas below, which copy it before changing anything, so the cases do not
    // affect one another.
    const QList<QByteArray> rich = RichFileLines();  // key points 0, 40 and 70
    // Returns the changed lines together with the line number in the file, which is where the
    // refusal is expected.
    auto replaced = [&rich](const char* code, int nth, int field, const char* value) {
        QList<QByteArray> lines = rich;
        const int at = LineOf(lines, code, nth);
        lines[at] = WithField(lines[at], field, value);
        return std::make_pair(lines, at + 1);
    };
    // The new record goes directly before the first record of the given code. For "31" this places
    // an extra "30" behind the first point's own, so only its point number is out of order.
    auto inserted = [&rich](const char* before, const QByteArray& line) {
        QList<QByteArray> lines = rich;
        const int at = LineOf(lines, before);
        lines.insert(at, line);
        return std::make_pair(lines, at + 1);
    };
    // For the accepted files the line number is not looked at, which is why the first two cases
    // can give 0.
    struct Case {
        const char* what;
        std::pair<QList<QByteArray>, int> file;  // the lines, and the line changed
        bool refused;
    };
    // The refused values are those the export would drop. A key flag other than 1 makes no key
    // point, so that point would vanish from the next file, and a curve flag of 0 gives no "122"
    // record at all.
    const Case cases[] = {
        {"the written file", {rich, 0}, false},
        {"hand-made records", {HandMadeFileLines(), 0}, false},
        {"ball kind 2.5", replaced("60", 1, 3, "2.5"), false},
        {"section start flag 7", replaced("50", 1, 7, "7"), false},
        // Not written back: refused.
        {"key flag 2 between two key points", replaced("50", 1, 3, "2"), true},
        {"key flag 0", replaced("50", 1, 3, "0"), true},
        {"key flag -1", replaced("50", 2, 3, "-1"), true},
        {"key flag 1.6", replaced("50", 0, 3, "1.6"), true},
        {"curve record without its curve flag", replaced("122", 0, 3, "0"), true},
        {"notes of no key point", inserted("31", L({"30", "SceneData", "41", "a", " ", " ", " ", " "})), true},
        {"time of no key point", inserted("52", L({"51", "Time", "41", "0", "0", "0", "0", "0"})), true},
        {"ball of no key point", inserted("110", L({"60", "Ball", "41", "1", "0.000", "0.000", "0", "0"})), true},
        {"player of no key point", inserted("121", L({"120", "1", "41", "1", "0.000", "0.000", "0", "0.00"})),
         true},
        {"free space of no key point", inserted("320", L({"310", "0", "41", "1", "0", "0", "1", "0"})), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFileFault fault;
        // Opens the file once. If it is accepted, the scene stays in the globals and the export
        // below works from it.
        const std::optional<SceneCopy> first = OpenedScene(Join(c.file.first), &fault);
        if (c.refused) {
            EXPECT_FALSE(first.has_value());
            EXPECT_EQ(fault.line, c.file.second) << fault.Message().toStdString();
            continue;
        }
        ASSERT_TRUE(first.has_value()) << fault.Message().toStdString();
        // Exports the opened scene and opens the result. The second scene must equal the first, so
        // opening and saving again changes nothing.
        const QByteArray exported = EncodeDataFile(DataFileRecords("Tactics"));
        const std::optional<SceneCopy> second = OpenedScene(exported, &fault);
        ASSERT_TRUE(second.has_value()) << fault.Message().toStdString();
        ExpectSameScene(*first, *second);
    }
}

// The edges of the ranges are taken: the reach of 500 m either way (for the
// players after the file's factors), sizes from 0, a pitch size of 0 (none)
// or 1 to 500 m, marker size classes 0 to 3.
TEST_F(DataFileTest, ValuesAtTheEdgeOfThePitchReachAreTaken)
{
    // Every value below lies exactly on a bound. The bad-file test uses values just beyond it,
    // such as 500.001.
    QList<QByteArray> lines = RichFileLines();  // factors 1.25, 2 and 0.5
    lines[LineOf(lines, "12")] = L({"12", "0", "100", " ", "0", "2", " ", "0"});
    lines[LineOf(lines, "17")] = L({"17", "1.25", "2", "0.5", "11", "0", "500", " "});
    lines[LineOf(lines, "60")] = L({"60", "Ball", "0", "1", "-500.000", "500.000", "0", "0"});
    // With the factors 1.25 and 2 this gives x = 62500 / 125 = 500 and y = -100000 / 200 = -500.
    lines[LineOf(lines, "120")] = L({"120", "1", "0", "1", "62500.000", "-100000.000", "0", "0.00"});
    lines[LineOf(lines, "122")] = L({"122", "1", "0", "1", "500", "-500", "0", "1"});
    lines[LineOf(lines, "310")] = L({"310", "0", "0", "1", "0", "0", "1", "-500"});
    lines[LineOf(lines, "320")] = L({"320", "0", "0", "500", "0", "0", "500", "0"});
    MakeNewEmptyScene();
    DataFileImage image;
    DataFileFault fault;
    ASSERT_TRUE(ReadDataFileBytes(Join(lines), &image, &fault)) << fault.Message().toStdString();
    ImportDataFile(image);
    EXPECT_EQ(gSceneHeader.dt009, 0);
    // A pitch size of 0 is taken although 0.5 is refused, so the range has a gap between 0 and 1.
    EXPECT_EQ(gSceneHeader.dt019, 0.0f);
    EXPECT_EQ(gSceneHeader.dt020, 500.0f);
    EXPECT_EQ(gBallFrames[0].dt003, -500.0f);
    EXPECT_EQ(gBallFrames[0].dt004, 500.0f);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, 500.0f);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt008, -500.0f);
    EXPECT_EQ(gTeam1Motion(1, 0).dt016, 500.0f);
    EXPECT_EQ(gTeam1Motion(1, 0).dt017, -500.0f);
    EXPECT_EQ(gSpaces(0, 0).Space_X1, -500.0f);
    EXPECT_EQ(gSpaces(0, 0).Space_Y1, 500.0f);
    EXPECT_EQ(gSpaces(0, 0).Space_X2, 0.0f);
    EXPECT_EQ(gSpaces(0, 0).Space_Y2, 500.0f);

    // A second round for the other ends: marker size class 3 instead of 0, a length of 1 instead
    // of 0, and a width of 0 instead of 500.
    lines[LineOf(lines, "12")] = L({"12", "3", "100", " ", "0", "2", " ", "0"});
    lines[LineOf(lines, "17")] = L({"17", "1.25", "2", "0.5", "11", "1", "0", " "});
    MakeNewEmptyScene();
    // The same image is used again, so a second reading has to replace the records of the first.
    ASSERT_TRUE(ReadDataFileBytes(Join(lines), &image, &fault)) << fault.Message().toStdString();
    ImportDataFile(image);
    EXPECT_EQ(gSceneHeader.dt009, 3);
    EXPECT_EQ(gSceneHeader.dt019, 1.0f);
    EXPECT_EQ(gSceneHeader.dt020, 0.0f);
}

// A scene's time (record "13", F5) and a section's own time (record "51",
// F4) are taken only within what the boards take: a time the boards would
// play for ever, backwards or with a length of dozens of digits is refused,
// naming its line; the bounds themselves are taken.
TEST_F(DataFileTest, PlayTimesOutsideWhatTheBoardsTakeAreRefusedNamingTheLine)
{
    // One good file for all cases. Each case changes a single time in a copy of it.
    const QList<QByteArray> good = RichFileLines();
    // Cuts off exactly the CR LF and puts the value in as it stands, so spellings such as
    // "1.#QNAN" reach the reader unchanged.
    auto withField = [](const QByteArray& line, int field, const char* value) {
        QList<QByteArray> fields = line.chopped(2).split(',');
        fields[field] = QByteArray("\"") + value + "\"";
        return fields.join(',') + "\r\n";
    };
    struct Case {
        const char* code;  // "13": the scene's time; "51": a section's time
        int nth;           // which record of the code (the first "51" is point 0's, a section start)
        const char* value;
        const char* reason;  // part of the refusal, or nullptr when the time is taken
    };
    // Parts of the refusal text. They tell a time out of range from a text that is no number, so a
    // case cannot pass by being refused for the other reason.
    const char* sceneTime = "場面の時間";
    const char* sectionTime = "区間の時間";
    const char* notANumber = "が数値ではありません。";
    // The scene's time runs from 1 to 9999. A section's own time may also be 0 or a fraction such
    // as 0.25, but not negative. The spellings of infinity and of no number are refused as text,
    // before any range is looked at.
    const Case cases[] = {
        {"13", 0, "-3", sceneTime},
        {"13", 0, "0", sceneTime},
        {"13", 0, "0.999", sceneTime},
        {"13", 0, "9999.01", sceneTime},
        {"13", 0, "1E+30", sceneTime},
        {"13", 0, "NaN", notANumber},
        {"13", 0, "nan", notANumber},
        {"13", 0, "-1.#IND", notANumber},
        {"13", 0, "1.#QNAN", notANumber},
        {"13", 0, "inf", notANumber},
        {"13", 0, "Infinity", notANumber},
        {"13", 0, "1", nullptr},
        {"13", 0, "9999", nullptr},
        {"51", 0, "-2", sectionTime},
        {"51", 1, "-2", sectionTime},
        {"51", 0, "-0.001", sectionTime},
        {"51", 0, "9999.01", sectionTime},
        {"51", 1, "1E+30", sectionTime},
        {"51", 0, "NaN", notANumber},
        {"51", 0, "-inf", notANumber},
        {"51", 0, "0", nullptr},
        {"51", 0, "0.25", nullptr},
        {"51", 1, "9999", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.value);
        QList<QByteArray> lines = good;
        const int at = LineOf(lines, c.code, c.nth);
        ASSERT_GE(at, 0);
        // The scene's time is field 5 of record "13", and the section's time is field 4 of record
        // "51", counted from the code as 0.
        lines[at] = withField(lines[at], c.code == std::string("13") ? 5 : 4, c.value);
        MakeNewEmptyScene();
        DataFileImage image;
        DataFileFault fault;
        const bool taken = ReadDataFileBytes(Join(lines), &image, &fault);
        if (c.reason) {
            EXPECT_FALSE(taken);
            EXPECT_EQ(fault.line, at + 1) << fault.Message().toStdString();
            EXPECT_TRUE(fault.Message().startsWith("データファイルが間違っています。"));
            EXPECT_TRUE(fault.reason.contains(QString::fromUtf8(c.reason))) << fault.Message().toStdString();
            EXPECT_TRUE(image.records.isEmpty());
            continue;
        }
        ASSERT_TRUE(taken) << fault.Message().toStdString();
        ImportDataFile(image);
        // Converted here apart from the reader, to compare with what the import stored.
        const double value = QByteArray(c.value).toDouble();
        if (c.code == std::string("13")) {
            EXPECT_EQ(gSceneHeader.dt007, value);
            EXPECT_EQ(gSceneSeconds, value);
        } else {
            // The records of the image stand in the order of the lines, one line each, so the same
            // index finds the record. The -1 for a record without a point is caught by the next
            // check.
            const int point = RecordPointOf(image.records[at]).value_or(-1);
            ASSERT_GE(point, 0);
            // This field has single precision, so the expected value is narrowed in the same way
            // before the comparison.
            EXPECT_EQ(gTimePoints[point].dt010, static_cast<float>(value));
        }
    }
}

// The largest scene the program writes: every point a key point, every
// fixed-width text at its full width in two-byte characters, the free texts
// long. It stays far below the cap, so the cap refuses no file the program
// makes; one byte above the cap is refused, naming no line.
TEST_F(DataFileTest, SizeCapRefusesNoFileTheProgramWrites)
{
    BuildRichScene();
    const QChar wide(0x6F22);  // two bytes in code page 932
    // The width counts characters, so full(60) takes 120 bytes in the file.
    auto full = [&](int width) { return QString(width, wide); };
    SceneHeader& h = gSceneHeader;
    h.dt023 = h.dt024 = full(60);
    for (QString* s : {&h.dt025, &h.dt026, &h.dt027, &h.dt028, &h.dt029, &h.dt037, &h.dt038, &h.dt039, &h.dt040,
                       &h.dt041, &h.dt043, &h.dt045})
        *s = full(2000);
    h.dt055 = full(250);
    // All 101 points are key points. With the curves the file has 112 + 101 * (86 + 34) = 12232
    // records.
    for (int p = 0; p <= 100; ++p) {
        TimePointRec& t = gTimePoints[p];
        t.dt002 = 1;
        t.dt007 = t.dt008 = full(40);
        t.dt015 = t.dt016 = full(60);
        FrameNoteRec& n = gFrameNotes[p];
        for (int k = 1; k <= 9; ++k)
            n.Line(k) = full(40);
        n.dt013 = full(60);
        for (int team = 1; team <= 2; ++team)
            for (int i = 1; i <= 17; ++i) {
                PlayerMotionRec& m = (team == 1 ? gTeam1Motion : gTeam2Motion)(i, p);
                m.dt007 = -123.456f;
                m.dt008 = 67.891f;
                // Needed for the size as well: without the flag the curve records would be left
                // out and the file would not be the largest.
                m.dt010 = 1;
                m.dt016 = -123.4567f;
                m.dt017 = 456.7891f;
                m.dt019 = m.dt020 = full(40);
                m.dt021 = full(60);
                m.dt022 = full(20);
            }
    }
    for (int team = 1; team <= 2; ++team)
        for (int i = 1; i <= 17; ++i) {
            PlayerHeaderRec& r = (team == 1 ? gTeam1Header : gTeam2Header)[i];
            r.dt006 = r.dt013 = r.dt014 = full(40);
            r.dt007 = r.dt008 = r.dt009 = r.dt012 = full(20);
        }
    const QByteArray largest = EncodeDataFile(DataFileRecords("Tactics"));
    std::cout << "[ figures  ] largest written file: " << largest.size() << " bytes, cap " << kDataFileByteCap
              << std::endl;
    // Leaves at least three times the room, so longer texts or some more records do not bring a
    // written file near the cap.
    EXPECT_LT(largest.size() * 3, kDataFileByteCap);
    DataFileImage image;
    DataFileFault fault;
    EXPECT_TRUE(ReadDataFileBytes(largest, &image, &fault)) << fault.Message().toStdString();

    // A longer explanation brings the file to the cap exactly: it is read;
    // one byte more and it is refused before it is parsed.
    h.dt025 += QString(static_cast<qsizetype>(kDataFileByteCap - largest.size()), u'x');
    // Each added 'x' is one byte in code page 932, so the text grows by just the bytes that were
    // left. The next line makes sure the size is met exactly.
    QByteArray atCap = EncodeDataFile(DataFileRecords("Tactics"));
    ASSERT_EQ(atCap.size(), kDataFileByteCap);
    const QString path = PathOf("atcap.csv");
    WriteFile(path, atCap);
    EXPECT_TRUE(ReadDataFile(path, &image, &fault)) << fault.Message().toStdString();

    // The extra byte goes into the run of 'x' in a text, so the file stays well formed and its
    // size is the only thing to refuse.
    atCap.insert(atCap.indexOf("xxxx"), 'x');
    EXPECT_FALSE(ReadDataFileBytes(atCap, &image, &fault));
    EXPECT_EQ(fault.line, 0);
    EXPECT_EQ(fault.Message(), "データファイルが間違っています。\nファイルが大きすぎます（8 MB までのファイルを開けます）。");
    // The same bytes once more through a file on disk, because ReadDataFile has to keep to the cap
    // while reading.
    WriteFile(path, atCap);
    // Cleared so that the reason checked below comes from this call and not from the one before.
    fault = {};
    EXPECT_FALSE(ReadDataFile(path, &image, &fault));
    EXPECT_TRUE(fault.reason.startsWith("ファイルが大きすぎます")) << fault.Message().toStdString();
    EXPECT_TRUE(image.records.isEmpty());
}

// A file far above the cap (1 GB, sparse) and one without an end (a device
// that never stops giving bytes) are refused after reading at most the cap:
// reading either whole would take the memory or never end.
TEST_F(DataFileTest, HugeAndEndlessFilesAreRefusedUnread)
{
    const QString path = PathOf("huge.csv");
    {
        // The inner block closes the file before it is read.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A proper first record, so that the header test further down can accept the file in spite
        // of its size.
        f.write(L({"10", "Korvanta", "Brightmoor", "Tactics", "Ver=3.12", "G", "S", "1"}));
        // Only the length is set, to 2 to the power of 30 bytes. On file systems with sparse files
        // this takes up hardly any space.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    DataFileImage image;
    DataFileFault fault;
    EXPECT_FALSE(ReadDataFile(path, &image, &fault));
    EXPECT_TRUE(fault.reason.startsWith("ファイルが大きすぎます")) << fault.Message().toStdString();
    // The header test looks at the head only.
    EXPECT_EQ(CheckDataFileHeader(path), 0);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    QFile::remove(path);

    // A device is no data file: refused unread, as a file that cannot be
    // opened.
    if (QFile::exists("/dev/zero")) {
        // Without this the reason of the huge file would still be in place if the call set none.
        fault = {};
        EXPECT_FALSE(ReadDataFile("/dev/zero", &image, &fault));
        EXPECT_TRUE(fault.reason.startsWith(QStringLiteral("ファイルを開けませんでした。\r\n\r\n「/dev/zero」")))
            << fault.Message().toStdString();
    }
}

// Every built-in scene (the lessons and default lesson of every game
// category, the strategy-board sample), exported as a user would export it
// after opening it, is read back whole and gives the same key positions: the
// ranges refuse nothing the program's own content holds.
TEST_F(DataFileTest, EveryBuiltinSceneRoundTrips)
{
    // Registering starts from empty registries, so the test sees the program's own content and
    // nothing another test registered.
    ClearBuiltinRegistry();
    ClearSampleDispatch();
    RegisterBuiltinContent();
    int scenes = 0;
    // Expects the scene to be in the globals already and replaces it with the imported one, so the
    // caller has to load again before the next call. An ASSERT in here ends only this call, and
    // the other scenes are still checked.
    auto roundTrip = [&](const QString& name, const QString& kind) {
        ++scenes;
        // The positions to compare with, taken before the globals are emptied below.
        const SceneCopy before = SceneCopy::Take();
        const QByteArray bytes = EncodeDataFile(DataFileRecords(kind));
        DataFileImage image;
        DataFileFault fault;
        ASSERT_TRUE(ReadDataFileBytes(bytes, &image, &fault))
            << name.toStdString() << ": " << fault.Message().toStdString();
        MakeNewEmptyScene();
        ImportDataFile(image);
        // The "50" records name the key points of the file. Other points are not in it and are not
        // compared.
        for (const DataFileRecord& r : image.records) {
            if (r.f[0] != "50")
                continue;
            const int p = r.f[2].toInt();
            const std::string at = name.toStdString() + "@" + std::to_string(p);
            // The file keeps three decimals of the ball position, so a built-in value with more
            // digits may come back slightly changed.
            EXPECT_NEAR(gBallFrames[p].dt003, before.ball[p].dt003, 1e-3) << at;
            EXPECT_NEAR(gBallFrames[p].dt004, before.ball[p].dt004, 1e-3) << at;
            for (int i = 1; i <= 17; ++i) {
                EXPECT_NEAR(gTeam1Motion(i, p).dt007, before.motion1(i, p).dt007, 1e-3) << at << " 1/" << i;
                EXPECT_NEAR(gTeam1Motion(i, p).dt008, before.motion1(i, p).dt008, 1e-3) << at << " 1/" << i;
                EXPECT_NEAR(gTeam2Motion(i, p).dt007, before.motion2(i, p).dt007, 1e-3) << at << " 2/" << i;
                EXPECT_NEAR(gTeam2Motion(i, p).dt008, before.motion2(i, p).dt008, 1e-3) << at << " 2/" << i;
            }
            for (int k = 0; k <= 4; ++k)
                EXPECT_EQ(gSpaces(k, p), before.spaces(k, p)) << at << " space " << k;
        }
    };
    // The four categories that have a Game_ID prefix of their own. Each is checked with its
    // lessons and its default lesson, and category 11 with the board sample as well.
    for (short category : {3, 5, 8, 11}) {
        gGameCategory = category;
        gMenuArea = "Senjutu";
        // The scene list is emptied first, so that count and list hold this category's lessons
        // only.
        gSceneCount = 0;
        gSceneList.Redim(0);
        PlayDataMakeSample();
        const short count = gSceneCount;
        // Kept as a copy because the import inside roundTrip works on the program's state. List
        // and count are put back before each lesson, so that index n still means the same lesson.
        const auto list = gSceneList;
        for (short n = 1; n <= count; ++n) {
            gSceneList = list;
            gSceneCount = count;
            // The id is read before the lesson is loaded and serves only to name the scene in
            // failures.
            const QString key = Trim(gSceneList[n].Scene_ID);
            ThemeDataLoad(n);
            roundTrip(key, "Tactics");
        }
        ClearSceneData();
        // Returns false when the category has no default lesson, and then nothing is exported for
        // it.
        if (RunDefaultLesson(category)) {
            // Has to come before the export, so that the scene is written in the state it has
            // after being opened.
            RecalcMotion();
            roundTrip(QStringLiteral("default lesson of %1").arg(category), "Tactics");
        }
        // The board sample is written as "Tboard", the kind that belongs to this area. The next
        // round of the loop sets the area back.
        gMenuArea = "Sakusen";
        ClearSceneData();
        if (category == 11) {
            ASSERT_TRUE(SakusenDataRun("Basic44202"));
            RecalcMotion();
            roundTrip("Basic44202", "Tboard");
        }
    }
    std::cout << "[ figures  ] " << scenes << " built-in scenes exported and read back" << std::endl;
    // Guards against passing without checking anything: if the registration gave no scenes, every
    // loop above would be empty and no comparison would run.
    EXPECT_GE(scenes, 8);
    // Takes the built-in content out again, so that later tests start without it.
    ClearBuiltinRegistry();
    ClearSampleDispatch();
}

}  // namespace
