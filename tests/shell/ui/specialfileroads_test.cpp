// Every road by which the program opens a file that another program, an
// archive or the user may have put in place, met with what is no regular
// file there: a named pipe, a folder, a device, and a symbolic link to each.
// Each road is driven the way a user reaches it; each answers at once (a
// wait for good on the pipe trips the guard and fails the test), in the
// words the road always uses for a file it cannot open (or silently where it
// is silent), and the program goes on as before. What lies in the file's
// place is left as it was.
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "platform/AppError.h"
#include "app/HelpText.h"
#include "app/LineFile.h"
#include "board/BoardState.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/PhotoHeader.h"
#include "scene/DigitizeTable.h"
#include "scene/SceneState.h"
#include "shell/ui/Main.h"
#include "shell/ui/frmMainMenu.h"
#include "store/DigitizeFile.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "viewer/DataSelect.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "scene/SceneModel.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "support/DataSelectWorld.h"
#include "support/Pump.h"
#include "support/ScriptedDialogs.h"
#include "platform/RegularFile.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// A click on the grid row (from 1) where the user clicks it.
void clickRow(frmTacticsSubMenu* w, int row)
{
    QTableWidget* grid = w->grdScene;
    grid->scrollTo(grid->model()->index(row - 1, 1));
    const QRect cellRect = grid->visualRect(grid->model()->index(row - 1, 1));
    ASSERT_TRUE(grid->viewport()->rect().contains(cellRect.center()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
}

// What stands at path, for "left as it was".
QString shapeOf(const QString& path)
{
    const QFileInfo info(path);
    return QString::number(info.isSymLink()) + QString::number(info.isDir()) + QString::number(info.exists())
           + QString::number(info.isFile());
}


class SpecialFileRoads : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
    test::HangGuard guard{QStringLiteral("start")};

    void TearDown() override { road.Reset(); }

    // Names the case for the guard and the failure messages.
    std::string doing(const char* road, const test::SpecialKind& k)
    {
        const QString what = QString::fromLatin1(road) + QStringLiteral(": ") + QString::fromLatin1(k.name);
        guard.Doing(what);
        return what.toStdString();
    }

    static QString shape(const QString& path) { return shapeOf(path); }

    // Put in the place of a file of the user database while an own scene is
    // chosen in the data selection: "変更" and a data file read with
    // "ファイルから入力" say they could not save, naming it, and change
    // neither the row nor the list. With the file back, "変更" stores.
    void savesWithSomethingInThePlaceOf(const QString& place, const test::Planting& k);
};

}  // namespace

// The data selection on its own world, with two own scenes listed.
class SceneChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnterDataSelectWorld([] { return new QWidget; });
        InstallDigitizeFileHooks();
        for (const QString& id : {QStringLiteral("GmScOwn0"), QStringLiteral("GmScOwn1")}) {
            NewSceneHeader();
            SceneHeader& h = gSceneHeader;
            h.Scene_ID = id;
            h.Game_ID = QStringLiteral("GameTactics") + id;
            h.dt023 = QStringLiteral("Own ") + id;
            h.dt033 = QStringLiteral("System");
            h.dt034 = QStringLiteral("Tactics");
            h.dt010 = 100;
            h.dt015 = 2.0f;
            h.dt016 = 4.0f;
            h.dt017 = 1.0f;
            InsertSceneHeader();
        }
    }
    void TearDown() override { test::LeaveDataSelectWorld(); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::HangGuard guard{QStringLiteral("start")};
};

