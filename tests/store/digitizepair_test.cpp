// A scene's rows and its digitise file stay a pair: a save stopped after its
// rows were committed (killed, or its file not replaced) never gets the
// rows paired with the file of an earlier save. The file the save staged is
// put in place by the next load, and where that cannot be done the user is
// told at every load. Files of earlier versions (no mark, a mark of the rows
// only) still open.
//
// The loads that follow a stopped save run in a new process (this program
// started again, reading the same folders), as the user's next start would.
#include "scene/DigitizeTable.h"
#include "platform/RegularFile.h"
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
#include "platform/Settings.h"
#include "shell/Startup.h"
#include "platform/Cp932.h"
#include "store/DigitizeFile.h"
#include "store/SceneDataFile.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "board/ui/SceneRecords.h"
#include "strategy/TboardList.h"
#include "viewer/DataSelect.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"
#include "support/WriteFailures.h"
#include "support/ProgramState.h"
#include "support/ReadFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

// Texts in failure messages as texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a load in a new process found.
struct LoadResult {
    QString messages;   // the boxes shown, joined by '|'
    QString filePath;   // gDigitizeFilePath
    QString photo40, photo70;
    int key40 = 0, key70 = 0;
    double x70 = 0;     // team-1 player 1 at point 70
    bool ok = false;
};

const char* const kLoadOutVar = "KV_PAIR_LOAD_OUT";

class DigitizePair : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        kv::test::ResetProgramState();
        InstallDigitizeFileHooks();
        test::OpenOwnSceneStore();
    }
    void TearDown() override
    {
        for (const QString& p : std::as_const(immutable))
            test::AllowWrites(p);
        gSaveCommittedHook = nullptr;
        SetClockForTest({});
        kv::test::ResetProgramState();
    }

    // Save 1: key points 0 and 40, a photo mapped at 40.
    void saveFirst()
    {
        prepareFirst();
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("対")));
        ASSERT_EQ(gDigitizeFilePath, path());
        dialogs.messages.clear();
    }
    static void prepareFirst()
    {
        test::MakeSmallOwnScene(QStringLiteral("Pair"), QStringLiteral("対"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/save1.jpg");
        gDigitizeTbl[40][0] = 40;
    }

    // The scene's file as an earlier version wrote it, from the table in
    // memory: without a mark, or with the mark of the detail rows only.
    enum class Earlier { NoMark, RowsMark, OtherRowsMark };
    static void writeEarlierFile(Earlier kind)
    {
        WritePitchImageFile(path(), 0);
        if (kind == Earlier::NoMark)
            return;
        const QString mark = kind == Earlier::RowsMark ? SceneRowsMark(gUserDb, Trim(gSceneHeader.Scene_ID))
                                                       : QString(64, u'0');
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(ToCp932(QuotedRecordLine({QStringLiteral("90"), mark})));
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
    static QString staged() { return DigitizeStagingPathFor(path()); }

    QStringList immutable;
    // The scene's file made impossible to replace; skips the test where the
    // system does not allow it.
    bool lockFile()
    {
        if (!test::ForbidWrites(path()))
            return false;
        immutable << path();
        return true;
    }
    // The one box of a save whose file could not be put in place: it names
    // the file and what stood in the way there.
    ::testing::AssertionResult toldFileNotPutInPlace(const QString& words) const
    {
        if (dialogs.messages.size() != 1)
            return ::testing::AssertionFailure() << dialogs.messages.join(u'|').toStdString();
        return test::ToldInJapanese(dialogs.messages[0], kDigitizeFileNotSavedMessage, path(), words);
    }

    // The save run in a child process that is killed right after the rows
    // are committed, before its digitise file is put in place.
    template <class Save>
    static void killedAfterCommit(Save save)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gSaveCommittedHook = [] { ::raise(SIGKILL); };
            save();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }

    // The scene `id` loaded by this program started again in a new process
    // on the same folders.
    LoadResult loadInNewProcess(const QString& id) const
    {
        const QString out = roots.base() + QStringLiteral("/load-result.txt");
        QFile::remove(out);
        const pid_t child = fork();
        if (child == 0) {
            const QByteArray filter = "--gtest_filter=DigitizePairLoader.LoadsTheSceneInThisProcess";
            ::setenv(kLoadOutVar, QFile::encodeName(out).constData(), 1);
            ::setenv("KV_PAIR_PROGRAM_ROOT", QFile::encodeName(roots.programRoot()).constData(), 1);
            ::setenv("KV_PAIR_DATA_ROOT", QFile::encodeName(roots.dataRoot()).constData(), 1);
            ::setenv("KV_PAIR_SCENE", id.toUtf8().constData(), 1);
            char* const argv[] = {const_cast<char*>("digitizepair"), const_cast<char*>(filter.constData()),
                                  nullptr};
            // Its own report is not this test's output.
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0)
                ::dup2(null, STDOUT_FILENO);
            ::execv("/proc/self/exe", argv);
            ::_exit(127);
        }
        LoadResult r;
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return r;
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        auto value = [&](const char* key) {
            const QString prefix = QString::fromLatin1(key) + u'\t';
            for (const QString& l : lines)
                if (l.startsWith(prefix))
                    return l.mid(prefix.size());
            return QString();
        };
        r.messages = value("messages").replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        r.filePath = value("file");
        r.photo40 = value("photo40");
        r.photo70 = value("photo70");
        r.key40 = value("key40").toInt();
        r.key70 = value("key70").toInt();
        r.x70 = value("x70").toDouble();
        r.ok = value("done") == u"1";
        return r;
    }
    LoadResult loadInNewProcess() const { return loadInNewProcess(Trim(gSceneHeader.Scene_ID)); }

    // The stored scene loaded again into a wiped scene (header kept).
    static void reload() { open(gSceneHeader); }

    // How a window loads a stored own scene: the store itself, the data
    // selection (tactics viewer and scene editor), the strategy-diagram list.
    enum class LoadRoad { Store, DataSelection, DiagramList };
    // The stored scene of header `h` opened into a wiped scene.
    static void open(const SceneHeader h, LoadRoad road = LoadRoad::Store)
    {
        // The run goes on: ids given out before are not given again.
        test::WipeSceneForLoad(h);
        switch (road) {
        case LoadRoad::Store: LoadScene(gUserDb, Trim(h.Scene_ID), 17); break;
        case LoadRoad::DataSelection: LoadSelectedScene(SceneSource::Own, h.Scene_ID); break;
        case LoadRoad::DiagramList: LoadTboardScene(TboardKind::Own, h.Scene_ID); break;
        }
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

// A photo whose path the digitise file cannot hold as it stands (a line
// break in its name): the save stores nothing, names the path and why, and
// the scene's file keeps the photos of the save before.
TEST_F(DigitizePair, APhotoPathTheFileCannotHoldStopsTheSaveAndIsNamed)
{
    saveFirst();
    QFile before(path());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    const QString photo = QStringLiteral("/photos/line\nbreak.jpg");
    changeForSecond();
    gDigitizePicPath[70] = photo;
    EXPECT_FALSE(OverwriteScene());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[0], kSaveFailedMessage, photo,
                                     QStringLiteral("ファイルに記録できない文字")))
        << dialogs.messages[0].toStdString();
    QFile after(path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_FALSE(QFileInfo::exists(staged()));
    dialogs.messages.clear();
    reload();
    EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/save1.jpg"));
    EXPECT_TRUE(gDigitizePicPath[70].isEmpty());
}

TEST_F(DigitizePair, AFileNotPutInPlaceByTheSaveIsPutThereByTheNextLoad)
{
    saveFirst();
    changeForSecond();
    gSaveCommittedHook = [] { throw AppError(err::PathFileAccess, QStringLiteral("replacement refused")); };
    // The rows are saved: the save says so, and that the file was not.
    EXPECT_TRUE(OverwriteScene());
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileNotSavedMessage});
    EXPECT_TRUE(QFileInfo::exists(staged()));
    gSaveCommittedHook = nullptr;

    const LoadResult r = loadInNewProcess();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
    EXPECT_EQ(r.filePath, path());
    EXPECT_EQ(r.photo70, QStringLiteral("/photos/save2.jpg"));
    EXPECT_TRUE(r.photo40.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(staged()));
}

