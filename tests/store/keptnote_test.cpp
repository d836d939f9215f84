// What is no regular file in the place of a scene's digitise file or of the
// note beside it that lists the copies a save kept beside it: a named pipe,
// a folder or a device there never holds a load, and never stops a save. A
// save that must keep the user's file beside keeps it under its other name
// all the same and says where; nothing of the user's is lost, and what lies
// in the note's place stays as it was.
#include "app/AppState.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"
#include "platform/Text.h"
#include "scene/DigitizeTable.h"
#include "scene/SceneState.h"
#include "store/DigitizeFile.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/DatabaseFiles.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"
#include "support/WriteFailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

class KeptNote : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        test::ResetProgramState();
        InstallDigitizeFileHooks();
        test::OpenOwnSceneStore();
    }
    void TearDown() override { test::ResetProgramState(); }

    static QString path() { return DigitizeFilePathFor(Trim(gSceneHeader.Scene_ID)); }

    // The stored scene loaded again into a wiped scene, as a row click does.
    static void reload()
    {
        const SceneHeader h = gSceneHeader;
        test::WipeSceneForLoad(h);
        LoadScene(gUserDb, Trim(h.Scene_ID), 17);
    }

    static QByteArray bytesOf(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

// The scene's place holds a digitise file of another save, which the load
// does not read; the note's place holds something that is no file. The save
// keeps the user's file beside and says so, the next load reads the saved
// scene's own file, and the thing in the note's place is left alone.
TEST_F(KeptNote, ASaveKeepsTheUsersFileBesideWhateverLiesInTheNotesPlace)
{
    test::HangGuard guard(QStringLiteral("start"));
    int round = 0;
    for (const test::SpecialKind& k : test::SpecialKindsWithoutDevices()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("a save with a ") + QString::fromLatin1(k.name) + QStringLiteral(" as the note"));
        test::MakeSmallOwnScene(QStringLiteral("Kept") + QString::number(++round), QStringLiteral("控え"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/first.jpg");
        gDigitizeTbl[40][0] = 40;
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("控え")));
        ASSERT_EQ(gDigitizeFilePath, path());

        // The user's file of another save in the scene's place.
        gDigitizePicPath[40] = QStringLiteral("/photos/users.jpg");
        WritePitchImageFile(path(), 0);
        {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
            f.write(DigitizeSaveMarkLine(QString(64, u'7')));
        }
        const QByteArray users = bytesOf(path());
        const QString note = DigitizeKeptNotePathFor(path());
        ASSERT_TRUE(test::MakeSpecial(k.kind, note));

        dialogs.messages.clear();
        reload();
        EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileMismatchMessage});

        dialogs.messages.clear();
        gDigitizePicPath[40] = QStringLiteral("/photos/again.jpg");
        gDigitizeTbl[40][0] = 40;
        EXPECT_TRUE(OverwriteScene());
        const QString kept = path().chopped(4) + QStringLiteral("（別の保存のファイル）.csv");
        EXPECT_EQ(dialogs.messages, QStringList{DigitizeFileKeptAsideMessage(kept)});
        EXPECT_EQ(bytesOf(kept), users);
        // The thing in the note's place is as it was.
        const QFileInfo noteInfo(note);
        const bool link = k.kind == test::Special::LinkToPipe || k.kind == test::Special::LinkToFolder;
        EXPECT_EQ(noteInfo.isSymLink(), link);
        EXPECT_EQ(noteInfo.isDir(), k.kind == test::Special::Folder || k.kind == test::Special::LinkToFolder);
        EXPECT_FALSE(noteInfo.isFile());

        // The next load reads this save's file, and says nothing.
        dialogs.messages.clear();
        reload();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/again.jpg"));
        EXPECT_EQ(gDigitizeFilePath, path());
        test::RemoveSpecial(note);
    }
}

