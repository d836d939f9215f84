// The scene source exporter: the current scene as builder statements, the
// proposed file name, and where (and whether) the file is written.
#include "store/SampleDataMake.h"

#include "platform/Cp932.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Decodes the literals as UTF-8, which the Japanese texts in the expected statements need.
QString U(const char* s) { return QString::fromUtf8(s); }

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file, so tests that
    // care check for existence separately.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the exporter on the global scene with scripted dialogs in place of real ones. A test queues
// the answers first, calls the exporter, and then looks at the recorded prompts and messages and
// at the files on disk.
class SceneSourceExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        // A player is exported when dt018 is not 0. Setting it to 0 for both teams means that only
        // players a test turns on appear in the output.
        for (int s = 0; s <= gTeam1Header.UpperBound(); ++s)
            gTeam1Header[s].dt018 = 0;
        for (int s = 0; s <= gTeam2Header.UpperBound(); ++s)
            gTeam2Header[s].dt018 = 0;
    }
    void TearDown() override { ResetSceneState(); }

    // A small scene: key points 0 and 50 (point 20 is no key point), one shown
    // player in each team, one hidden player with positions, one free space,
    // one area and one link line, and entries that must not be written.
    static void MakeScene()
    {
        SceneHeader& h = gSceneHeader;
        // The blanks filling the id to its width must be gone in the statement, which expects
        // "GmSc0001".
        h.Scene_ID = QStringLiteral("GmSc0001                           ");
        h.dt023 = U(" 4-4-2:試合 ");
        // Quotes would break the generated string literal, so each becomes a blank: it's "it" is
        // expected as it s, two blanks, it, and one closing blank.
        h.dt024 = U("it's \"it\"");
        h.dt007 = 1.5;
        h.dt010 = 100;
        h.dt032 = QStringLiteral("System");
        h.dt033 = QStringLiteral("System,Basic1");
        h.dt050 = QStringLiteral("0100");
        h.dt025 = U("説明1");
        // An empty text is written as a single blank between the quotes, not as "".
        h.dt029 = QString();
        h.dt037 = U("課題1");
        gTimePoints[0].dt002 = 1;
        gTimePoints[0].dt006 = 1;
        gTimePoints[0].dt007 = U("前半");
        // Because dt002 is 0 here, the note and the player position set for point 20 below must
        // not show up.
        gTimePoints[20].dt002 = 0;
        gTimePoints[50].dt002 = 1;
        gTimePoints[50].dt006 = 1;
        gTimePoints[50].dt010 = 2.5f;
        gFrameNotes[0].Line(1) = U("  it's \"q\"  ");
        gFrameNotes[0].Line(6) = U("六行目");
        gFrameNotes[20].Line(1) = U("no key point");
        gBallFrames[0].dt003 = 5;
        // Positions are written with two decimals, so 0.004 appears as 0.00.
        gBallFrames[0].dt004 = 0.004f;
        gBallFrames[0].dt022 = QStringLiteral("White");
        gBallFrames[50].dt003 = -20.41f;
        PlayerHeaderRec& p3 = gTeam1Header[3];
        p3.dt018 = 1;
        p3.dt005 = 7;
        p3.dt006 = U("1:DF-2");
        p3.dt007 = QStringLiteral("D2");
        p3.dt008 = QStringLiteral("DF");
        p3.dt009 = QString();
        gTeam1Header[4].dt018 = 0;
        gTeam1Header[4].dt006 = U("hidden");
        // A position alone does not make a player visible: player 4 has one but dt018 is 0, so no
        // statement is expected.
        gTeam1Motion(4, 0).dt007 = 9;
        gTeam1Motion(3, 0) = {};
        gTeam1Motion(3, 0).dt007 = -20.41f;
        gTeam1Motion(3, 0).dt008 = 5;
        gTeam1Motion(3, 0).dt011 = 233;
        gTeam1Motion(3, 20).dt007 = 3;
        gTeam1Motion(3, 50).dt011 = -90;
        PlayerHeaderRec& q1 = gTeam2Header[1];
        // A value other than 1 also counts as shown.
        q1.dt018 = 3;
        q1.dt005 = 1;
        q1.dt006 = U("2:GK-1");
        q1.dt007 = QStringLiteral("K1");
        q1.dt008 = QStringLiteral("GK");
        q1.dt009 = QStringLiteral("GK");
        gTeam2Motion(1, 50).dt007 = 50;
        gTeam2Motion(1, 50).dt011 = 180;
        gSpaces(1, 0).Space_Disp = 1;
        gSpaces(1, 0).Space_X1 = 10;
        // Expected as -3.26, which shows rounding to two decimals and not cutting.
        gSpaces(1, 0).Space_Y1 = -3.256f;
        gSpaces(1, 0).Space_X2 = 8;
        gSpaces(1, 0).Space_Y2 = 6.5f;
        gSpaces(1, 50).Space_Disp = 0;
        // This space is switched on like space 1, yet no statement is expected for it.
        gSpaces(5, 0).Space_Disp = 1;
        // Of the four area entries only 6 is expected in the output. Entry 7 is off, and 5 and 10
        // are left out although they are on.
        gAreaSettings[5].dt002 = 1;
        gAreaSettings[6].dt002 = 2;
        gAreaSettings[6].dt003 = 1.2f;
        gAreaSettings[6].dt008 = -4;
        gAreaSettings[7].dt002 = 0;
        gAreaSettings[10].dt002 = 1;
        gLinkLines[0].dt002 = 1;
        gLinkLines[0].dt003 = 1;
        gLinkLines[0].dt004 = 3;
        gLinkLines[0].dt005 = 2;
        gLinkLines[0].dt006 = 1;
        // Neither a dt002 of -1 nor the entry at index 16 gives a line statement; only entry 0
        // does.
        gLinkLines[1].dt002 = -1;
        gLinkLines[16].dt002 = 1;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(SceneSourceExport, StatementsOfASmallSceneInTheirForms)
{
    MakeScene();
    const SceneHeader before = gSceneHeader;
    // The order is part of the contract: four header statements, notes by key point, names of both
    // teams, time points, ball, player positions, then spaces, areas and lines. A shown player
    // gets a statement for each key point even when the position is all zero, as player 1 of team
    // 2 does at point 0. Facings carry one decimal, positions two.
    const QStringList expected = {
        U("Call GameSceneDataSet(\"GmSc0001\",\"4-4-2:試合\",\"it s  it \",1.5,100)"),
        U("Call GameSceneDataControlSet(\"System\",\"System,Basic1\",\"0100\")"),
        U("Call GameSceneDataExpSet(\"説明1\",\" \",\" \",\" \",\" \")"),
        U("Call GameSceneDataInfSet(\"課題1\",\" \",\" \",\" \",\" \")"),
        U("Call SceneDataToTable(0,\"it s  q \",\" \",\" \",\" \",\" \")"),
        U("Call SceneDataToTable(50,\" \",\" \",\" \",\" \",\" \")"),
        U("Call Team1PlayerName(3,7,\"1:DF-2\",\"D2\",\"DF\",\" \")"),
        U("Call Team2PlayerName(1,1,\"2:GK-1\",\"K1\",\"GK\",\"GK\")"),
        U("Call TimeKeyData(0,1,0,\"前半\",\" \")"),
        U("Call TimeKeyData(50,1,2.5,\" \",\" \")"),
        U("Call BallPosData(0,5.00,0.00,\"White\",\" \",\" \")"),
        U("Call BallPosData(50,-20.41,0.00,\" \",\" \",\" \")"),
        U("Call Team1PlayerPos(3,0,-20.41,5.00,233.0)"),
        U("Call Team1PlayerPos(3,50,0.00,0.00,-90.0)"),
        U("Call Team2PlayerPos(1,0,0.00,0.00,0.0)"),
        U("Call Team2PlayerPos(1,50,50.00,0.00,180.0)"),
        U("Call SceneSpaceToTable(1,0,1,10.00,-3.26,8.00,6.50)"),
        U("Call SceneCircleToTable(6,2,1.20,0.00,0.00,0.00,0.00,-4.00)"),
        U("Call SceneLineToTable(0,1,1,3,2,1)"),
    };
    const QStringList got = SampleDataStatements();
    EXPECT_EQ(got.size(), expected.size());
    // The size check above does not stop the test, so the loop ends at the shorter list. It can
    // then name the first differing statement without reading past either end.
    for (int i = 0; i < std::min(got.size(), expected.size()); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    // The scene is only read.
    EXPECT_EQ(gSceneHeader, before);
    EXPECT_EQ(gFrameNotes[0].Line(1), U("  it's \"q\"  "));
}

TEST_F(SceneSourceExport, AnEmptySceneStillWritesItsFourHeaderStatements)
{
    // Without a key point there are no note, time, ball or position statements, which leaves the
    // four header ones.
    gTimePoints[0].dt002 = 0;
    gSceneHeader.dt007 = 5;
    const QStringList got = SampleDataStatements();
    // Has to stop the test on a wrong size, because the next lines index into the list.
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[0], U("Call GameSceneDataSet(\" \",\" \",\" \",5,0)"));
    EXPECT_EQ(got[1], U("Call GameSceneDataControlSet(\" \",\" \",\" \")"));
}

TEST_F(SceneSourceExport, ProposedNameDropsColonsAndStaysAPlainFileName)
{
    struct Case {
        const char* name;
        const char* proposed;
    };
    // The ASCII colon, slashes and leading dots are dropped and outer blanks trimmed, so 22:45:49
    // becomes 224549. The full-width colon stays. An empty scene name leaves just the fixed
    // ending.
    const Case cases[] = {
        {" 4-4-2:試合 ", "4-4-2試合のデータ"},
        {"戦術-システム 2026-12-12 22:45:49", "戦術-システム 2026-12-12 224549のデータ"},
        {"全角：コロン", "全角：コロンのデータ"},
        {"../上/下", "上下のデータ"},
        {"", "のデータ"},
    };
    for (const Case& c : cases) {
        gSceneHeader.dt023 = U(c.name);
        EXPECT_EQ(SampleDataDefaultName(), U(c.proposed)) << c.name;
    }
}

TEST_F(SceneSourceExport, WritesTheProposedFileInTheProgramFolderWithCrLf)
{
    MakeScene();
    // Queues the proposed name as the typed answer, like a user who accepts the default.
    dialogs.inputAnswers.push_back(SampleDataDefaultName());
    ASSERT_TRUE(SampleDataMake());
    EXPECT_EQ(dialogs.prompts.last(), U("ファイル名を入力してください"));
    EXPECT_EQ(dialogs.inputTitles.last(), U("データファイルの名称"));
    EXPECT_EQ(dialogs.inputDefaults.last(), U("4-4-2試合のデータ"));
    const QString path = gProgramRoot + U("/4-4-2試合のデータ");
    ASSERT_TRUE(QFileInfo::exists(path));
    const QByteArray bytes = ReadBytes(path);
    // Joining puts line ends only between statements; the extra one shows that the last statement
    // is closed with CR LF too.
    EXPECT_EQ(FromCp932(bytes), SampleDataStatements().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // Decoding alone would hide a wrong encoding of the text, so the raw bytes are searched for
    // the Cp932 form as well.
    EXPECT_TRUE(bytes.contains(ToCp932(U("試合"))));
    EXPECT_EQ(dialogs.messages.last(), gProgramRoot + U("にデータを出力しました。"));
    EXPECT_EQ(dialogs.titles.last(), U("コルヴァンタ"));
}

TEST_F(SceneSourceExport, CancelOrBlankWritesNothingAndSaysNothing)
{
    MakeScene();
    const QStringList before = QDir(gProgramRoot).entryList(QDir::Files);
    // An empty optional stands for cancelling the input box. The answer of three blanks further
    // down counts as no name and ends the same way.
    dialogs.inputAnswers.push_back(std::nullopt);
    EXPECT_FALSE(SampleDataMake());
    dialogs.inputAnswers.push_back(QStringLiteral("   "));
    EXPECT_FALSE(SampleDataMake());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Comparing the whole listing catches a file written under an unexpected name too.
    EXPECT_EQ(QDir(gProgramRoot).entryList(QDir::Files), before);
}

TEST_F(SceneSourceExport, TypedPathsNeverLeaveTheProgramFolder)
{
    MakeScene();
    const QString parent = QFileInfo(gProgramRoot).absolutePath();
    struct Case {
        const char* typed;
        const char* written;  // in the program folder; empty: nothing written
    };
    // Both kinds of slash and the leading dots are removed, so "../x" is written as "x" and "a/b"
    // as "ab". For "/" nothing is left, and the call returns false as for a blank name.
    const Case cases[] = {{"../x", "x"}, {"a/b", "ab"}, {"..\\y", "y"}, {"/", ""}};
    for (const Case& c : cases) {
        dialogs.inputAnswers.push_back(U(c.typed));
        const bool written = SampleDataMake();
        // The first character of written is the end mark when the text is empty, so this expects
        // true exactly for the cases with a file name.
        EXPECT_EQ(written, *c.written != 0) << c.typed;
        if (written) {
            EXPECT_TRUE(QFileInfo::exists(gProgramRoot + u'/' + U(c.written))) << c.typed;
        }
    }
    // The names as typed must not have been followed either: no file beside the program folder and
    // none in a subfolder.
    EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(gProgramRoot + QStringLiteral("/a/b")));
    EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("/y")));
}