// A save killed after its commit over a file of an earlier version: the
// file it staged is the one the next start loads.
TEST_F(DigitizePair, ASaveKilledOverAFileOfAnEarlierVersionIsLoadedWhole)
{
    for (Earlier kind : {Earlier::NoMark, Earlier::RowsMark}) {
        SCOPED_TRACE(static_cast<int>(kind));
        saveFirst();
        writeEarlierFile(kind);
        reload();
        changeForSecond();
        killedAfterCommit([] { OverwriteScene(); });
        ASSERT_TRUE(QFileInfo::exists(staged()));

        const LoadResult r = loadInNewProcess();
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
        EXPECT_EQ(r.key70, 1);
        EXPECT_NEAR(r.x70, 8.0, 1e-3);
        EXPECT_EQ(r.filePath, path());
        EXPECT_EQ(r.photo70, QStringLiteral("/photos/save2.jpg"));
        EXPECT_TRUE(r.photo40.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(staged()));
    }
}

// The scene's file cannot be replaced (an earlier version's or this one's):
// the save says so once, naming the file and the cause, and every later
// load says so again, with the data of the stored save read all the same.
TEST_F(DigitizePair, AFileThatCannotBeReplacedIsToldAtEveryLoad)
{
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier);
        saveFirst();
        if (earlier) {
            writeEarlierFile(Earlier::NoMark);
            reload();
        }
        if (!lockFile())
            GTEST_SKIP() << "files cannot be made immutable here";
        changeForSecond();
        EXPECT_TRUE(OverwriteScene());
        EXPECT_TRUE(toldFileNotPutInPlace(QStringLiteral("書き込み禁止")));
        dialogs.messages.clear();

        for (int load = 0; load < 2; ++load) {
            const LoadResult r = loadInNewProcess();
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.messages, kDigitizeFileNotInPlaceMessage);
            EXPECT_EQ(r.key70, 1);
            EXPECT_EQ(r.photo70, QStringLiteral("/photos/save2.jpg"));
            EXPECT_TRUE(r.photo40.isEmpty());
        }
        test::AllowWrites(path());
        immutable.clear();
    }
}