// The scene's digitise file, and the note beside it of the copies a save
// kept, both read at every load of a scene chosen in the data selection.
TEST_F(SceneChoice, ChoosingASceneInTheDataSelection)
{
    SetDataSelectView(0);
    auto* w = qobject_cast<frmTacticsSubMenu*>(forms::Show(QStringLiteral("frmTacticsSubMenu")));
    ASSERT_TRUE(w);
    const QString id = QStringLiteral("GmScOwn0");
    const int row = test::rowOf(w, id), other = test::rowOf(w, QStringLiteral("GmScOwn1"));
    ASSERT_GE(row, 1);
    ASSERT_GE(other, 1);
    const QString file = DigitizeFilePathFor(id);
    ASSERT_FALSE(file.isEmpty());
    const struct {
        const char* name;
        QString place;
        QStringList said;
    } roads[] = {
        // Named, with what to do.
        {"digitise file", file, {kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(file)}},
        // Silent, as with a note that cannot be read.
        {"note of kept copies", DigitizeKeptNotePathFor(file), {}},
    };
    for (const auto& r : roads) {
        for (const test::SpecialKind& k : test::SpecialKinds()) {
            const std::string what = std::string(r.name) + ": " + k.name;
            SCOPED_TRACE(what);
            guard.Doing(QString::fromStdString(what));
            clickRow(w, other);
            ASSERT_TRUE(test::MakeSpecial(k.kind, r.place));
            const QString before = shapeOf(r.place);
            dialogs.messages.clear();
            clickRow(w, row);
            EXPECT_EQ(dialogs.messages, r.said);
            // The scene is chosen and loaded all the same.
            EXPECT_EQ(gSelGridRow, row);
            EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
            EXPECT_TRUE(gDigitizeFilePath.isEmpty());
            EXPECT_TRUE(w->isVisible() && w->isEnabled());
            EXPECT_EQ(shapeOf(r.place), before);
            test::RemoveSpecial(r.place);
        }
    }
}

// A data file read with "ファイルから入力", chosen in the file dialog.
TEST_F(SpecialFileRoads, ReadingADataFileInTheDataSelection)
{
    frmTacticsSubMenu* w = road.DataSelection(3);
    ASSERT_TRUE(w);
    const int rows = w->Grid().Rows();
    const QString place = QDir(gAnimeDataFolder).filePath(QStringLiteral("scene.csv"));
    for (const test::SpecialKind& k : test::SpecialKinds()) {
        SCOPED_TRACE(doing("data file", k));
        ASSERT_TRUE(test::MakeSpecial(k.kind, place));
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        dialogs.fileAnswers.push_back(place);
        w->btnInput->click();
        ASSERT_FALSE(dialogs.messages.isEmpty());
        // Told, naming what lies there.
        EXPECT_TRUE(dialogs.messages.last().startsWith(QStringLiteral("ファイルを開けませんでした。\r\n\r\n「%1」")
                                                           .arg(QDir::toNativeSeparators(place))))
            << dialogs.messages.last().toStdString();
        EXPECT_EQ(w->Grid().Rows(), rows);
        EXPECT_TRUE(w->isVisible() && w->isEnabled());
        test::RemoveSpecial(place);
    }
}

