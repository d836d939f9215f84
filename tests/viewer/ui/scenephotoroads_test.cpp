// A photo matched in one scene stays with that scene: every road by which
// the user makes another scene the current one (a built-in lesson or sample,
// "新規に作成する" in the data selection and in the strategy list, "追加", a
// change of category, a scene data file read in, a copy) leaves nothing of
// it in the digitise table, the matching or the boards' photo work; the
// boards' "デジタイズ" shows no photo there; and the scene saved there has
// no digitise file. A copy keeps the photo of the scene it copies.
#include "app/NavState.h"
#include "board/DigitizeRows.h"
#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "board/ui/frmGamePlayer.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/PhotoState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/DataFileExport.h"
#include "store/GameDispatch.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/PhotoWork.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kv;

namespace {

void Settle() { test::WindowRoad::Settle(); }

class ScenePhotoRoads : public ::testing::Test {
protected:
    QString MakePhoto(const QString& name, const QColor& colour)
    {
        return test::OneColourPhoto(roots_.dataRoot(), name, colour, 800, 400);
    }

    // What a photo matched and kept at key point 0 leaves in memory: the
    // photo of the point, its placement, the four pairs and both mappings,
    // the row stored, the scene's digitise file, and a board's photo work
    // under way with the photo in its holder.
    static void LeaveMatchedPhoto(const QString& photo, float shift)
    {
        gPicPath = photo;
        gPicPlacement.destX = 5;
        gPicPlacement.destY = 80;
        gPicPlacement.destWidth = 1000;
        gPicPlacement.destHeight = 500;
        gPicPlacement.srcWidth = 800;
        gPicPlacement.srcHeight = 400;
        for (int k = 1; k <= 4; ++k) {
            gPicCalibPoints[size_t(k)] = PointXY{100.0f * float(k) + shift, 90.0f + shift};
            gPitchCalibPoints[size_t(k)] = PointXY{110.0f * float(k) + shift, 70.0f + shift};
        }
        for (int i = 0; i < 8; ++i) {
            gPicToPitchCoef[size_t(i)] = 0.5 + i + double(shift);
            gPitchToPicCoef[size_t(i)] = 1.5 + i + double(shift);
        }
        gPicToPitchSolved = -1;
        gPitchToPicSolved = -1;
        DigitizeRowSave(0);
        gDigitizeTbl[0][0] = 0;
        gDigitizeFilePath = QDir(roots().dataRoot()).filePath(QStringLiteral("GmScElsewhereDigitize.csv"));
        gPhotoRowFound = gPhotoRowLoaded = gPhotoPathKnown = gPhotoFileExists = gPhotoInHolder = -1;
        gPhotoPoint = 0;
        gPhotoLoadedPoint = 0;
        gPicLoaded = 1;
        gMarkMatching = 1;
        gCalibClicksLeft = 5;
    }
    static const test::TempRoots& roots() { return *test::TempRoots::Live(); }