// A new scene's first save killed after its commit: there is no older file,
// and the staged one is put in place.
TEST_F(DigitizePair, ANewScenesFirstSaveKilledAfterItsCommitKeepsItsFile)
{
    prepareFirst();
    killedAfterCommit([] { SaveSceneAs(QStringLiteral("対")); });
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT Scene_ID FROM PwData05Tbl01"));
    ASSERT_TRUE(c.Next());
    const QString id = Trim(c.ValueAt(0).toString());
    ASSERT_FALSE(c.Next());
    const QString file = DigitizeFilePathFor(id);
    ASSERT_TRUE(QFileInfo::exists(DigitizeStagingPathFor(file)));
    ASSERT_FALSE(QFileInfo::exists(file));

    const LoadResult r = loadInNewProcess(id);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
    EXPECT_EQ(r.key40, 1);
    EXPECT_EQ(r.filePath, file);
    EXPECT_EQ(r.photo40, QStringLiteral("/photos/save1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

// A save that changes only the header and the digitise table: the rows
// stay as they were, yet the file of the earlier save is not taken for it.
TEST_F(DigitizePair, ASaveOfOnlyTheHeaderAndThePhotosKeepsItsFile)
{
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed);
        saveFirst();
        const QString id = Trim(gSceneHeader.Scene_ID);
        const QString rowsBefore = SceneRowsMark(gUserDb, id);
        const QString saveBefore = SceneSaveMark(gUserDb, id);
        gSceneHeader.dt009 = 3;
        gDigitizePicPath[40] = QStringLiteral("/photos/retouched.jpg");
        gDigitizeTbl[40][1] = 0.25;
        if (killed) {
            killedAfterCommit([] { OverwriteScene(); });
        } else {
            if (!lockFile())
                GTEST_SKIP() << "files cannot be made immutable here";
            EXPECT_TRUE(OverwriteScene());
            EXPECT_TRUE(toldFileNotPutInPlace(QStringLiteral("書き込み禁止")));
        }
        ASSERT_EQ(SceneRowsMark(gUserDb, id), rowsBefore);
        // The file of the earlier save no longer carries the stored mark.
        EXPECT_NE(SceneSaveMark(gUserDb, id), saveBefore);
        if (killed) {
            // Without the staged file the pair cannot be made whole: the
            // earlier file is not read, and the user is told.
            const QString aside = staged() + QStringLiteral(".aside");
            ASSERT_TRUE(QFile::rename(staged(), aside));
            const LoadResult lost = loadInNewProcess();
            ASSERT_TRUE(lost.ok);
            EXPECT_EQ(lost.messages, kDigitizeFileMismatchMessage);
            EXPECT_TRUE(lost.photo40.isEmpty());
            ASSERT_TRUE(QFile::rename(aside, staged()));
        }

        const LoadResult r = loadInNewProcess();
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.messages, killed ? QString() : kDigitizeFileNotInPlaceMessage);
        EXPECT_EQ(r.photo40, QStringLiteral("/photos/retouched.jpg"));
        if (!killed) {
            test::AllowWrites(path());
            immutable.clear();
        }
    }
}

// Files of every earlier version open: without a mark as before, with a
// mark of the rows when it is that of the stored rows; a mark of other rows
// is refused with the message.
TEST_F(DigitizePair, FilesOfEarlierVersionsStillOpen)
{
    const struct {
        Earlier kind;
        bool read;
    } cases[] = {{Earlier::NoMark, true}, {Earlier::RowsMark, true}, {Earlier::OtherRowsMark, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        saveFirst();
        writeEarlierFile(c.kind);
        const LoadResult r = loadInNewProcess();
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.messages, c.read ? QString() : kDigitizeFileMismatchMessage);
        EXPECT_EQ(r.photo40, c.read ? QStringLiteral("/photos/save1.jpg") : QString());
        EXPECT_EQ(r.filePath, c.read ? path() : QString());
        EXPECT_EQ(r.key40, 1);
    }

    // A staged file an earlier version left after a kill (the mark of the
    // stored rows) is put in place of a file of other rows.
    saveFirst();
    writeEarlierFile(Earlier::RowsMark);
    ASSERT_TRUE(QFile::rename(path(), staged()));
    gDigitizePicPath[40] = QStringLiteral("/photos/older.jpg");
    writeEarlierFile(Earlier::OtherRowsMark);
    const LoadResult r = loadInNewProcess();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
    EXPECT_EQ(r.photo40, QStringLiteral("/photos/save1.jpg"));
    EXPECT_FALSE(QFileInfo::exists(staged()));
}