// In the digitiser: a setting file read with "読込み", and a photo chosen
// with "画像ファイル".
TEST_F(SpecialFileRoads, TheDigitisersSettingFileAndPhoto)
{
    frmDigitizer* w = road.Digitiser();
    ASSERT_TRUE(w);
    const QString setting = QDir(gDigitizeDialogFolder).filePath(QStringLiteral("setting.csv"));
    const QString photo = QDir(gImageFolder).filePath(QStringLiteral("photo.jpg"));
    const QString label = w->lblDigitizeFile->text();
    for (const test::SpecialKind& k : test::SpecialKinds()) {
        {
            SCOPED_TRACE(doing("setting file", k));
            ASSERT_TRUE(test::MakeSpecial(k.kind, setting));
            dialogs.messages.clear();
            dialogs.messageAnswers.push_back(MsgResult::Yes);
            dialogs.fileAnswers.push_back(setting);
            w->btnSettingFile[0]->click();
            // The words the road has for a file it cannot open, naming it.
            ASSERT_EQ(dialogs.messages.size(), 2);
            EXPECT_EQ(dialogs.messages[0], SettingFileReadQuestion());
            EXPECT_TRUE(dialogs.messages[1].startsWith(SettingFileNotReadMessage() + QStringLiteral("\r\n\r\n「%1」")
                                                                                   .arg(QDir::toNativeSeparators(setting))))
                << dialogs.messages[1].toStdString();
            EXPECT_EQ(w->lblDigitizeFile->text(), label);
            EXPECT_TRUE(gDigitizeFilePath.isEmpty());
            // Written with "書出し" over it: refused in words of its own.
            dialogs.messages.clear();
            dialogs.messageAnswers.push_back(MsgResult::Yes);
            dialogs.fileAnswers.push_back(setting);
            w->btnSettingFile[1]->click();
            EXPECT_EQ(dialogs.messages,
                      (QStringList{SettingFileWriteQuestion(),
                                   SettingFileNotWrittenMessage() + QStringLiteral("\r\n\r\n") + NotAFileMessage(setting)}));
            EXPECT_NE(PathKindOf(setting), PathKind::Regular);
            test::RemoveSpecial(setting);
        }
        {
            SCOPED_TRACE(doing("photo", k));
            ASSERT_TRUE(test::MakeSpecial(k.kind, photo));
            dialogs.messages.clear();
            dialogs.fileAnswers.push_back(photo);
            w->btnGazoButton->click();
            EXPECT_EQ(dialogs.messages, QStringList{kPhotoRefusedMessage});
            EXPECT_TRUE(gPicPath.isEmpty());
            EXPECT_TRUE(w->isVisible() && w->isEnabled());
            test::RemoveSpecial(photo);
        }
    }
}

namespace {

// A start of the program up to its usable main menu.
frmMainMenu* startProgram()
{
    if (!Main())
        return nullptr;
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    if (menu && !test::PumpUntil([menu] { return !menu->ServerStepsRunning(); }, 60000))
        return nullptr;
    return menu;
}

}  // namespace

void SpecialFileRoads::savesWithSomethingInThePlaceOf(const QString& place, const test::Planting& k)
{
    const QString db = gUserDbPath;
    const QString wal = db + QStringLiteral("-wal");
    const QString aside = db + QStringLiteral(".aside");
    const QString saveFailed = kSaveFailedMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(place);
    road.Reset();
    ASSERT_TRUE(startProgram());
    frmTacticsSubMenu* list = road.DataSelection(3);
    ASSERT_TRUE(list);
    // A copy of the chosen scene is an own scene, and its data file is read
    // back below.
    dialogs.inputAnswers = {QStringLiteral("置き換えの場面")};
    list->btnCopy->click();
    ASSERT_TRUE(list->btnChange->isEnabled());
    const int row = gSelGridRow;
    const QString id = test::cell(list, row, 17);
    const QString file = QDir(gAnimeDataFolder).filePath(QStringLiteral("own.csv"));
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file};
    list->btnOutput->click();
    ASSERT_EQ(dialogs.messages.last(), QStringLiteral("データ出力が完了しました。"));
    const int rows = list->Grid().Rows();

    // The open database's file is moved aside meanwhile (the engine keeps
    // using it) and comes back afterwards.
    if (place == db) {
        ASSERT_TRUE(QFile::rename(db, aside));
    }
    ASSERT_TRUE(k.make(place));
    if (place.endsWith(QStringLiteral("-shm"))) {
        QFile log(wal);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly) && log.write(QByteArray(64, 'x')) == 64);
    }
    // Whatever lies at a name beside the database (a link that leads
    // nowhere at the write-ahead log's name too, which the engine would pass
    // by) stops both, and nothing is made at a link's target.
    const bool met = true;
    const QString before = shape(place);
    dialogs.messages.clear();
    list->txtScene->setText(QStringLiteral("変えた名前"));
    list->btnChange->click();
    EXPECT_EQ(dialogs.messages, met ? QStringList{saveFailed} : QStringList{}) << "変更";
    EXPECT_EQ(test::cell(list, row, 2), met ? QStringLiteral("置き換えの場面") : QStringLiteral("変えた名前"));

    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file};
    dialogs.inputAnswers = {QStringLiteral("読んだ場面")};
    list->btnInput->click();
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("戦術分析/デジタイズのファイルを読み込みますか？"),
                           met ? saveFailed : QStringLiteral("戦術分析のデータがメモリーに読み込まれました。")}))
        << "ファイルから入力";
    EXPECT_EQ(list->Grid().Rows(), met ? rows : rows + 1);
    EXPECT_TRUE(list->isVisible() && list->isEnabled());
    EXPECT_EQ(shape(place), before);
    if (k.kind == test::Planting::Dangling) {
        EXPECT_FALSE(test::DanglingTargetMade(place));
    }

    test::RemoveSpecial(place);
    QFile::remove(wal);
    if (place == db) {
        ASSERT_TRUE(QFile::rename(aside, db));
    }
    dialogs.messages.clear();
    clickRow(list, test::rowOf(list, id));
    list->txtScene->setText(QStringLiteral("変えた名前"));
    list->btnChange->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(test::cell(list, test::rowOf(list, id), 2), QStringLiteral("変えた名前"));
}

