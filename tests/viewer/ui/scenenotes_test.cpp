// Notes and coaching words belong to one scene: built-in, stored, sample and
// imported scenes opened one after another, on the viewer and through the
// data selection window, each show exactly their own notes, and the rows that
// "追加" and "更新" save hold no note of a scene opened before.
#include "content/BuiltinContent.h"
#include "platform/AppError.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "shell/MenuNavigation.h"
#include "app/NavState.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/SceneGridRows.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/MemoryGrid.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "viewer/DataSelect.h"
#include "store/GameDispatch.h"
#include "viewer/ThemeMenu.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kv;

namespace {

// Everything a point's note shows: nine lines, coaching mode, player, words.
QString NoteText(const QStringList& lines, int mode, int player, const QString& comment)
{
    QStringList parts;
    for (const QString& l : lines)
        parts << Trim(l);
    parts << QString::number(mode) << QString::number(player) << Trim(comment);
    return parts.join(u'|');
}

QString NoteText(const FrameNoteRec& n)
{
    QStringList lines;
    for (int k = 1; k <= 9; ++k)
        lines << n.Line(k);
    return NoteText(lines, n.dt011, n.dt012, n.dt013);
}

// The notes of points 0..100 in memory.
QStringList CurrentNotes()
{
    QStringList notes;
    for (int p = 0; p <= 100; ++p)
        notes << NoteText(gFrameNotes[p]);
    return notes;
}

// The note rows stored for a scene, by point.
std::map<int, QString> StoredNotes(const QString& sceneId)
{
    std::map<int, QString> rows;
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM PwData05Tbl02 WHERE RTRIM(Scene_ID) = ?"),
                                   {Trim(sceneId)});
    while (c.Next()) {
        QStringList lines;
        for (int k = 2; k <= 10; ++k)
            lines << c.Value(QStringLiteral("PwData05Tbl02_dt%1").arg(k, 3, 10, QLatin1Char('0'))).toString();
        rows[c.Value(QStringLiteral("PwData05Tbl02_dt001")).toInt()] =
            NoteText(lines, c.Value(QStringLiteral("PwData05Tbl02_dt011")).toInt(),
                     c.Value(QStringLiteral("PwData05Tbl02_dt012")).toInt(),
                     c.Value(QStringLiteral("PwData05Tbl02_dt013")).toString());
    }
    return rows;
}

// Every stored note row of the scene is the note its scene shows there.
void ExpectStoredNotesAre(const QString& sceneId, const QStringList& notes, const char* what)
{
    const std::map<int, QString> rows = StoredNotes(sceneId);
    EXPECT_FALSE(rows.empty()) << what;
    for (const auto& [point, text] : rows) {
        ASSERT_TRUE(point >= 0 && point <= 100) << what;
        EXPECT_EQ(text, notes[point]) << what << " point " << point;
    }
}

class SceneNotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        forms::ResetForTest();
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        DimMotionArrays();
        InitMotionDefaults();
        gMenuArea = QStringLiteral("Senjutu");
        SetGameCategory(11);
        gInstallationId = QStringLiteral("SceneNotes");
        gIdSettingsLoaded = true;
        OpenDatabases();
        storeScenes();
    }
    void TearDown() override
    {
        viewer.reset();
        forms::ResetForTest();
        CloseDatabases();
        test::ResetBoardTestState();
    }

    // A stored scene of the theme "System": key points 0 and 50, a note and
    // coaching words of its own at each.
    static QString saveOwnScene(const QString& name, const QString& word)
    {
        ResetSceneState();
        ClearSceneData();
        ClearFrameNotes(100);
        NewSceneHeader();
        gSceneHeader.dt033 = PadTo(QStringLiteral("System,Basic1"), 250);
        gSceneHeader.dt024 = PadTo(name + QStringLiteral("の課題"), 60);
        gTimePoints[50].dt002 = 1;
        for (int p : {0, 50}) {
            gFrameNotes[p].Line(1) = PadTo(word + QString::number(p), 40);
            gFrameNotes[p].Line(6) = PadTo(word + QStringLiteral("の六行目"), 40);
        }
        gFrameNotes[50].dt011 = 1;
        gFrameNotes[50].dt012 = 3;
        gFrameNotes[50].dt013 = PadTo(word + QStringLiteral("、走れ"), 60);
        gSceneOpenMode = 2;
        EXPECT_TRUE(SaveSceneAs(name));
        return Trim(gSceneHeader.Scene_ID);
    }
    // The own scene in the user database, the sample scene in a sample
    // database of its own.
    void storeScenes()
    {
        sampleId = saveOwnScene(QStringLiteral("見本の場面"), QStringLiteral("見本"));
        ASSERT_TRUE(QFile::copy(gUserDbPath, gSampleDbPath));
        DeleteScene(sampleId);
        ownId = saveOwnScene(QStringLiteral("自分の場面"), QStringLiteral("自分"));
        ASSERT_TRUE(OpenSampleDatabase());
        ResetSceneState();
        DimMotionArrays();
        InitMotionDefaults();
    }

    frmAnimationPitch* openViewer()
    {
        gPitchViewerCaller = QStringLiteral("frmMainMenu");
        gOperationLevel = 0;
        gSceneOpenMode = 2;
        gPitchView.gPitchOrientation = 1;
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        return viewer.get();
    }
    static int comboIndexOf(frmAnimationPitch* v, const QString& id)
    {
        for (int i = 0; i < v->cmbTheme->count(); ++i)
            if (Trim(gSceneList[v->cmbTheme->itemData(i).toInt()].Scene_ID) == id)
                return i;
        return -1;
    }
    static void pick(frmAnimationPitch* v, const QString& id)
    {
        const int i = comboIndexOf(v, id);
        ASSERT_GE(i, 0) << id.toStdString();
        ASSERT_NE(i, v->cmbTheme->currentIndex()) << id.toStdString();
        v->cmbTheme->setCurrentIndex(i);
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
    }
    // What a scene of the viewer's list shows when nothing was open before.
    static QStringList freshNotes(frmAnimationPitch* v, const QString& id)
    {
        const int i = comboIndexOf(v, id);
        EXPECT_GE(i, 0) << id.toStdString();
        ClearFrameNotes(100);
        ThemeDataLoad(static_cast<short>(v->cmbTheme->itemData(i).toInt()));
        return CurrentNotes();
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationPitch> viewer;
    QString ownId, sampleId;
};

}  // namespace

TEST_F(SceneNotes, TheViewerShowsAndSavesOnlyTheNotesOfTheSceneItOpened)
{
    frmAnimationPitch* v = openViewer();
    const QStringList builtins = {QStringLiteral("System01"), QStringLiteral("System44201"),
                                  QStringLiteral("System35201")};
    std::map<QString, QStringList> fresh;
    for (const QString& id : builtins + QStringList{ownId, sampleId})
        fresh[id] = freshNotes(v, id);
    // The built-in lessons have notes that differ from each other.
    ASSERT_NE(fresh["System01"], fresh["System35201"]);
    ASSERT_NE(fresh["System01"], fresh["System44201"]);

    // Every kind after every other kind.
    const QStringList order = {QStringLiteral("System01"), QStringLiteral("System44201"), ownId,
                               QStringLiteral("System01"), sampleId, QStringLiteral("System35201"), ownId,
                               sampleId, QStringLiteral("System44201"), QStringLiteral("System01")};
    for (const QString& id : order) {
        pick(v, id);
        EXPECT_EQ(CurrentNotes(), fresh[id]) << "opened " << id.toStdString();
    }

    // "追加" after a lesson with many notes stores the new copy's own notes.
    pick(v, QStringLiteral("System35201"));
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("私の３－５－２")};
    v->btnDataProc[0]->click();
    const QString copyId = Trim(gSceneHeader.Scene_ID);
    ASSERT_NE(copyId, QStringLiteral("System35201"));
    ExpectStoredNotesAre(copyId, fresh["System35201"], "added copy");

    // "更新" of a stored scene opened after a lesson.
    pick(v, QStringLiteral("System01"));
    pick(v, ownId);
    v->btnDataProc[1]->click();
    ExpectStoredNotesAre(ownId, fresh[ownId], "updated scene");
    EXPECT_EQ(StoredNotes(ownId).size(), 2u);

    // A data file opened while a lesson is shown: the imported scene, in
    // memory and as saved at once, has the notes of the file alone.
    pick(v, sampleId);
    const QString file = roots.base() + QStringLiteral("/sample.csv");
    ASSERT_TRUE(ExportDataFile(file, QStringLiteral("Tactics")));
    pick(v, QStringLiteral("System35201"));
    test::QuietListWindow list;
    dialogs.inputAnswers = {QStringLiteral("取り込んだ場面")};
    ASSERT_EQ(OpenDataFile(list, file), 1);
    EXPECT_EQ(CurrentNotes(), fresh[sampleId]);
    ExpectStoredNotesAre(gSceneHeader.Scene_ID, fresh[sampleId], "imported scene");
}