// The scene lists rename, reorder and flag a scene without a save: the pair
// holds.
TEST_F(DigitizePair, EditsInTheSceneListsKeepThePair)
{
    saveFirst();
    // The strategy list rewrites the columns it edits.
    gSceneHeader.dt023 = PadTo(QStringLiteral("改名した場面"), 60);
    gSceneHeader.dt002 = 7.5f;
    ASSERT_EQ(UpdateSceneHeaderColumns({2, 23}), 1);
    // The data selection rewrites the whole header as its list read it, in
    // another area too.
    const QString id = Trim(gSceneHeader.Scene_ID);
    gMenuArea = QStringLiteral("Sakusen");
    gSceneList.RedimPreserve(0);
    gSceneCount = 0;
    LoadSceneHeaders(QStringLiteral(" WHERE ") + SceneIdCondition(), 0, {id});
    ASSERT_EQ(gSceneCount, 1);
    SceneTblToSceneData(1);
    gSceneHeader.dt024 = PadTo(QStringLiteral("別の課題"), 60);
    UpdateSceneHeader();
    UpdateSceneKeywords();
    // A list query flags the scenes of its themes.
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt051 = 1"));

    const LoadResult r = loadInNewProcess();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
    EXPECT_EQ(r.photo40, QStringLiteral("/photos/save1.jpg"));
}

// The scene's digitise file is there but its reads fail (a disk error, at
// once or after a short read): the load names the file and what the system
// said there, and the scene loads without its photos.
TEST_F(DigitizePair, AFileWhoseReadFailsIsNamedWithTheCause)
{
    saveFirst();
    for (const test::ReadFaultRow& row : test::ReadFaults()) {
        SCOPED_TRACE(row.name);
        {
            const test::ReadFault fault(path(), row);
            dialogs.messages.clear();
            EXPECT_NO_THROW(reload());
        }
        EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n")
                                                + FileNotReadWords(path(), EIO)});
        EXPECT_TRUE(dialogs.messages.join(u'|').contains(QDir::toNativeSeparators(path())));
        EXPECT_TRUE(gDigitizePicPath[40].isEmpty());
    }
}

// A folder where the scene's digitise file should be: the scene loads
// without its photos and the user is told; nothing is thrown at the caller.
TEST_F(DigitizePair, AFolderInPlaceOfTheFileLoadsTheSceneWithoutPhotos)
{
    saveFirst();
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_NO_THROW(reload());
    // The folder is named, with what to do.
    EXPECT_EQ(dialogs.messages,
              QStringList{kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(path())});
    EXPECT_EQ(gTimePoints[40].dt002, 1);
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());

    // A save cannot put its file there: the rows are saved and the user
    // told, with the file and the cause; the load reads the staged file and
    // says it is not in place.
    dialogs.messages.clear();
    gDigitizePicPath[40] = QStringLiteral("/photos/save1.jpg");
    EXPECT_TRUE(OverwriteScene());
    EXPECT_TRUE(toldFileNotPutInPlace(QStringLiteral("フォルダーがあります")));
    dialogs.messages.clear();
    EXPECT_NO_THROW(reload());
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileNotInPlaceMessage});
    EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/save1.jpg"));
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
    ASSERT_EQ(DigitizeSaveMarkOf(f.readAll()).kind, DigitizeSaveMark::None);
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

// The size of this process's address space, in bytes.
long long addressSpace()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Reading a digitise or setting file takes memory for what the file holds,
// not for the largest file that would be read: each read runs in a child
// process whose address space may grow by the file's size and 8 MiB only.
TEST_F(DigitizePair, ReadingAFileTakesMemoryForWhatItHolds)
{
#if defined(KORVANTA_SANITIZE)
    GTEST_SKIP() << "the sanitizers reserve address space of their own";
#endif
    const QString file = roots.base() + QStringLiteral("/setting.csv");
    for (qint64 size : {qint64(1000), qint64(1) << 20, qint64(6) << 20}) {
        SCOPED_TRACE(size);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.resize(size));
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 1;
            try {
                const long long now = addressSpace();
                const rlim_t limit = static_cast<rlim_t>(now + size + (8 << 20));
                const rlimit r{limit, limit};
                if (now > 0 && ::setrlimit(RLIMIT_AS, &r) == 0) {
                    const std::optional<QByteArray> bytes = ReadDigitizeFileBytes(file);
                    code = bytes && bytes->size() == size ? 0 : 2;
                }
            } catch (...) {
                code = 3;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

// ---- Files a load did not read, and saves without photos ----------------------------------

// Runs `body` in a child process, as a user who is refused files without
// the right to read them: as root, the child gives root up for an ordinary
// user first (the test's folders opened to that user). Gives back what the
// body reported, empty when all was well.
QString inChildWithoutRoot(const QString& base, const std::function<QString()>& body)
{
    if (::geteuid() == 0) {
        std::function<void(const QString&)> open = [&](const QString& dir) {
            QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
            for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (e.isDir())
                    open(e.filePath());
                else if (QFile(e.filePath()).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                    QFile::setPermissions(e.filePath(), QFileDevice::Permissions(0x6666));  // not one barred on purpose
            }
        };
        open(base);
    }
    const QString out = base + QStringLiteral("/child-result.txt");
    QFile::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                                 || ::setresuid(65534, 65534, 65534) != 0))
            code = 4;
        QString report = code ? QStringLiteral("could not leave root") : body();
        QFile f(out);
        if (f.open(QIODevice::WriteOnly))
            f.write(report.toUtf8());
        f.close();
        ::_exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child did not end well");
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no report from the child");
    return QString::fromUtf8(f.readAll());
}