// Korvanta.ini at the program's start, and the help file at start and in
// the main menu's help panel: whatever lies in their place (a link that
// leads nowhere too) is named with what to do, a file far larger than any
// the program makes is refused unread, and the program runs on as without
// the file. Neither is ever written through a link. Korvanta.ini put in
// place after the start is named at the next save of the settings.
TEST_F(SpecialFileRoads, TheSettingsAndHelpFilesAtStart)
{
    const QString ini = settings::SettingsFilePath();
    const QString help = HelpFilePath();
    // The help panel's words for a help file it cannot read, as a folder
    // has always given them, then what lies there and what to do.
    const QStringList helpSaid{QStringLiteral("オペレーション・ファイルの読み込みに失敗しました。"),
                               QStringLiteral("ヘルプデータの読み込みに失敗しました。")};
    for (const test::Planting& k : test::Plantings(true)) {
        for (bool atIni : {true, false}) {
            const QString place = atIni ? ini : help;
            const std::string what = std::string(atIni ? "Korvanta.ini: " : "help file: ") + k.name;
            SCOPED_TRACE(what);
            guard.Doing(QString::fromStdString(what));
            road.Reset();
            ASSERT_TRUE(k.make(place));
            const QString before = shape(place);
            dialogs.messages.clear();
            // The boxes of the start are shown with the wait window closed.
            QStringList overTheWait;
            dialogs.whileMessageOpen = [&overTheWait](const QString& text) {
                const QWidget* wait = forms::Find(QStringLiteral("frmWait"));
                if (wait && wait->isVisible())
                    overTheWait << text;
            };
            frmMainMenu* menu = startProgram();
            dialogs.whileMessageOpen = nullptr;
            EXPECT_EQ(overTheWait, QStringList{});
            ASSERT_TRUE(menu);
            EXPECT_TRUE(menu->isVisible());
            const QString words = k.kind == test::Planting::Oversized
                                      ? TooLargeFileMessage(place, atIni ? settings::kSettingsFileMaxBytes
                                                                         : kSmallTextFileMaxBytes)
                                      : NotAFileMessage(place);
            if (atIni) {
                // The program runs on its defaults, as without the file.
                EXPECT_EQ(gDataVersion, QStringLiteral("3.00"));
                EXPECT_EQ(dialogs.messages, QStringList{words});
            } else {
                // The menu's help panel is filled at its load.
                QStringList said;
                for (const QString& w : helpSaid)
                    said << w + QStringLiteral("\r\n\r\n") + words;
                EXPECT_EQ(dialogs.messages, said);
                dialogs.messages.clear();
                menu->btnHelp[0]->click();
                test::WindowRoad::Settle();
                EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
                auto* panel = menu->findChild<QWidget*>(QStringLiteral("fraHelp"));
                ASSERT_TRUE(panel);
                EXPECT_TRUE(panel->isVisible());
            }
            EXPECT_EQ(shape(place), before);
            if (k.kind == test::Planting::Dangling) {
                EXPECT_FALSE(test::DanglingTargetMade(place));
            }
            if (k.kind == test::Planting::Oversized) {
                EXPECT_EQ(QFileInfo(place).size(), test::kOversizedBytes);
            }
            test::RemoveSpecial(place);
            if (!atIni)
                continue;
            // The same put in place after a start with the file in order: a
            // save of the settings (the data selection keeps its display
            // mode as it closes) says it was not saved, naming it, and the
            // thing stays as it was.
            road.Reset();
            ASSERT_TRUE(startProgram());
            ASSERT_TRUE(k.make(place));
            const QString again = shape(place);
            dialogs.messages.clear();
            frmTacticsSubMenu* list = road.DataSelection(3);
            ASSERT_TRUE(list);
            list->close();
            test::WindowRoad::Settle();
            EXPECT_EQ(dialogs.messages, QStringList{settings::kSettingsNotSavedMessage + QStringLiteral("\r\n\r\n") + words});
            EXPECT_EQ(shape(place), again);
            if (k.kind == test::Planting::Dangling) {
                EXPECT_FALSE(test::DanglingTargetMade(place));
            }
            if (k.kind == test::Planting::Oversized) {
                EXPECT_EQ(QFileInfo(place).size(), test::kOversizedBytes);
            }
            test::RemoveSpecial(place);
        }
    }
}

