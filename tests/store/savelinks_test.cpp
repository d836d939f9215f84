// A scene's save makes names of its own in the digitise folder: the scene's
// digitise file, its stage (".saving"), the copy kept of a file it does not
// replace, and the stage of a data file export. A link another program puts
// at any of them, before or during the save, is never written through and
// never carries a change of mode: a file outside the program's folders keeps
// its bytes and its mode, and a save that does not happen says why. A
// stage the system would not put in place nor remove is told as the
// scene's digitise file and goes with the next save.
#include "scene/DigitizeTable.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/DataFileExport.h"
#include "store/DigitizeFile.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "support/LinkRacer.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kv;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString NotAFileWords() { return NotAFileMessage(QString()).mid(2); }

class SaveLinks : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        test::ResetProgramState();
        InstallDigitizeFileHooks();
        test::OpenOwnSceneStore();
        test::MakeSmallOwnScene(QStringLiteral("Links"), QStringLiteral("リンク"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/key.jpg");
        gDigitizeTbl[40][0] = 40;
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("リンク")));
        ASSERT_EQ(OwnPathKindOf(path()), PathKind::Regular);
        dialogs.messages.clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    static QString path() { return DigitizeFilePathFor(Trim(gSceneHeader.Scene_ID)); }
    static QString folder() { return QFileInfo(path()).path(); }
    static QString stage() { return DigitizeStagingPathFor(path()); }
    static QString keptCopy(int n)
    {
        QString base = path();
        base.chop(4);
        return base + QStringLiteral("（読み込み後に置かれたファイル") + (n > 1 ? u' ' + QString::number(n) : QString())
               + QStringLiteral("）.csv");
    }
    QString outside() const { return roots.base() + QStringLiteral("/outside"); }
    // A file put in the place of the scene's file after its load: the save
    // keeps it aside under a name of its own.
    void putFileThere(int round) const
    {
        // Written beside the folder and renamed in, as another program would.
        const QString made = roots.base() + QStringLiteral("/put-there.csv");
        QFile f(made);
        if (f.open(QIODevice::WriteOnly))
            f.write("put there by another program " + QByteArray::number(round));
        f.close();
        ::rename(QFile::encodeName(made).constData(), QFile::encodeName(path()).constData());
    }
    static QString lastLogLine()
    {
        const auto bytes = ReadOwnFile(ErrorLogPath(), 1 << 20);
        return bytes ? QString::fromUtf8(*bytes).trimmed().split(u'\n').last() : QString();
    }
    // Every box a save showed about a save that did not (wholly) happen
    // names the thing that is not a file.
    void expectRefusalsSaySo(const char* what)
    {
        for (const QString& m : std::as_const(dialogs.messages)) {
            if (m.startsWith(kSaveFailedMessage) || m.startsWith(kDigitizeFileNotSavedMessage)
                || m.startsWith(QStringLiteral("データ出力ができませんでした。"))) {
                EXPECT_TRUE(m.contains(NotAFileWords()))
                    << what << ": " << m.toStdString() << "\nlog: " << lastLogLine().toStdString();
            }
        }
        dialogs.messages.clear();
    }
};

// A link in the place of each name before the save: the save replaces or
// moves the link itself, or is refused and says so; what it leads to keeps
// its bytes and its mode (a read-only file outside stays read-only).
TEST_F(SaveLinks, ALinkAtANameOfTheSaveBeforeItIsNeverFollowed)
{
    test::LinkRacer files(outside());  // only its files, never started
    const QString folderOutside = roots.base() + QStringLiteral("/a folder outside");
    const auto links = files.Ends(folderOutside);
    const struct {
        const char* name;
        QString (*at)();
        bool fileThere;  // a file put in the scene's file's place first
    } names[] = {
        {"the digitise file", &path, false},
        {"its stage", &stage, false},
        {"its kept copy", [] { return keptCopy(1); }, true},
    };
    for (const auto& name : names) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(name.name) + " with a link " + link.name);
            if (name.fileThere)
                putFileThere(0);
            const QString at = name.at();
            ::unlink(QFile::encodeName(at).constData());
            ASSERT_TRUE(QFile::link(link.to, at));
            const bool saved = OverwriteScene();
            if (!saved) {
                EXPECT_FALSE(dialogs.messages.isEmpty());
            }
            expectRefusalsSaySo(name.name);
            EXPECT_EQ(files.ChangesOutside(), QString());
            EXPECT_TRUE(QDir(folderOutside).isEmpty());
            dialogs.messages.clear();
        }
    }
    // The export's target is the user's: a link to a folder there is
    // refused, and no stage is left beside it.
    const QString exported = folder() + QStringLiteral("/export.csv");
    ASSERT_TRUE(QFile::link(folderOutside, exported));
    EXPECT_FALSE(ExportDataFile(exported, QStringLiteral("Tactics")));
    EXPECT_TRUE(QDir(folderOutside).isEmpty());
}