// A digitise file that a load did not read as the scene's (of another save,
// too large, without the right to read it, not a digitise file) is the
// user's: the next save, with photos or without, keeps it beside under a
// name that says why and tells where; it is never removed.
TEST_F(DigitizePair, AFileTheLoadDidNotReadIsKeptBesideBySaves)
{
    enum class Kind { OtherSave, TooLarge, Unreadable, NotDigitise };
    const struct {
        Kind kind;
        const char* name;
        QString words;       // in the kept file's name
        QString loadMessage; // what the load said
    } cases[] = {
        {Kind::OtherSave, "other save", QStringLiteral("別の保存のファイル"), kDigitizeFileMismatchMessage},
        {Kind::TooLarge, "too large", QStringLiteral("大きすぎるファイル"), kDigitizeFileTooLargeMessage},
        {Kind::Unreadable, "unreadable", QStringLiteral("読み込めないファイル"), kDigitizeFileUnreadableMessage},
        {Kind::NotDigitise, "hostile", QStringLiteral("正しくないファイル"), QStringLiteral("ファイルが正しくありません。")},
    };
    for (const auto& c : cases) {
        for (bool photos : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (photos ? " save with photos" : " save without photos"));
            saveFirst();
            // The file in the scene's place, as the user has it.
            QByteArray bytes;
            if (c.kind == Kind::OtherSave) {
                gDigitizePicPath[40] = QStringLiteral("/photos/other.jpg");
                WritePitchImageFile(path(), 0);
                QFile f(path());
                ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Append));
                f.write(DigitizeSaveMarkLine(QString(64, u'7')));
                f.close();
                gDigitizePicPath[40] = QStringLiteral("/photos/save1.jpg");
            } else if (c.kind == Kind::NotDigitise) {
                // Of the same kind, but with a row outside the table.
                QFile f(path());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("\"10\",\"Brightmoor\",\"Korvanta\",\"PitchImage\",\"x\",\"y\"\r\n\"20\",\"999\",\"/photos/x.jpg\"\r\n");
            } else if (c.kind == Kind::TooLarge) {
                QFile f(path());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
                ASSERT_TRUE(f.resize(kDigitizeFileMaxBytes + 10));
            }
            {
                QFile f(path());
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                bytes = f.readAll();
            }
            if (c.kind == Kind::Unreadable) {
                ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
            }
            const QString kept = DigitizeFilePathFor(Trim(gSceneHeader.Scene_ID)).chopped(4) + u'（' + c.words
                                 + QStringLiteral("）.csv");

            const auto loadAndSave = [&, photos]() -> QString {
                QStringList wrong;
                dialogs.messages.clear();
                reload();
                // A file that may not be read is named, with the system's refusal.
                const QString loadMessage = c.kind == Kind::Unreadable ? c.loadMessage + QStringLiteral("\r\n\r\n")
                                                                             + FileNotReadWords(path(), EACCES)
                                                                       : c.loadMessage;
                if (dialogs.messages != QStringList{loadMessage})
                    wrong << QStringLiteral("load said: ") + dialogs.messages.join(u'|');
                dialogs.messages.clear();
                gDigitizePicPath[40] = photos ? QStringLiteral("/photos/again.jpg") : QString();
                gDigitizeTbl[40][0] = photos ? 40 : 0;
                if (!OverwriteScene())
                    wrong << QStringLiteral("not saved");
                if (dialogs.messages != QStringList{DigitizeFileKeptAsideMessage(kept)})
                    wrong << QStringLiteral("save said: ") + dialogs.messages.join(u'|');
                return wrong.join(u'\n');
            };
            const QString report = c.kind == Kind::Unreadable ? inChildWithoutRoot(roots.base(), loadAndSave)
                                                              : loadAndSave();
            EXPECT_TRUE(report.isEmpty()) << report.toStdString();

            // The user's file lies beside, whole.
            QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile f(kept);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == bytes) << kept.toStdString();
            f.close();
            // In its place the saved scene's own file, or none.
            const LoadResult r = loadInNewProcess();
            ASSERT_TRUE(r.ok);
            EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
            EXPECT_EQ(r.photo40, photos ? QStringLiteral("/photos/again.jpg") : QString());
            EXPECT_EQ(QFileInfo::exists(path()), photos);
        }
    }
}