// The databases at the program's start: what lies in the place of the
// user's or the sample database, or of a file the database engine keeps
// beside the user's, never holds the start (a pipe in the journal's place
// held it before any window), is named with what to do, and the menu comes
// up. Nothing is ever made through a link. A link that leads nowhere is
// named too, also where the engine only looks for a file that is not there
// (the journal, the write-ahead log) and would meet it at the first save.
// Put there after the start, each is named when the data selection lists
// the scenes, and when a change of a scene's texts or a data file read
// cannot be saved for it.
TEST_F(SpecialFileRoads, TheDatabaseFilesAtStart)
{
    ASSERT_TRUE(startProgram());
    const QString db = gUserDbPath;
    ASSERT_TRUE(QFileInfo(db).isFile());
    const QString notOpened = QStringLiteral("データベースを開くことができませんでした。\r\n\r\n")
                              + QDir::toNativeSeparators(db) + QStringLiteral("\r\n\r\n");
    const struct {
        const char* name;
        QString place;
        bool userDb;
    } rows[] = {
        {"PwData05.mdb", db, true},
        {"PwData05.mdb-journal", db + QStringLiteral("-journal"), true},
        {"PwData05.mdb-wal", db + QStringLiteral("-wal"), true},
        {"PwData06.mdb", gSampleDbPath, false},
        // Beside a write-ahead log that holds something, where the engine
        // looks at it too.
        {"PwData05.mdb-shm", db + QStringLiteral("-shm"), true},
    };
    for (const auto& r : rows) {
        for (const test::Planting& k : test::Plantings()) {
            const std::string what = std::string(r.name) + ": " + k.name;
            SCOPED_TRACE(what);
            guard.Doing(QString::fromStdString(what));
            road.Reset();
            // Beside a database that is there, as after any first start.
            if (r.place != db && !QFileInfo(db).isFile()) {
                ASSERT_TRUE(startProgram());
                road.Reset();
            }
            ASSERT_TRUE(k.make(r.place));
            const QString wal = db + QStringLiteral("-wal");
            if (r.place.endsWith(QStringLiteral("-shm"))) {
                QFile log(wal);
                ASSERT_TRUE(log.open(QIODevice::WriteOnly) && log.write(QByteArray(64, 'x')) == 64);
            }
            const QString before = shape(r.place);
            dialogs.messages.clear();
            frmMainMenu* menu = startProgram();
            ASSERT_TRUE(menu);
            EXPECT_TRUE(menu->isVisible());
            const QStringList said = r.userDb ? QStringList{notOpened + NotAFileMessage(r.place)}
                                              : QStringList{NotAFileMessage(r.place)};
            EXPECT_EQ(dialogs.messages, said);
            EXPECT_EQ(gUserDb.IsOpen(), !r.userDb);
            EXPECT_EQ(shape(r.place), before);
            if (k.kind == test::Planting::Dangling) {
                EXPECT_FALSE(test::DanglingTargetMade(r.place));
            }
            test::RemoveSpecial(r.place);
            // A write-ahead log is none of the program's either.
            QFile::remove(wal);
            if (!r.userDb)
                continue;
            // The same put in place after a start with the database in
            // order: the data selection names it rather than list no own
            // scene without a word, and lists the built-in scenes.
            road.Reset();
            ASSERT_TRUE(startProgram());
            ASSERT_TRUE(gUserDb.IsOpen());
            ASSERT_TRUE(k.make(r.place));
            dialogs.messages.clear();
            frmTacticsSubMenu* list = road.DataSelection(3);
            ASSERT_TRUE(list);
            EXPECT_EQ(dialogs.messages, QStringList{OwnScenesNotListedMessage()});
            EXPECT_TRUE(OwnScenesNotListedMessage().endsWith(NotAFileMessage(r.place)));
            EXPECT_GT(list->grdScene->rowCount(), 0);
            EXPECT_EQ(shape(r.place), before);
            test::RemoveSpecial(r.place);
            QFile::remove(wal);
            savesWithSomethingInThePlaceOf(r.place, k);
        }
    }
}