// What is no file in the place of the scene's digitise file itself: the
// load says it cannot read it, and the save that follows stores the scene
// without a wait. A folder stays and the save says its file was not put in
// place; anything else (a pipe, a link) gives way to the scene's own file,
// and a link's target is never touched.
TEST_F(KeptNote, ASaveOverWhatIsNoFileInTheScenesPlaceNeverWaits)
{
    test::HangGuard guard(QStringLiteral("start"));
    int round = 0;
    for (const test::SpecialKind& k : test::SpecialKinds()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("a save over a ") + QString::fromLatin1(k.name));
        test::MakeSmallOwnScene(QStringLiteral("Place") + QString::number(++round), QStringLiteral("場所"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/first.jpg");
        gDigitizeTbl[40][0] = 40;
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("場所")));
        ASSERT_TRUE(test::MakeSpecial(k.kind, path()));

        dialogs.messages.clear();
        reload();
        // What lies there is named, with what to do.
        EXPECT_EQ(dialogs.messages,
                  QStringList{kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(path())});
        dialogs.messages.clear();
        gDigitizePicPath[40] = QStringLiteral("/photos/again.jpg");
        gDigitizeTbl[40][0] = 40;
        EXPECT_TRUE(OverwriteScene());
        const bool folder = k.kind == test::Special::Folder;
        if (folder) {
            // The folder is named, and that it is one.
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[0], kDigitizeFileNotSavedMessage, path(),
                                             QStringLiteral("フォルダーがあります")));
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{});
        }
        EXPECT_EQ(QFileInfo(path()).isDir(), folder);
        // What a link led to is as it was.
        const QString target = path() + QStringLiteral(".target");
        if (k.kind == test::Special::LinkToPipe || k.kind == test::Special::LinkToFolder
            || k.kind == test::Special::LinkToDevice) {
            EXPECT_TRUE(QFileInfo(target).exists() || QFileInfo(target).isSymLink());
        }

        // The next load reads the saved photos (from beside a folder).
        dialogs.messages.clear();
        reload();
        EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/again.jpg"));
        EXPECT_EQ(dialogs.messages, folder ? QStringList{kDigitizeFileNotInPlaceMessage} : QStringList{});
        test::RemoveSpecial(path());
        QFile::remove(DigitizeStagingPathFor(path()));
    }
}

namespace {

QString shapeOf(const QString& p)
{
    const QFileInfo info(p);
    return QString::number(info.isSymLink()) + QString::number(info.isDir()) + QString::number(info.exists())
           + QString::number(info.isFile());
}

}  // namespace

// Something that is no file in the place of the user database's journal,
// or in the place of the open database itself: a save never waits on it (a
// pipe in the journal's place held it for over 20 s), fails at once and
// names it with what to do; what lies there is left as it was, nothing is
// made through a link, and once it is gone the scene saves again.
TEST_F(KeptNote, ASaveWithWhatIsNoFileInTheDatabasesOrJournalsPlaceFailsAtOnceAndNamesIt)
{
    test::HangGuard guard(QStringLiteral("start"));
    const QString db = gUserDbPath;
    const QString aside = db + QStringLiteral(".aside");
    const struct {
        const char* name;
        QString place;
    } places[] = {
        {"journal", db + QStringLiteral("-journal")},
        // The open database's file is moved aside meanwhile (the engine
        // keeps reading it) and comes back afterwards.
        {"database", db},
    };
    int round = 0;
    for (const auto& p : places) {
        for (const test::Planting& k : test::Plantings()) {
            const std::string what = std::string(p.name) + ": " + k.name;
            SCOPED_TRACE(what);
            guard.Doing(QStringLiteral("a save with ") + QString::fromStdString(what));
            test::MakeSmallOwnScene(QStringLiteral("Jrnl") + QString::number(++round), QStringLiteral("日誌"));
            ASSERT_TRUE(SaveSceneAs(QStringLiteral("日誌")));
            if (p.place == db) {
                ASSERT_TRUE(QFile::rename(db, aside));
            }
            ASSERT_TRUE(k.make(p.place));
            const QString before = shapeOf(p.place);
            dialogs.messages.clear();
            gTimePoints[40].dt003 = QStringLiteral("変更");
            EXPECT_FALSE(OverwriteScene());
            EXPECT_EQ(dialogs.messages,
                      QStringList{kSaveFailedMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(p.place)});
            EXPECT_EQ(shapeOf(p.place), before);
            if (k.kind == test::Planting::Dangling) {
                EXPECT_FALSE(test::DanglingTargetMade(p.place));
            }
            test::RemoveSpecial(p.place);
            if (p.place == db) {
                ASSERT_TRUE(QFile::rename(aside, db));
            }
            dialogs.messages.clear();
            EXPECT_TRUE(OverwriteScene());
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        }
    }
}

// Something that is no file where a save stages the scene's digitise file
// ("<id>Digitize.csv.saving", a name of the program's own that a save never
// leaves anything but a regular file at): as with the note beside, the save
// is not stopped by it. It is moved beside under a name that says why and
// the user is told where; never followed, emptied or removed. The save
// stores the scene with its photos, and the next load reads them.
TEST_F(KeptNote, ASaveMovesWhatIsNoFileInTheStagesPlaceAsideAndSaves)
{
    test::HangGuard guard(QStringLiteral("start"));
    int round = 0;
    for (const test::Planting& k : test::Plantings()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("a save over a ") + QString::fromLatin1(k.name) + QStringLiteral(" as the stage"));
        test::MakeSmallOwnScene(QStringLiteral("Stage") + QString::number(++round), QStringLiteral("段階"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/first.jpg");
        gDigitizeTbl[40][0] = 40;
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("段階")));
        const QString stage = DigitizeStagingPathFor(path());
        ASSERT_TRUE(k.make(stage));
        const QString before = shapeOf(stage);

        dialogs.messages.clear();
        gDigitizePicPath[40] = QStringLiteral("/photos/again.jpg");
        EXPECT_TRUE(OverwriteScene());
        const QString aside = stage + QStringLiteral("（ファイルではないもの）");
        EXPECT_EQ(dialogs.messages, QStringList{DigitizeStageMovedAsideMessage(stage, aside)});
        EXPECT_EQ(shapeOf(aside), before);
        EXPECT_FALSE(QFileInfo::exists(stage) || QFileInfo(stage).isSymLink());
        if (k.kind == test::Planting::Dangling) {
            EXPECT_FALSE(test::DanglingTargetMade(stage));
        }

        dialogs.messages.clear();
        reload();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/again.jpg"));
        test::RemoveSpecial(aside);
        ::unlink(QFile::encodeName(stage + QStringLiteral(".target")).constData());
        QDir(stage + QStringLiteral(".target")).removeRecursively();
    }
}