    // What is left in memory of the photo of another scene; empty when
    // nothing is. `own` is a photo the scene may hold itself.
    static std::string LeftInMemory(const QString& other, const QString& own = {})
    {
        std::string out;
        for (int r = 0; r <= kDigitizePitchViewRow; ++r) {
            const QString path = Trim(gDigitizePicPath[size_t(r)]);
            if (path == Trim(other))
                out += "row " + std::to_string(r) + " names the other scene's photo\n";
            else if (own.isEmpty() && (DigitizeRowHoldsMatching(r) && r != kDigitizePitchViewRow))
                out += "row " + std::to_string(r) + " holds a matching\n";
            if (own.isEmpty() && r <= 100 && gDigitizeTbl[size_t(r)][0] >= 0)
                out += "point " + std::to_string(r) + " names photo row " +
                       std::to_string(int(gDigitizeTbl[size_t(r)][0])) + "\n";
        }
        if (gDigitizeFilePath.contains(QStringLiteral("GmScElsewhere")))
            out += "the other scene's digitise file is the current one\n";
        for (int k = 1; k <= 4; ++k)
            if (gPicCalibPoints[size_t(k)] != PointXY{} || gPitchCalibPoints[size_t(k)] != PointXY{})
                out += "matching place " + std::to_string(k) + " is kept\n";
        for (int i = 0; i < 8; ++i)
            if (gPicToPitchCoef[size_t(i)] != 0.0 || gPitchToPicCoef[size_t(i)] != 0.0) {
                out += "the mappings are kept\n";
                break;
            }
        if (gPicPath == other)
            out += "the photo in use is the other scene's\n";
        if (gPicLoaded != 0 || gPhotoInHolder != 0 || gPhotoRowFound != 0 || gPhotoRowLoaded != 0)
            out += "the photo counts as loaded\n";
        if (gMarkMatching != 0 || gCalibClicksLeft != 0)
            out += "a matching is under way\n";
        if (gPicPlacement.destWidth != 0 && own.isEmpty())
            out += "the photo keeps its place on the pitch\n";
        return out;
    }