// Another program keeps swapping links in at every one of those names while
// the scene is saved again and again and the data file exported.
TEST_F(SaveLinks, LinksSwappedInDuringSavesAreNeverWrittenThrough)
{
    const QString exported = folder() + QStringLiteral("/export.csv");
    ASSERT_TRUE(ExportDataFile(exported, QStringLiteral("Tactics")));
    dialogs.messages.clear();
    QStringList names{path(), stage()};
    for (int n = 1; n <= 4; ++n)
        names << keptCopy(n);
    test::LinkRacer racer(outside());
    racer.Start(folder(), names, true);
    int saves = 0, refused = 0, exports = 0;
    for (int round = 0; round < 100; ++round) {
        if (round % 2 == 0)
            putFileThere(round);
        ++saves;
        if (!OverwriteScene()) {
            ++refused;
            EXPECT_FALSE(dialogs.messages.isEmpty());
        }
        expectRefusalsSaySo("the save");
        gDigitizePicPath[40] = QStringLiteral("/photos/key%1.jpg").arg(round);
        ++saves;
        if (ExportDataFile(exported, QStringLiteral("Tactics")))
            ++exports;
        expectRefusalsSaySo("the export");
        // The user's export is never left a link by a save (where a link
        // reached the name as the save ended, it is taken away again).
        EXPECT_NE(OwnPathKindOf(exported), PathKind::Other);
    }
    racer.Stop();
    EXPECT_GE(saves, 200);
    EXPECT_EQ(racer.ChangesOutside(), QString());
    EXPECT_GT(racer.Swaps(), 0);
    RecordProperty("refused", refused);
    RecordProperty("exported", exports);
}

// The system refuses to put the digitise file's stage in place and then to
// remove it: the save names the scene's digitise file and the cause (never
// the ".saving" name, which is not there afterwards); the stages left go
// with the next save, and a file of the user's at a name of their pattern
// stays.
TEST_F(SaveLinks, AFileNotPutInPlaceIsToldAsTheDigitiseFileAndItsStagesGoWithTheNextSave)
{
    // The names in the digitise folder that a stage of the staged file takes.
    const auto stagesLeft = [] {
        const QRegularExpression named(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(QFileInfo(stage()).fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(named);
    };
    struct Row {
        int code;
        const char* words;
    };
    const Row rows[] = {
        {EIO, "ディスク"},
        {EROFS, "読み取り専用"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words);
        const QString usersFile = stage() + QStringLiteral(".Us3rFl");
        {
            QFile f(usersFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's");
        }
        const QString stagePrefix = stage() + u'.';
        SetSaveStageFaultForTest([&](StageStep, const QString& named) {
            return named.startsWith(stagePrefix) ? row.code : 0;
        });
        const bool saved = OverwriteScene();
        SetSaveStageFaultForTest({});
        EXPECT_FALSE(saved);
        EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, path()));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().contains(QString::fromUtf8(row.words))) << dialogs.messages.first().toStdString();
        EXPECT_FALSE(dialogs.messages.first().contains(QStringLiteral(".saving")));
        EXPECT_FALSE(QFileInfo::exists(stage()));
        ASSERT_EQ(stagesLeft().size(), 2) << "the refused stage stays until a later save";

        dialogs.messages.clear();
        ASSERT_TRUE(OverwriteScene());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(stagesLeft(), QStringList{QFileInfo(usersFile).fileName()});
        EXPECT_EQ(gDigitizeFilePath, path());
        EXPECT_EQ(OwnPathKindOf(path()), PathKind::Regular);
        QFile::remove(usersFile);
    }
}

}  // namespace

// The database moved away by another program while the program has it open,
// and a link to it (or another database) put at its name: no change is
// written into the file outside. A link is refused and named; another
// database file (one with that name alone) is opened where it lies and the
// save goes into it. Once the database is back at its name the save
// happens.
TEST_F(SaveLinks, ADatabaseMovedAwayDuringTheRunIsNeverWrittenOutside)
{
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString db = gUserDbPath;
    const QString moved = outside() + QStringLiteral("/moved.mdb");
    ASSERT_TRUE(QDir().mkpath(outside()));
    const struct {
        const char* name;
        bool link;  // a link to the moved file, else another database file copied in
    } cases[] = {{"link to the moved file", true}, {"another file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::rename(db, moved));
        if (c.link)
            ASSERT_TRUE(QFile::link(moved, db));
        else
            ASSERT_TRUE(QFile::copy(moved, db));
        const QByteArray before = bytesOf(moved);
        dialogs.messages.clear();
        gSceneHeader.dt024 = PadTo(QStringLiteral("外へは書かない"), 60);
        if (c.link) {
            EXPECT_FALSE(SaveSceneAs(QStringLiteral("外の複製")));
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].startsWith(kSaveFailedMessage)) << dialogs.messages[0].toStdString();
            EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, db));
        } else {
            EXPECT_TRUE(SaveSceneAs(QStringLiteral("置かれた複製へ")));
            EXPECT_EQ(dialogs.messages, QStringList{});
        }
        EXPECT_EQ(bytesOf(moved), before);
        ASSERT_TRUE(QFile::remove(db));
        ASSERT_TRUE(QFile::rename(moved, db));
    }
    dialogs.messages.clear();
    EXPECT_TRUE(SaveSceneAs(QStringLiteral("戻った後")));
    EXPECT_EQ(dialogs.messages, QStringList{});
}