// Links that lead nowhere at the names a save makes beside the scene's
// digitise file, and at the file itself: none is ever followed (nothing is
// made at the target). At the file, the save puts the scene's own file in
// the link's place; at the note of kept copies, the save keeps the user's
// file beside and names it all the same.
TEST_F(KeptNote, LinksThatLeadNowhereAtTheDigitiseFilesNamesAreNeverFollowed)
{
    test::HangGuard guard(QStringLiteral("dangling links"));
    // At the file itself.
    test::MakeSmallOwnScene(QStringLiteral("Dangle1"), QStringLiteral("宙"));
    DigitizeTableClear();
    gDigitizePicPath[40] = QStringLiteral("/photos/first.jpg");
    gDigitizeTbl[40][0] = 40;
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("宙")));
    ASSERT_TRUE(test::MakeDanglingLink(path()));
    reload();
    gDigitizePicPath[40] = QStringLiteral("/photos/again.jpg");
    dialogs.messages.clear();
    EXPECT_TRUE(OverwriteScene());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_FALSE(test::DanglingTargetMade(path()));
    EXPECT_TRUE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());

    // At the note, when a save keeps a file of another save beside.
    gDigitizePicPath[40] = QStringLiteral("/photos/users.jpg");
    WritePitchImageFile(path(), 0);
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(DigitizeSaveMarkLine(QString(64, u'7')));
    }
    const QString note = DigitizeKeptNotePathFor(path());
    ASSERT_TRUE(test::MakeDanglingLink(note));
    reload();
    dialogs.messages.clear();
    gDigitizePicPath[40] = QStringLiteral("/photos/third.jpg");
    EXPECT_TRUE(OverwriteScene());
    const QString kept = path().chopped(4) + QStringLiteral("（別の保存のファイル）.csv");
    EXPECT_EQ(dialogs.messages, QStringList{DigitizeFileKeptAsideMessage(kept)});
    EXPECT_FALSE(test::DanglingTargetMade(note));
    EXPECT_TRUE(QFileInfo(note).isSymLink());
    test::RemoveSpecial(note);
}

// Something that is no folder in the place of the digitise files' folder (a
// file, a named pipe, a link that leads nowhere) hides the scene's file: a
// save there could not tell what it replaces, and stored the scene as one
// without photos while the photos' file lay out of sight. The save stops,
// names the folder and changes nothing; once the folder is back, the scene
// loads with its photos.
TEST_F(KeptNote, ASaveWithWhatIsNoFolderInTheDigitiseFoldersPlaceStopsAndNamesIt)
{
    test::HangGuard guard(QStringLiteral("start"));
    struct Thing {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const std::vector<Thing> things = {
        {"file", [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
         }},
        {"named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"link that leads nowhere", [](const QString& p) { return test::MakeDanglingLink(p); }},
    };
    int round = 0;
    for (const Thing& t : things) {
        SCOPED_TRACE(t.name);
        guard.Doing(QStringLiteral("a save with a ") + QString::fromLatin1(t.name) + QStringLiteral(" as the folder"));
        test::MakeSmallOwnScene(QStringLiteral("Fold") + QString::number(++round), QStringLiteral("場所"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/kept.jpg");
        gDigitizeTbl[40][0] = 40;
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("場所")));
        const QString folder = QFileInfo(path()).path();
        const QString moved = folder + QStringLiteral(".away");
        ASSERT_TRUE(QDir().rename(folder, moved));
        ASSERT_TRUE(t.make(folder));

        // As a load with the folder gone shows it: a scene without photos.
        DigitizeTableClear();
        gTimePoints[40].dt003 = QStringLiteral("変更");
        dialogs.messages.clear();
        EXPECT_FALSE(OverwriteScene());
        EXPECT_EQ(dialogs.messages,
                  QStringList{kSaveFailedMessage + QStringLiteral("\r\n\r\n") + NotAFolderMessage(folder)});
        EXPECT_FALSE(test::DanglingTargetMade(folder));

        test::RemoveSpecial(folder);
        ::unlink(QFile::encodeName(folder).constData());
        ASSERT_TRUE(QDir().rename(moved, folder));
        dialogs.messages.clear();
        reload();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/kept.jpg"));
    }
}