// A save that removes every photo over a file it cannot remove, or that is
// ended right after its commit: the next load finds no photo of the file
// before, whether that file had no mark (earlier versions) or the mark of
// the very rows saved again.
TEST_F(DigitizePair, ASaveWithoutPhotosNeverBringsTheOldFileBack)
{
    for (bool earlier : {true, false}) {
        for (bool killed : {true, false}) {
            SCOPED_TRACE(std::string(earlier ? "unmarked file" : "file of the same rows") + (killed ? ", killed" : ", not removed"));
            saveFirst();
            if (earlier) {
                writeEarlierFile(Earlier::NoMark);
                reload();
            }
            gDigitizePicPath[40].clear();
            gDigitizeTbl[40].fill(0.0);
            if (killed) {
                killedAfterCommit([] { OverwriteScene(); });
            } else {
                gSaveCommittedHook = [] { throw AppError(err::PathFileAccess, QStringLiteral("removal refused")); };
                EXPECT_TRUE(OverwriteScene());
                gSaveCommittedHook = nullptr;
                EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileNotSavedMessage});
                dialogs.messages.clear();
            }
            const LoadResult r = loadInNewProcess();
            ASSERT_TRUE(r.ok);
            EXPECT_TRUE(r.messages.isEmpty()) << r.messages.toStdString();
            EXPECT_TRUE(r.photo40.isEmpty()) << r.photo40.toStdString();
            EXPECT_EQ(r.key40, 1);
        }
    }
    // Not interrupted, the save leaves no file at all.
    saveFirst();
    gDigitizePicPath[40].clear();
    ASSERT_TRUE(OverwriteScene());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_FALSE(QFileInfo::exists(staged()));
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
}

// ---- A file the load did not read, made right while the scene is open --------------------

// The bytes of a file.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
// The copies kept beside the digitise file at `path`.
QStringList keptCopies(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().entryList({info.completeBaseName() + QStringLiteral("（*")}, QDir::Files);
}