    // The board on screen, if one is.
    static BoardForm* ShownBoard()
    {
        if (auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch")); v && v->isVisible())
            return v;
        if (auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake")); e && e->isVisible())
            return e;
        if (auto* s = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard")); s && s->isVisible())
            return s;
        return nullptr;
    }

    // "デジタイズ" on the board: what of a photo it shows; empty when none.
    static std::string PhotoUnderDigitise(BoardForm* b)
    {
        b->btnGazo[0]->click();
        Settle();
        std::string out;
        if (gPhotoPanelOpen != 1)
            out += "the photo panel did not open\n";
        if (!Trim(b->lblGazoFile->text()).isEmpty())
            out += "the panel names the photo " + b->lblGazoFile->text().toStdString() + "\n";
        if (gPicLoaded != 0 || gPhotoRowLoaded != 0 || gPhotoMode == 1)
            out += "a photo is shown under the pitch\n";
        if (b->optPitchGazo[2]->isEnabled())
            out += "the matching is offered on a photo\n";
        b->btnGazo[1]->click();
        Settle();
        return out;
    }

    // "新規に作成する" opened the team and player setup window: the scene is
    // named and saved, and its board shown.
    static void NameAndShow(const QString& name)
    {
        auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
        ASSERT_TRUE(setup && setup->isVisible());
        setup->txtName->setText(name);
        setup->txtTheme->setText(QStringLiteral("写真のない場面"));
        setup->btnMotionMake->click();
        Settle();
    }

    // The data selection of the theme menu's first theme at a level (a row
    // chosen), the photo then matched elsewhere; null when it does not open.
    frmTacticsSubMenu* DataSelectionAfterPhoto(short level, const QString& photo)
    {
        frmTacticsSubMenu* list = road.DataSelection(level);
        EXPECT_TRUE(list);
        if (list)
            LeaveMatchedPhoto(photo, 3.0f);
        return list;
    }

    // The strategy list of the main menu's "普通操作".
    frmTboardCtrl* StrategyList()
    {
        road.MainMenu(11)->btnTboard[2]->click();
        Settle();
        auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        EXPECT_TRUE(list);
        return list;
    }

    test::TempRoots roots_;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

struct Road {
    const char* name;
    bool board;  // the road ends on a board
    // Makes another scene current, saving it where the road does; returns
    // the id of the scene saved (empty: the test saves it as new).
    std::function<QString()> go;
};

}  // namespace

TEST_F(ScenePhotoRoads, NoRoadToAnotherSceneTakesThePhotoMatchedBefore)
{
    const QString other = MakePhoto(QStringLiteral("other.png"), QColor(200, 40, 40));
    const QString dataFile = QDir(roots_.base()).filePath(QStringLiteral("scene.csv"));

    const Road roads[] = {
        {"the built-in lesson 代表的なシステム chosen on the viewer", true,
         [&] {
             frmAnimationPitch* v = road.DirectViewer(11);
             EXPECT_TRUE(v);
             if (!v)
                 return QString();
             LeaveMatchedPhoto(other, 3.0f);
             const int i = v->cmbTheme->findText(QStringLiteral("代表的なシステム"));
             EXPECT_GE(i, 0);
             v->cmbTheme->setCurrentIndex(i);
             Settle();
             EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System01"));
             return QString();
         }},
        {"the built-in lesson 代表的なシステム chosen on the viewer whose photo panel shows a matched photo", true,
         [&] {
             frmAnimationPitch* v = road.DirectViewer(11);
             EXPECT_TRUE(v);
             if (!v)
                 return QString();
             test::ClickOn(v->btnGazo[0]);
             dialogs.fileAnswers = {other};
             test::ClickOn(v->btnGazo[2]);
             dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
             test::EightMatchingClicks(v, v);
             v->txtPoint->setText(QStringLiteral("0"));
             test::ClickOn(v->btnKeyFr[1]);
             EXPECT_EQ(Trim(gDigitizePicPath[0]), other);
             EXPECT_EQ(gPhotoMode, 1);
             // The change is not kept.
             dialogs.messageAnswers = {MsgResult::No};
             v->cmbTheme->setCurrentIndex(v->cmbTheme->findText(QStringLiteral("代表的なシステム")));
             Settle();
             EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System01"));
             if (v->fraGazo->isVisible() || v->fraGazoFile->isVisible() || gPhotoPanelOpen != 0)
                 ADD_FAILURE() << "the photo panel of the scene before stays open";
             return QString();
         }},
        {"a category change to futsal, the viewer's built-in scene kept by 追加", true,
         [&] {
             road.MainMenu(11);
             LeaveMatchedPhoto(other, 3.0f);
             frmAnimationPitch* v = road.DirectViewer(5);
             EXPECT_TRUE(v);
             if (!v)
                 return QString();
             EXPECT_EQ(LeftInMemory(other), "");
             dialogs.messageAnswers = {MsgResult::Yes};
             dialogs.inputAnswers = {QStringLiteral("フットサルの写し")};
             v->btnDataProc[0]->click();
             Settle();
             return Trim(gSceneHeader.Scene_ID);
         }},
        {"a built-in diagram of the strategy list", true,
         [&] {
             road.MainMenu(11);
             LeaveMatchedPhoto(other, 3.0f);
             EXPECT_TRUE(road.StrategyBoard(2));
             return QString();
         }},
        {"新規に作成する in the strategy list", true,
         [&] {
             frmTboardCtrl* list = StrategyList();
             if (!list)
                 return QString();
             LeaveMatchedPhoto(other, 3.0f);
             list->btnAdd->click();
             Settle();
             NameAndShow(QStringLiteral("新しい作戦図"));
             return Trim(gSceneHeader.Scene_ID);
         }},
        {"新規に作成する in the data selection", true,
         [&] {
             frmTacticsSubMenu* list = DataSelectionAfterPhoto(1, other);
             if (!list)
                 return QString();
             list->btnAdd->click();
             Settle();
             NameAndShow(QStringLiteral("新しい場面"));
             return Trim(gSceneHeader.Scene_ID);
         }},
        {"a built-in scene chosen in the data selection", true,
         [&] {
             frmTacticsSubMenu* list = DataSelectionAfterPhoto(2, other);
             if (!list)
                 return QString();
             const int row = test::ListRowOf(list, QStringLiteral("System01"));
             EXPECT_GE(row, 1);
             list->grdScene->setCurrentCell(row - 1, 0);
             list->grdScene_Click();
             list->Picture1_Click();
             Settle();
             return QString();
         }},
        {"a scene data file read in the data selection", false,
         [&] {
             frmTacticsSubMenu* list = road.DataSelection(2);
             EXPECT_TRUE(list);
             if (!list)
                 return QString();
             EXPECT_TRUE(ExportDataFile(dataFile, QStringLiteral("Tactics")));
             LeaveMatchedPhoto(other, 3.0f);
             dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
             dialogs.fileAnswers = {dataFile};
             dialogs.inputAnswers = {QStringLiteral("読み込んだ場面")};
             list->btnInput->click();
             Settle();
             return Trim(gSceneHeader.Scene_ID);
         }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        road.Reset();
        dialogs.messages.clear();
        QString saved = r.go();
        EXPECT_EQ(LeftInMemory(other), "");
        if (r.board) {
            BoardForm* b = ShownBoard();
            EXPECT_TRUE(b) << "the road shows no board";
            if (b) {
                EXPECT_EQ(PhotoUnderDigitise(b), "");
            }
        }
        if (saved.isEmpty()) {
            gSceneOpenMode = 1;
            EXPECT_TRUE(SaveSceneAs(QStringLiteral("保存した場面")));
            saved = Trim(gSceneHeader.Scene_ID);
        }
        EXPECT_EQ(test::SavedDigitizeFile(saved).toStdString(), "") << saved.toStdString();
    }
}

// A copy made by 複製, in the data selection and in the strategy list, keeps
// the photo of the scene it copies, in memory and in its own saved digitise
// file, and nothing of a photo matched elsewhere before.
TEST_F(ScenePhotoRoads, ACopyKeepsItsOwnPhotoAndNoOther)
{
    const QString own = MakePhoto(QStringLiteral("own.png"), QColor(40, 160, 40));
    const QString other = MakePhoto(QStringLiteral("other.png"), QColor(200, 40, 40));
    const struct {
        const char* list;
        // An own scene of the list whose key point 0 holds the photo, saved
        // with its digitise file; its id.
        std::function<QString()> ownScene;
        // 複製 of the scene in its list after the other photo was matched;
        // false when the list does not show it.
        std::function<bool(const QString& id)> copy;
    } lists[] = {
        {"data selection",
         [&] {
             road.MainMenu(11);
             gMenuArea = QStringLiteral("Senjutu");
             GameDefaultDataMake();
             LeaveMatchedPhoto(own, 0.0f);
             gSceneOpenMode = 1;
             gDataSource = 21;
             EXPECT_TRUE(SaveSceneAs(QStringLiteral("写真のある場面")));
             return Trim(gSceneHeader.Scene_ID);
         },
         [&](const QString& id) {
             frmTacticsSubMenu* list = road.DataSelection(2);
             const int row = list ? test::ListRowOf(list, id) : -1;
             if (row < 1)
                 return false;
             LeaveMatchedPhoto(other, 3.0f);
             list->grdScene->setCurrentCell(row - 1, 0);
             list->grdScene_Click();
             dialogs.inputAnswers = {QStringLiteral("写しの場面")};
             list->btnCopy->click();
             Settle();
             return true;
         }},
        {"strategy list",
         [&] {
             frmTboardCtrl* list = StrategyList();
             if (!list)
                 return QString();
             list->btnAdd->click();
             Settle();
             NameAndShow(QStringLiteral("写真のある作戦図"));
             LeaveMatchedPhoto(own, 0.0f);
             EXPECT_TRUE(OverwriteScene());
             return Trim(gSceneHeader.Scene_ID);
         },
         [&](const QString& id) {
             frmTboardCtrl* list = StrategyList();
             if (!list)
                 return false;
             int row = -1;
             for (int r = 1; r < list->Grid().Rows(); ++r)
                 if (Trim(list->Grid().TextMatrix(r, 17)) == id)
                     row = r;
             if (row < 1)
                 return false;
             LeaveMatchedPhoto(other, 3.0f);
             list->ClickRow(short(row));
             dialogs.inputAnswers = {QStringLiteral("写しの作戦図")};
             list->btnCopy->click();
             Settle();
             return true;
         }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        road.Reset();
        const QString ownId = l.ownScene();
        ASSERT_FALSE(ownId.isEmpty());
        ASSERT_TRUE(test::SavedDigitizeFile(ownId).contains(QFileInfo(own).fileName()));
        road.Reset();
        ASSERT_TRUE(l.copy(ownId)) << "the list does not show the scene";
        const QString copyId = Trim(gSceneHeader.Scene_ID);
        ASSERT_NE(copyId, ownId);
        EXPECT_EQ(Trim(gDigitizePicPath[0]), own);
        EXPECT_TRUE(DigitizeRowHoldsMatching(0));
        const QString file = test::SavedDigitizeFile(copyId);
        EXPECT_TRUE(file.contains(QFileInfo(own).fileName())) << file.toStdString();
        EXPECT_FALSE(file.contains(QFileInfo(other).fileName())) << file.toStdString();
        EXPECT_FALSE(gDigitizeFilePath.contains(QStringLiteral("GmScElsewhere")));
    }
}

// The road of the report: in 普通操作 a scene is copied, a photo loaded and
// matched in the copy by the mouse, kept at point 0 and saved, the viewer
// closed; then 簡単操作 › 新規に作成する › 戦術分析の画面表示: the new scene's
// "デジタイズ" shows no photo and its save writes no digitise file, while the
// copy's file still holds its photo.
TEST_F(ScenePhotoRoads, APhotoMatchedInACopyStaysWithTheCopy)
{
    const QString photo = MakePhoto(QStringLiteral("match.png"), QColor(40, 120, 40));
    frmTacticsSubMenu* list = road.DataSelection(2);
    ASSERT_TRUE(list);
    dialogs.inputAnswers = {QStringLiteral("写真を合わせる写し")};
    list->btnCopy->click();
    Settle();
    const QString copyId = Trim(gSceneHeader.Scene_ID);
    list->Picture1_Click();
    Settle();
    auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(v && v->isVisible());
    ASSERT_EQ(Trim(gSceneHeader.Scene_ID), copyId);

    test::ClickOn(v->btnGazo[0]);
    dialogs.fileAnswers = {photo};
    test::ClickOn(v->btnGazo[2]);
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    test::EightMatchingClicks(v, v);
    ASSERT_EQ(gPhotoMode, 1) << "the matching did not end in a solved mapping";
    v->txtPoint->setText(QStringLiteral("0"));
    test::ClickOn(v->btnKeyFr[1]);
    ASSERT_EQ(Trim(gDigitizePicPath[0]), photo);
    dialogs.messageAnswers = {MsgResult::Yes};
    test::ClickOn(v->btnDataSave);
    ASSERT_TRUE(test::SavedDigitizeFile(copyId).contains(QStringLiteral("match.png")));
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    // The viewer is deleted with its close.
    const QPointer<frmAnimationPitch> viewer(v);
    test::ClickOn(v->Command2);
    ASSERT_TRUE(!viewer || !viewer->isVisible());

    // 簡単操作: the data selection of the first theme, no row chosen.
    frmTacticsMenu* themes = road.ThemeMenu(1, 11);
    ASSERT_TRUE(themes);
    for (QPushButton* b : themes->btnScene) {
        if (b && b->isVisibleTo(themes) && b->isEnabled()) {
            b->click();
            break;
        }
    }
    Settle();
    auto* easy = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(easy && easy->isVisible() && easy->btnAdd->isEnabled());
    easy->btnAdd->click();
    Settle();
    NameAndShow(QStringLiteral("新しい場面"));
    const QString newId = Trim(gSceneHeader.Scene_ID);
    ASSERT_NE(newId, copyId);
    BoardForm* board = ShownBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(PhotoUnderDigitise(board), "");
    EXPECT_EQ(test::SavedDigitizeFile(newId).toStdString(), "");
    EXPECT_TRUE(test::SavedDigitizeFile(copyId).contains(QStringLiteral("match.png")));
}
