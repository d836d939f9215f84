// A scene's rows and its digitise file stay a pair: a save stopped after its
// rows were committed (killed, or its file not replaced) never gets the
// rows paired with the file of an earlier save, and the user is told what
// was and was not saved. Files without a save mark load as before.
#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/Builder.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "store/DigitizeFile.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

namespace {

class DigitizePair : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        kv::test::ResetProgramState();
        InstallDigitizeFileHooks();
        SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        OpenDatabases();
    }
    void TearDown() override
    {
        gSaveCommittedHook = nullptr;
        SetClockForTest({});
        kv::test::ResetProgramState();
    }

    // Save 1: key points 0 and 40, a photo mapped at 40.
    void saveFirst()
    {
        ClearSceneData();
        ClearFrameNotes(100);
        NewSceneHeader();
        GameSceneDataSet(QStringLiteral("Pair"), QStringLiteral("対"), QStringLiteral("基本"), 8.0, 100, 0);
        TimeKeyData(0, 1, 3.0f, QString(), QString());
        TimeKeyData(40, 0, 3.0f, QString(), QString());
        Team1PlayerPos(1, 40, -5, 3, 0);
        RecalcMotion();
        gDataSource = 21;
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/save1.jpg");
        gDigitizeTbl[40][0] = 40;
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("対")));
        ASSERT_EQ(gDigitizeFilePath, path());
        dialogs.messages.clear();
    }

    // Save 2 changes the rows (a new key point 70, a player moved) and maps
    // its photo at 70 instead of 40.
    static void changeForSecond()
    {
        TimeKeyData(70, 0, 3.0f, QString(), QString());
        Team1PlayerPos(1, 70, 8, -2, 90);
        RecalcMotion();
        gDigitizePicPath[40].clear();
        gDigitizeTbl[40].fill(0.0);
        gDigitizePicPath[70] = QStringLiteral("/photos/save2.jpg");
        gDigitizeTbl[70][0] = 70;
    }

    static QString path() { return DigitizeFilePathFor(Trim(gSceneHeader.Scene_ID)); }

    // The stored scene loaded again into a wiped scene (header kept).
    static void reload()
    {
        const SceneHeader h = gSceneHeader;
        ResetSceneState();
        ResetDigitizeState();
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        gSceneHeader = h;
        LoadScene(gUserDb, Trim(h.Scene_ID), 17);
    }

    // The loaded rows are those of save 2.
    static void expectRowsOfSecondSave()
    {
        EXPECT_EQ(gTimePoints[40].dt002, 1);
        EXPECT_EQ(gTimePoints[70].dt002, 1);
        EXPECT_NEAR(gTeam1Motion(1, 70).dt007, 8.0, 1e-3);
    }
};

TEST_F(DigitizePair, ASaveAndALoadKeepThePair)
{
    saveFirst();
    changeForSecond();
    ASSERT_TRUE(OverwriteScene());
    reload();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    expectRowsOfSecondSave();
    EXPECT_EQ(gDigitizeFilePath, path());
    EXPECT_EQ(gDigitizePicPath[70], QStringLiteral("/photos/save2.jpg"));
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());
}

TEST_F(DigitizePair, AFileThatCannotBeReplacedIsToldAndNotPairedWithTheNewRows)
{
    saveFirst();
    changeForSecond();
    gSaveCommittedHook = [] { throw AppError(err::PathFileAccess, QStringLiteral("replacement refused")); };
    // The rows are saved: the save says so, and that the file was not.
    EXPECT_TRUE(OverwriteScene());
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileNotSavedMessage});
    EXPECT_FALSE(QFileInfo::exists(DigitizeStagingPathFor(path())));
    gSaveCommittedHook = nullptr;

    // The old file is still there, but it belongs to save 1.
    dialogs.messages.clear();
    reload();
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileMismatchMessage});
    expectRowsOfSecondSave();
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());
    EXPECT_NE(gDigitizeTbl[40][0], 40.0);

    // The next save makes the pair whole again.
    changeForSecond();
    dialogs.messages.clear();
    ASSERT_TRUE(OverwriteScene());
    reload();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(gDigitizePicPath[70], QStringLiteral("/photos/save2.jpg"));
}

TEST_F(DigitizePair, AKillBetweenTheRowsAndTheFileLoadsTheSaveWhole)
{
    saveFirst();
    changeForSecond();
    // The save runs in a child process that dies right after the commit.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        gSaveCommittedHook = [] { ::_exit(0); };
        OverwriteScene();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFileInfo::exists(DigitizeStagingPathFor(path())));

    reload();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    expectRowsOfSecondSave();
    // The file the killed save had written is the one put in place.
    EXPECT_EQ(gDigitizeFilePath, path());
    EXPECT_EQ(gDigitizePicPath[70], QStringLiteral("/photos/save2.jpg"));
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(DigitizeStagingPathFor(path())));

    // Without the staged file the old one is refused, not paired.
    saveFirst();
    changeForSecond();
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        gSaveCommittedHook = [] { ::_exit(0); };
        OverwriteScene();
        ::_exit(3);
    }
    ASSERT_EQ(waitpid(second, &status, 0), second);
    ASSERT_TRUE(QFile::remove(DigitizeStagingPathFor(path())));
    reload();
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileMismatchMessage});
    expectRowsOfSecondSave();
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());
}

TEST_F(DigitizePair, AFileWithoutASaveMarkLoadsAsBefore)
{
    saveFirst();
    changeForSecond();
    ASSERT_TRUE(OverwriteScene());
    // A file as earlier versions wrote it: no mark, whatever the rows.
    gDigitizePicPath[70] = QStringLiteral("/photos/older.jpg");
    WritePitchImageFile(path(), 0);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(DigitizeSaveMarkOf(f.readAll()).isEmpty());
    f.close();
    reload();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(gDigitizeFilePath, path());
    EXPECT_EQ(gDigitizePicPath[70], QStringLiteral("/photos/older.jpg"));
}

TEST_F(DigitizePair, OversizeDigitiseFilesAreRefusedUnread)
{
    saveFirst();
    // A file far larger than any the program writes: refused with its own
    // message, the table unchanged.
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(kDigitizeFileMaxBytes + 1));
    }
    DigitizeTableClear();
    EXPECT_EQ(ReadPitchImageFile(path()), -1);
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileTooLargeMessage});
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());

    // One just at the limit is read (and refused here only for its content).
    dialogs.messages.clear();
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(kDigitizeFileMaxBytes));
    }
    EXPECT_EQ(ReadPitchImageFile(path()), -1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("ファイルが正しくありません。")});
}

}  // namespace