TEST_F(SceneSourceExport, AsksBeforeReplacingAndReportsAFailedWrite)
{
    MakeScene();
    const QString path = gProgramRoot + QStringLiteral("/out");
    {
        // The inner block closes the file at its end, so "old" is on disk before the exporter
        // looks at it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.inputAnswers.push_back(QStringLiteral("out"));
    // Answering No returns false and keeps the old content. The same name with Yes below replaces
    // it.
    dialogs.messageAnswers.push_back(MsgResult::No);
    EXPECT_FALSE(SampleDataMake());
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));
    dialogs.inputAnswers.push_back(QStringLiteral("out"));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_TRUE(SampleDataMake());
    EXPECT_TRUE(ReadBytes(path).startsWith("Call GameSceneDataSet("));

    // A folder of the typed name cannot be replaced by a file: a message, no crash.
    ASSERT_TRUE(QDir(gProgramRoot).mkdir(QStringLiteral("taken")));
    dialogs.inputAnswers.push_back(QStringLiteral("taken"));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_FALSE(SampleDataMake());
    EXPECT_TRUE(dialogs.messages.last().startsWith(U("データを出力できませんでした。"))) << dialogs.messages.last().toStdString();
    // The failed write must leave the folder in place, even though the queued answer was Yes.
    EXPECT_TRUE(QFileInfo(gProgramRoot + QStringLiteral("/taken")).isDir());
}
