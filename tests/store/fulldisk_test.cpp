// The databases on a real small file system that fills up: a save, a copy
// or a deletion then fails, says the disk is full and names the file; once
// room is made the same step goes through, storing what is shown, and the
// database stays whole for the rest of the run. Needs the right to mount a
// file system (root in a container that allows it); skipped otherwise.
#include "app/AppState.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/StoreIntegrity.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace kv;

namespace {

class FullDisk : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    bool mounted = false;

    void SetUp() override
    {
        test::ResetProgramState();
        test::OpenOwnSceneStore();
        test::MakeSmallOwnScene(QStringLiteral("FullDisk"), QStringLiteral("満杯"));
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("満杯")));
        CloseDatabases();
        // The database folder moved onto a file system of 2 MB.
        const QString kept = roots.base() + QStringLiteral("/kept");
        ASSERT_TRUE(QDir().rename(gDatabaseFolder, kept));
        ASSERT_TRUE(QDir().mkdir(gDatabaseFolder));
        if (::mount("tmpfs", QFile::encodeName(gDatabaseFolder).constData(), "tmpfs", 0, "size=2m,mode=0755") != 0)
            GTEST_SKIP() << "mounting a file system is not allowed here (" << errno << ")";
        mounted = true;
        for (const QString& name : QDir(kept).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(kept + u'/' + name, gDatabaseFolder + u'/' + name));
        OpenDatabases();
        dialogs.messages.clear();
    }
    void TearDown() override
    {
        CloseDatabases();
        if (mounted)
            ::umount2(QFile::encodeName(gDatabaseFolder).constData(), MNT_DETACH);
        test::ResetProgramState();
    }

    QString filler() const { return gDatabaseFolder + QStringLiteral("/filler"); }
    // Fills the file system to its last byte.
    void fill() const
    {
        const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }
    void makeRoom() const { ASSERT_TRUE(QFile::remove(filler())); }

    static QString integrity() { return test::IntegrityCheck(gUserDb); }
    static int storedScenes()
    {
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT count(*) FROM PwData05Tbl01"));
        return c.Next() ? c.ValueAt(0).toInt() : -1;
    }
    static QString storedSubject(const QString& id)
    {
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT PwData05Tbl01_dt024 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"),
                                       {id});
        return c.Next() ? Trim(c.ValueAt(0).toString()) : QString();
    }
};

struct Step {
    const char* name;
    QString failedWords;
    std::function<bool(int round)> take;
};

}  // namespace

TEST_F(FullDisk, EveryStepOnAFullDiskIsToldAndGoesThroughOnceThereIsRoom)
{
    const QString id = Trim(gSceneHeader.Scene_ID);
    QString deletable;
    const Step steps[] = {
        {"save", kSaveFailedMessage,
         [&](int round) {
             gSceneHeader.Scene_ID = PadTo(id, 35);
             gSceneHeader.dt024 = PadTo(QStringLiteral("上書き %1").arg(round), 60);
             return OverwriteScene();
         }},
        {"save as new", kSaveFailedMessage,
         [&](int round) {
             gSceneHeader.dt024 = PadTo(QStringLiteral("新規 %1").arg(round), 60);
             return SaveSceneAs(QStringLiteral("新規 %1").arg(round));
         }},
        {"copy", kSaveFailedMessage,
         [&](int round) { return AddSceneCopy(QStringLiteral("複製 %1").arg(round)); }},
        {"削除", kDeleteFailedMessage, [&](int) { return DeleteSceneTold(deletable); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Something to delete that is not the scene itself.
        gSceneHeader.Scene_ID = PadTo(id, 35);
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("消す場面")));
        deletable = Trim(gSceneHeader.Scene_ID);
        gSceneHeader.Scene_ID = PadTo(id, 35);
        const int scenes = storedScenes();
        const QString subject = storedSubject(id);

        fill();
        dialogs.messages.clear();
        EXPECT_FALSE(step.take(1));
        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString told = dialogs.messages[0];
        EXPECT_TRUE(told.startsWith(step.failedWords)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("ディスクに空きがありません"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("「") + QDir::toNativeSeparators(gDatabaseFolder))) << told.toStdString();
        EXPECT_EQ(integrity(), QStringLiteral("ok"));
        EXPECT_EQ(storedScenes(), scenes);
        EXPECT_EQ(storedSubject(id), subject);

        makeRoom();
        dialogs.messages.clear();
        EXPECT_TRUE(step.take(2)) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages, QStringList{});
        EXPECT_EQ(integrity(), QStringLiteral("ok"));
    }
    // The rest of the run: the list reads, a save stores, and the database
    // opened again holds it.
    dialogs.messages.clear();
    ForgetOwnScenesNotListedTold();
    LoadSceneList();
    TellOwnScenesNotListed();
    EXPECT_EQ(dialogs.messages, QStringList{});
    gSceneHeader.Scene_ID = PadTo(id, 35);
    gSceneHeader.dt024 = PadTo(QStringLiteral("最後"), 60);
    EXPECT_TRUE(OverwriteScene());
    CloseDatabases();
    OpenDatabases();
    EXPECT_EQ(storedSubject(id), QStringLiteral("最後"));
    EXPECT_EQ(integrity(), QStringLiteral("ok"));
}