TEST_F(SceneNotes, TheDataSelectionWindowOpensAndSavesEachSceneWithItsOwnNotes)
{
    forms::Register(QStringLiteral("frmTacticsMenu"), [] { return new QWidget; });
    forms::Register(QStringLiteral("frmAnimationPitch"), [] { return new frmAnimationPitch; });
    forms::Register(QStringLiteral("frmTacticsSubMenu"), [] { return new frmTacticsSubMenu; });
    gOperationLevel = 3;
    SelectTheme(1);  // "System"
    SetDataSelectView(1);  // the image view: thumbnails are drawn between the rows
    auto* w = qobject_cast<frmTacticsSubMenu*>(forms::Show(QStringLiteral("frmTacticsSubMenu")));
    ASSERT_TRUE(w);

    auto rowOf = [&](const QString& id) {
        for (int r = 1; r < w->Grid().Rows(); ++r)
            if (Trim(w->Grid().TextMatrix(r, 17)) == id)
                return r;
        return -1;
    };
    auto sourceOf = [&](int row) { return SceneSourceOf(w->Grid().TextMatrix(row, 19)); };
    auto click = [&](const QString& id) {
        const int row = rowOf(id);
        ASSERT_GE(row, 1) << id.toStdString();
        w->grdScene->setCurrentCell(row - 1, 0);
        w->grdScene_Click();
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
    };
    const QStringList ids = {QStringLiteral("System01"), QStringLiteral("System35201"), ownId, sampleId,
                             QStringLiteral("System25301")};
    std::map<QString, QStringList> fresh;
    for (const QString& id : ids) {
        const int row = rowOf(id);
        ASSERT_GE(row, 1) << id.toStdString();
        short entry = 0;
        for (short n = 1; n <= gSceneCount; ++n)
            if (Trim(gSceneList[n].Scene_ID) == id)
                entry = n;
        ASSERT_GT(entry, 0) << id.toStdString();
        SceneRowToEditData(entry);
        ClearFrameNotes(100);
        LoadSelectedScene(sourceOf(row), id);
        fresh[id] = CurrentNotes();
    }
    ASSERT_NE(fresh["System01"], fresh["System35201"]);

    // Every kind after every other kind; "System25301" right after "System01".
    for (const QString& id : {ids[0], ids[4], ids[2], ids[1], ids[3], ids[0], ids[3], ids[2], ids[4], ids[1]}) {
        click(id);
        EXPECT_EQ(CurrentNotes(), fresh[id]) << "opened " << id.toStdString();
    }

    // A lesson opened on the viewer and saved as a new scene.
    click(QStringLiteral("System01"));
    click(QStringLiteral("System35201"));
    w->Picture1_Click();
    auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(v);
    EXPECT_EQ(CurrentNotes(), fresh["System35201"]);
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("私の３－５－２")};
    v->btnDataSave->click();
    const QString copyId = Trim(gSceneHeader.Scene_ID);
    ASSERT_NE(copyId, QStringLiteral("System35201"));
    ExpectStoredNotesAre(copyId, fresh["System35201"], "saved as new");
    dialogs.messageAnswers = {MsgResult::No};
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    // The stored scene opened after a lesson and saved in place.
    click(QStringLiteral("System01"));
    click(ownId);
    w->Picture1_Click();
    v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(v);
    EXPECT_EQ(CurrentNotes(), fresh[ownId]);
    v->btnDataSave->click();
    ExpectStoredNotesAre(ownId, fresh[ownId], "saved in place");
    EXPECT_EQ(StoredNotes(ownId).size(), 2u);
}
