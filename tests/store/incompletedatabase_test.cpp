// A database of the program's at the name that lacks one of the tables
// every version of the program made (dropped by another program, or a file
// left part-made): the start and every road of the user on the store say
// that the database's data is damaged, naming the file, and never send the
// user to look for write protection or another program; nothing is written
// into it.
#include "app/AppState.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/DatabaseFiles.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

class IncompleteDatabase : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    QString sceneId;

    void SetUp() override
    {
        test::ResetProgramState();
        test::OpenOwnSceneStore();
        QFile::remove(gUserDbPath);
        CloseDatabases();
        OpenDatabases();
        test::MakeSmallOwnScene(QStringLiteral("Incomplete"), QStringLiteral("場面"));
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("場面")));
        sceneId = Trim(gSceneHeader.Scene_ID);
        dialogs.messages.clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    // The database closed, one of its tables dropped apart.
    void dropTable(const QString& table)
    {
        CloseDatabases();
        SceneDatabase db;
        db.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
        db.Exec(QStringLiteral("DROP TABLE ") + table);
        db.Close();
    }
};

}  // namespace

TEST_F(IncompleteDatabase, ADatabaseWithoutOneOfItsTablesIsToldAsDamaged)
{
    const QString damaged = QStringLiteral("「%1」のデータが壊れています。").arg(QDir::toNativeSeparators(gUserDbPath));
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"a list read",
         [] {
             ForgetOwnScenesNotListedTold();
             LoadSceneList();
             TellOwnScenesNotListed();
         }},
        {"a copy (複製)", [] { AddSceneCopy(QStringLiteral("複製した場面")); }},
        {"a save (保存)",
         [this] {
             gSceneHeader.Scene_ID = PadTo(sceneId, 35);
             OverwriteScene();
         }},
        {"a row read",
         [this] {
             ForgetRefusedDatabaseFile();
             ClearSceneData();
             gSceneHeader.Scene_ID = PadTo(sceneId, 35);
             LoadScene(gUserDb, sceneId, 17);
         }},
    };
    for (const QString& table : {QStringLiteral("PwData05Tbl06"), QStringLiteral("PwData05Tbl01")}) {
        SCOPED_TRACE(table.toStdString());
        dropTable(table);
        const QByteArray before = digestOf(gUserDbPath);
        // The start.
        EXPECT_THROW(OpenDatabases(), std::exception);
        const QString start = UserDatabaseNotOpenedMessage();
        EXPECT_TRUE(start.contains(damaged)) << start.toStdString();
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            road.take();
            const QString told = dialogs.messages.join(u'|');
            EXPECT_TRUE(told.contains(damaged)) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("書き込み禁止"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("ほかのプログラム"))) << told.toStdString();
        }
        EXPECT_EQ(digestOf(gUserDbPath), before);
        // A new database in its place for the next table.
        CloseDatabases();
        QFile::remove(gUserDbPath);
        OpenDatabases();
        test::MakeSmallOwnScene(QStringLiteral("Incomplete"), QStringLiteral("場面"));
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("場面")));
        sceneId = Trim(gSceneHeader.Scene_ID);
    }
}

// The words for a damaged database say what brings the data back: the
// damaged file kept aside, a backup put at the name. Done as they say, the
// start reads the scenes of the backup.
TEST_F(IncompleteDatabase, ADamagedDatabaseIsAdvisedToBeReplacedByItsBackup)
{
    const QString backup = roots.base() + QStringLiteral("/backup.mdb");
    const QString aside = roots.base() + QStringLiteral("/damaged.mdb");
    CloseDatabases();
    ASSERT_TRUE(QFile::copy(gUserDbPath, backup));
    OpenDatabases();
    dropTable(QStringLiteral("PwData05Tbl06"));
    const QByteArray damagedBytes = digestOf(gUserDbPath);
    CloseDatabases();
    EXPECT_THROW(OpenDatabases(), std::exception);
    const QString start = UserDatabaseNotOpenedMessage();
    const QString db = QDir::toNativeSeparators(gUserDbPath);
    EXPECT_TRUE(start.contains(QStringLiteral("「%1」のデータが壊れています。").arg(db))) << start.toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("削除せずに別の場所へ移して"))) << start.toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("バックアップしておいたこのファイル（またはそのコピー）を「%1」に置いて").arg(db)))
        << start.toStdString();

    // As the words say.
    ASSERT_TRUE(QFile::rename(gUserDbPath, aside));
    ASSERT_TRUE(QFile::copy(backup, gUserDbPath));
    CloseDatabases();
    EXPECT_NO_THROW(OpenDatabases());
    EXPECT_EQ(digestOf(aside), damagedBytes);
    ForgetOwnScenesNotListedTold();
    LoadSceneList();
    bool listed = false;
    for (int n = 1; n <= gSceneCount; ++n)
        listed = listed || Trim(gSceneList[n].Scene_ID) == sceneId;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}