// The scene's digitise file was not read by the load (refused, of another
// save, a folder in its place, no right to read it, missing); then the user
// puts the scene's right file back, or gives the rights back, while the
// scene is open. No save replaces or removes that file: a save over the
// scene keeps it beside and names it (the load did not read it, so the
// scene has no photos from it), a save as new and a copy leave it in its
// place, and only a load that reads it makes it the scene's file again.
// Loads through the store, the data selection and the diagram list; saves
// through the store, the boards' save and the setup window's save.
TEST_F(DigitizePair, AFileTheLoadDidNotReadStaysTheUsersWhenItBecomesRight)
{
    enum class Met { Refused, OtherSave, Folder, NoRights, RightsGiven, Missing };
    const struct {
        Met met;
        const char* name;
        QString loadMessage;   // what the load said
        QString words;         // in the name of the kept copy
    } mets[] = {
        {Met::Refused, "refused", QStringLiteral("ファイルが正しくありません。"), QStringLiteral("読み込み後に置かれたファイル")},
        {Met::OtherSave, "of another save", kDigitizeFileMismatchMessage, QStringLiteral("読み込み後に置かれたファイル")},
        {Met::Folder, "a folder", kDigitizeFileUnreadableMessage, QStringLiteral("読み込めないファイル")},
        {Met::NoRights, "no rights, file put back", kDigitizeFileUnreadableMessage, QStringLiteral("読み込めないファイル")},
        {Met::RightsGiven, "no rights, rights given", kDigitizeFileUnreadableMessage, QStringLiteral("読み込めないファイル")},
        {Met::Missing, "missing", QString(), QStringLiteral("読み込み後に置かれたファイル")},
    };
    // What the road leaves at the scene's place.
    enum class Ends {
        KeptBeside,    // the right file kept beside and named, no file in place
        LeftInPlace,   // the right file where it was, untouched
        Read,          // read by a later load, saved as the scene's again
    };
    enum class Road {
        SaveOver, SaveOverTwice, BoardSave, SetupSave, SaveAsNew, Copy,
        ReopenThenSave, OtherSceneThenReopenStillWrong, OtherSceneAfterTheMendThenReopen,
    };
    const struct {
        Road road;
        const char* name;
        Ends ends;
    } roads[] = {
        {Road::SaveOver, "save over", Ends::KeptBeside},
        {Road::SaveOverTwice, "save over twice", Ends::KeptBeside},
        {Road::BoardSave, "the boards' save", Ends::KeptBeside},
        {Road::SetupSave, "the setup window's save", Ends::KeptBeside},
        {Road::SaveAsNew, "save as new", Ends::LeftInPlace},
        {Road::Copy, "copy", Ends::LeftInPlace},
        {Road::ReopenThenSave, "reopen, save", Ends::Read},
        {Road::OtherSceneThenReopenStillWrong, "other scene, reopen, mend, save", Ends::KeptBeside},
        {Road::OtherSceneAfterTheMendThenReopen, "mend, other scene, reopen, save", Ends::Read},
    };
    int row = 0;
    for (const auto& m : mets) {
        for (const auto& r : roads) {
            const LoadRoad loadRoad = LoadRoad(row++ % 3);
            SCOPED_TRACE(std::string(m.name) + " / " + r.name + " / load road " + std::to_string(int(loadRoad)));
            saveFirst();
            const SceneHeader scene = gSceneHeader;
            const QString file = path();
            const QByteArray right = bytesOf(file);
            ASSERT_FALSE(right.isEmpty());
            // Another scene with a digitise file of its own.
            ASSERT_TRUE(SaveSceneAs(QStringLiteral("他")));
            const SceneHeader other = gSceneHeader;
            dialogs.messages.clear();

            // What the load meets.
            switch (m.met) {
            case Met::Refused:
                ASSERT_TRUE(writeBytes(file, "\"10\",\"Brightmoor\",\"Korvanta\",\"PitchImage\",\"x\",\"y\"\r\n"
                                             "\"20\",\"999\",\"/photos/x.jpg\"\r\n"));
                break;
            case Met::OtherSave:
                ASSERT_TRUE(writeBytes(file, right + DigitizeSaveMarkLine(QString(64, u'7'))));
                break;
            case Met::Folder:
                ASSERT_TRUE(QFile::remove(file));
                ASSERT_TRUE(QDir().mkdir(file));
                break;
            case Met::NoRights:
            case Met::RightsGiven:
                ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
                // Given back by the user who owns it.
                if (m.met == Met::RightsGiven && ::geteuid() == 0) {
                    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
                }
                break;
            case Met::Missing:
                ASSERT_TRUE(QFile::remove(file));
                break;
            }
            // The user makes the file right.
            const auto mend = [&, met = m.met]() -> QString {
                bool ok = true;
                if (met == Met::Folder)
                    ok = QDir().rmdir(file);
                else if (met == Met::NoRights)
                    ok = QFile::remove(file);
                if (met == Met::RightsGiven)
                    ok = QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                else
                    ok = ok && writeBytes(file, right);
                return ok ? QString() : QStringLiteral("the file could not be made right\n");
            };
            const auto body = [&, loadRoad, road = r.road, ends = r.ends]() -> QString {
                QString wrong;
                dialogs.messages.clear();
                open(scene, loadRoad);
                // A folder in the file's place is named; so is a file that
                // may not be read, with the system's refusal.
                const QString loadMessage =
                    m.met == Met::Folder ? kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(file)
                    : m.met == Met::NoRights || m.met == Met::RightsGiven
                        ? kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + FileNotReadWords(file, EACCES)
                        : m.loadMessage;
                const QStringList loadSaid = loadMessage.isEmpty() ? QStringList() : QStringList{loadMessage};
                if (dialogs.messages != loadSaid)
                    wrong += QStringLiteral("load said: ") + dialogs.messages.join(u'|') + u'\n';
                if (!gDigitizePicPath[40].isEmpty())
                    wrong += QStringLiteral("the load read the photos\n");
                switch (road) {
                case Road::OtherSceneThenReopenStillWrong:
                    open(other, loadRoad);
                    open(scene, loadRoad);
                    wrong += mend();
                    break;
                case Road::OtherSceneAfterTheMendThenReopen:
                    wrong += mend();
                    open(other, loadRoad);
                    if (!OverwriteScene())
                        wrong += QStringLiteral("other scene not saved\n");
                    open(scene, loadRoad);
                    break;
                case Road::ReopenThenSave:
                    wrong += mend();
                    open(scene, loadRoad);
                    break;
                default:
                    wrong += mend();
                    break;
                }
                dialogs.messages.clear();
                bool saved = true;
                switch (road) {
                case Road::SaveOverTwice:
                    saved = OverwriteScene() && OverwriteScene();
                    break;
                case Road::BoardSave:
                    SceneRecordOverwrite();
                    break;
                case Road::SetupSave:
                    gSceneOpenMode = 2;
                    saved = SaveNewScene(QStringLiteral("対"));
                    break;
                case Road::SaveAsNew:
                    saved = SaveSceneAs(QStringLiteral("新")) && OverwriteScene();
                    break;
                case Road::Copy:
                    saved = AddSceneCopy(QStringLiteral("複製")) && OverwriteScene();
                    break;
                default:
                    saved = OverwriteScene();
                    break;
                }
                if (!saved)
                    wrong += QStringLiteral("not saved\n");
                const QString kept = file.chopped(4) + u'（' + m.words + QStringLiteral("）.csv");
                const QStringList saveSaid = ends == Ends::KeptBeside ? QStringList{DigitizeFileKeptAsideMessage(kept)}
                                                                      : QStringList();
                if (dialogs.messages != saveSaid)
                    wrong += QStringLiteral("save said: ") + dialogs.messages.join(u'|') + u'\n';
                return wrong;
            };
            const bool withoutRoot = m.met == Met::NoRights || m.met == Met::RightsGiven;
            const QString report = withoutRoot ? inChildWithoutRoot(roots.base(), body) : body();
            EXPECT_TRUE(report.isEmpty()) << report.toStdString();

            // The right file is there, whole: beside and named, or in its place.
            const QStringList copies = keptCopies(file);
            if (r.ends == Ends::KeptBeside) {
                const QString kept = file.chopped(4) + u'（' + m.words + QStringLiteral("）.csv");
                EXPECT_EQ(copies, QStringList{QFileInfo(kept).fileName()});
                EXPECT_EQ(bytesOf(kept), right);
                EXPECT_FALSE(QFileInfo::exists(file));
            } else {
                EXPECT_TRUE(copies.isEmpty()) << copies.join(u' ').toStdString();
                if (r.ends == Ends::LeftInPlace) {
                    EXPECT_EQ(bytesOf(file), right);
                }
            }
            EXPECT_FALSE(QFileInfo::exists(DigitizeKeptNotePathFor(file)));
            // The scene opens as the user left it: with the photos of the
            // right file where it was read or left in place.
            const LoadResult load = loadInNewProcess(Trim(scene.Scene_ID));
            ASSERT_TRUE(load.ok);
            EXPECT_TRUE(load.messages.isEmpty()) << load.messages.toStdString();
            EXPECT_EQ(load.photo40, r.ends == Ends::KeptBeside ? QString() : QStringLiteral("/photos/save1.jpg"));
        }
    }
}