// The error log, written at every error the program meets: a line that
// cannot be written there is dropped, and the program goes on. A link that
// leads nowhere is not followed, and a log as large as the program reads
// back of it takes no more lines.
TEST_F(SpecialFileRoads, TheErrorLog)
{
    const QString log = ErrorLogPath();
    for (const test::Planting& k : test::Plantings(true)) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("error log: ") + QString::fromLatin1(k.name));
        ASSERT_TRUE(k.make(log));
        const QString before = shape(log);
        const qint64 size = QFileInfo(log).size();
        ReportError(QStringLiteral("0010-"), err::PathFileAccess, QStringLiteral("a line for the log"));
        EXPECT_EQ(shape(log), before);
        if (k.kind == test::Planting::Dangling) {
            EXPECT_FALSE(test::DanglingTargetMade(log));
        }
        if (k.kind == test::Planting::Oversized) {
            EXPECT_EQ(QFileInfo(log).size(), size);
            EXPECT_FALSE(ReadLineFile(log).has_value());
        }
        EXPECT_TRUE(dialogs.messages.isEmpty());
        test::RemoveSpecial(log);
    }
    ReportError(QStringLiteral("0010-"), err::PathFileAccess, QStringLiteral("a line for the log"));
    EXPECT_TRUE(QFileInfo(log).isFile());
}

// データベース最適化 with a folder put at the user database's journal while
// the program runs: the user is told which file stopped it and what to do,
// before the size is asked about; the error goes to the log, the menu goes
// on and the database stays open.
TEST_F(SpecialFileRoads, TheDatabaseFilesAtACompaction)
{
    frmMainMenu* menu = startProgram();
    ASSERT_TRUE(menu);
    const QString journal = gUserDbPath + QStringLiteral("-journal");
    ASSERT_TRUE(test::MakeSpecial(test::Special::Folder, journal));
    QFile::remove(ErrorLogPath());
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    menu->btnCompress->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("データベースの最適化ができませんでした。\r\n\r\n") + NotAFileMessage(journal));
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(journal));
    EXPECT_TRUE(gUserDb.IsOpen());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    test::RemoveSpecial(journal);
}