// A save killed right after its commit, after it kept a file the load did
// not read beside: the next load names the copy, once.
TEST_F(DigitizePair, ACopyKeptByASaveKilledAfterItsCommitIsNamedByTheNextLoad)
{
    saveFirst();
    const QString id = Trim(gSceneHeader.Scene_ID);
    const QByteArray right = bytesOf(path());
    const QByteArray refused = "\"10\",\"Brightmoor\",\"Korvanta\",\"PitchImage\"\r\n";
    const struct {
        bool mended;           // the right file put back after the load
        QString name;          // of the kept copy
    } rounds[] = {
        {false, path().chopped(4) + QStringLiteral("（正しくないファイル）.csv")},
        {true, path().chopped(4) + QStringLiteral("（読み込み後に置かれたファイル）.csv")},
        {false, path().chopped(4) + QStringLiteral("（正しくないファイル 2）.csv")},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name.toStdString());
        ASSERT_TRUE(writeBytes(path(), refused));
        dialogs.messages.clear();
        reload();
        ASSERT_EQ(dialogs.messages, QStringList{QStringLiteral("ファイルが正しくありません。")});
        if (round.mended) {
            ASSERT_TRUE(writeBytes(path(), right));
        }
        killedAfterCommit([] { OverwriteScene(); });
        ASSERT_TRUE(QFileInfo(round.name).isFile());
        EXPECT_EQ(bytesOf(round.name), round.mended ? right : refused);

        const LoadResult first = loadInNewProcess(id);
        ASSERT_TRUE(first.ok);
        EXPECT_EQ(first.messages, DigitizeFilesKeptBeforeMessage({round.name}));
        const LoadResult second = loadInNewProcess(id);
        ASSERT_TRUE(second.ok);
        EXPECT_TRUE(second.messages.isEmpty()) << second.messages.toStdString();
        EXPECT_TRUE(second.photo40.isEmpty());
        EXPECT_TRUE(QFileInfo(round.name).isFile());
    }
}

// The other half of loadInNewProcess: run only in the started process.
TEST(DigitizePairLoader, LoadsTheSceneInThisProcess)
{
    const QString out = qEnvironmentVariable(kLoadOutVar);
    if (out.isEmpty())
        GTEST_SKIP() << "run by the pair tests in a process of its own";
    kv::test::ScriptedDialogs dialogs;
    settings::OverrideRoots(qEnvironmentVariable("KV_PAIR_PROGRAM_ROOT"), qEnvironmentVariable("KV_PAIR_DATA_ROOT"));
    MakeFolderPaths();
    InstallDigitizeFileHooks();
    OpenDatabases();
    const QString id = qEnvironmentVariable("KV_PAIR_SCENE");
    LoadSceneHeaders(QStringLiteral(" WHERE ") + SceneIdCondition(), 0, {id});
    ASSERT_EQ(gSceneCount, 1);
    SceneTblToSceneData(1);
    LoadScene(gUserDb, id, 17);
    QString text;
    auto put = [&](const char* key, const QString& value) {
        text += QString::fromLatin1(key) + u'\t' + value + u'\n';
    };
    put("messages", dialogs.messages.join(u'|').replace(u'\n', QStringLiteral("\\n")));
    put("file", gDigitizeFilePath);
    put("photo40", gDigitizePicPath[40]);
    put("photo70", gDigitizePicPath[70]);
    put("key40", QString::number(gTimePoints[40].dt002));
    put("key70", QString::number(gTimePoints[70].dt002));
    put("x70", QString::number(gTeam1Motion(1, 70).dt007, 'g', 9));
    put("done", QStringLiteral("1"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

}  // namespace
