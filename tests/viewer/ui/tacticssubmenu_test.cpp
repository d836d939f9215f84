/*
 * Drives the scene selection window frmTacticsSubMenu through its real widgets, over an SQL user
 * database, with dialogs answered from a script. A test fills the global row records, inserts them
 * as own scenes, opens the window by its form name, clicks a row, then checks the grid, the
 * buttons, the globals and the stored rows. Selecting a row loads its scene into gSceneHeader and
 * the motion tables, and a board opened from the window works on those same globals. Operation
 * level, theme and scenes therefore have to be set before the window is opened, since it builds
 * its list from them. A plain widget takes the place of the board and records what the globals
 * held when it was made.
 */
#include "viewer/ui/frmTacticsSubMenu.h"

#include "content/BuiltinContent.h"
#include "platform/RegularFile.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "store/BuiltinRegistry.h"
#include "store/DigitizeFile.h"
#include "store/SceneLoad.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "shell/MenuNavigation.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "store/MotionScaling.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneListQuery.h"
#include "store/SampleDataMake.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/DataSelectWorld.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "viewer/DataSelect.h"
#include "scene/ThemeCatalogue.h"
#include "viewer/ThemeMenu.h"
#include "store/ThemeState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace kv;
using test::cell;
using test::clickRow;
using test::rowOf;

namespace {

// The captions compared here are Japanese and written as UTF-8 in the source. Decoding them with
// fromLatin1 would make one character of each byte, and no comparison would match.
QString U(const char* s) { return QString::fromUtf8(s); }

// A board stand-in that notes the scene it was opened on.
class BoardStandIn : public QWidget {
public:
    // The initialisers run when the window creates the board, so both fields are a snapshot of
    // that moment; later changes to the globals do not alter them. Ids can carry trailing blanks,
    // hence the Trim.
    QString sceneId = Trim(gSceneHeader.Scene_ID);
    // 0 when the board is opened by Picture1 and 1 when it is opened by Picture2, the picture that
    // uses the typed pitch size.
    short orientation = gPitchView.gPitchOrientation;
};

// The window and its helpers talk through globals, so each test enters a prepared world and leaves
// it again. The store helpers overwrite gSceneHeader and the row records, which are the same ones
// that hold a selected scene: call them before selecting a row, or where a board is meant to have
// changed something.
class DataSelectWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnterDataSelectWorld([] { return new BoardStandIn; });
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the world is left while
    // the temporary folders and the scripted dialogs still exist.
    void TearDown() override { test::LeaveDataSelectWorld(); }
    // Opens the window in the list view (0) or the image view (1). The result is null if the form
    // shown is not a frmTacticsSubMenu, which is why callers assert on it before using it.
    frmTacticsSubMenu* open(short view)
    {
        // Stored before the form is shown, because the window takes its starting mode from this
        // setting while it opens.
        SetDataSelectView(view);
        return qobject_cast<frmTacticsSubMenu*>(forms::Show(QStringLiteral("frmTacticsSubMenu")));
    }
    // An own scene header in the user database.
    static void storeOwnScene(const QString& id, const QString& themes, short sections, short points = 100)
    {
        // gSceneHeader is one shared record, so each stored scene starts again from a new header
        // instead of inheriting fields from the scene before. Afterwards the global still holds
        // the scene just stored.
        NewSceneHeader();
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = id;
        h.Game_ID = QStringLiteral("GameTactics") + id;
        h.dt023 = QStringLiteral("Own ") + id;
        // A comma-separated list of theme keys. The filter does not ask for a whole key: a scene
        // with "SystemX" is listed under the theme "System" too.
        h.dt033 = themes;
        h.dt034 = QStringLiteral("Tactics");
        // A scene is listed when this value is below the operation level: 0 shows from level 1, 1
        // from level 2 and 2 from level 3.
        h.dt042 = sections;
        // The number of points. With 1 the scene can be selected, but the window offers no board
        // for it.
        h.dt010 = points;
        // The scale factors for the scene's stored positions. The x and y factors differ, so a
        // mix-up of the two would show in the positions read back.
        h.dt015 = 2.0f;
        h.dt016 = 4.0f;
        h.dt017 = 1.0f;
        InsertSceneHeader();
    }

    // The stored point 0 of an own scene: the ball at the centre and team 1's
    // player 3 shown at (x, y) (factors 2, 4, 1 as storeOwnScene gives).
    static void storePointZero(const QString& id, float x, float y)
    {
        // The ball row below gets no scene id of its own, so the header has to name the scene
        // before the insert. The factors are set here as well, because the inserts take none as
        // arguments.
        gSceneHeader.Scene_ID = id;
        gSceneHeader.dt015 = 2.0f;
        gSceneHeader.dt016 = 4.0f;
        gSceneHeader.dt017 = 1.0f;
        // A cleared row means point 0 with the ball at (0, 0), the centre spot, since positions
        // are measured from the middle of the pitch.
        gBallRow = {};
        InsertTbl05Row(gUserDb);
        gPlayerMotionRow = {};
        gPlayerMotionRow.Scene_ID = id;
        // dt001 is the team, dt002 the player and dt007/dt008 the position. dt005, the point,
        // keeps the 0 given by the reset above.
        gPlayerMotionRow.dt001 = 1;
        gPlayerMotionRow.dt002 = 3;
        gPlayerMotionRow.dt007 = x;
        gPlayerMotionRow.dt008 = y;
        InsertPlayerMotion();
        gPlayerHeaderRow = {};
        gPlayerHeaderRow.Scene_ID = id;
        gPlayerHeaderRow.dt001 = QStringLiteral("Plyr3");
        gPlayerHeaderRow.dt002 = 1;
        gPlayerHeaderRow.dt003 = 3;
        // A motion row alone does not make a player appear. His roster row must exist and have a
        // value other than 0 here, or the thumbnail leaves him out.
        gPlayerHeaderRow.dt018 = 1;
        InsertPlayerHeader();
    }
    // The colour of the thumbnail pixel at a pitch position (eleven-a-side).
    static QColor thumbnailAt(const QImage& img, float x, float y)
    {
        // The picture is 1.1 pitch lengths wide. At 193 pixels that gives 193 / 115.5, about 1.67
        // pixels per metre, so (20, -8) in a picture 129 high falls on pixel (129, 77). y is
        // subtracted because image rows count downwards while pitch y counts upwards.
        const float scale = float(img.width()) / (1.1f * 105.0f);
        return img.pixelColor(int(img.width() / 2.0f + x * scale), int(img.height() / 2.0f - y * scale));
    }
    // The board opened on a row closes again (after `meanwhile`, what the
    // board did), and the window is shown as a board shows it.
    static void roundTripToBoard(frmTacticsSubMenu* w, int row, const std::function<void()>& meanwhile)
    {
        clickRow(w, row);
        w->Picture1_Click();
        // A failed ASSERT returns from this helper alone and the calling test goes on, so the
        // caller has to check the window's state for itself.
        ASSERT_FALSE(w->isVisible());
        // Runs while the board is open and the window hidden, so whatever it changes in the
        // globals or the database is in place before the window comes back.
        meanwhile();
        forms::Unload(QStringLiteral("frmAnimationPitch"));
        // The state a board leaves behind when it closes. It has to be set before the window is
        // shown, since showing it reloads the selected scene and sets the value back to 0.
        gSceneDirty = 2;
        forms::Show(QStringLiteral("frmTacticsSubMenu"));
    }

    // Declared before the dialogs and so destroyed after them; both exist before SetUp runs and
    // outlive TearDown.
    test::TempRoots roots;
    // Answers are queued before the click that asks for them, and the texts, titles and proposals
    // shown are logged. With nothing queued, a dialog counts as cancelled and a question as not
    // answered with Yes.
    test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(DataSelectWindow, ControlsCaptionsAndThemeTitle)
{
    // "新規に作成する" hands the new scene to the player setup window.
    forms::Register(QStringLiteral("frmGamePlayer"), [] { return new QWidget; });
    // Opened after the registration above, because btnAdd is enabled only if the player setup
    // window is registered.
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), U("戦術分析 データ選択"));
    EXPECT_EQ(w->lblScene->text(), gSelThemeTitle);
    EXPECT_FALSE(gSelThemeTitle.isEmpty());
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"btnAdd", "新規に作成する"}, {"btnInput", "ファイルから入力"}, {"btnHelp_0", "ヘルプ"},
                   {"Command4", "終了"},         {"btnChange", "変更"},            {"btnDelete", "削除"},
                   {"btnCopy", "複製"},          {"btnSetSel", "テーマ設定"},      {"btnOutput", "ファイル出力"},
                   {"btnHelp_1", "消す"}};
    for (const auto& b : buttons) {
        // Looked up by object name, so the test fixes the names as well as the captions. The
        // assertion below comes before the first use of the pointer, which is null for an unknown
        // name.
        auto* p = w->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_TRUE(p) << b.name;
        EXPECT_EQ(p->text(), U(b.text)) << b.name;
    }
    EXPECT_EQ(w->optGrid[1]->text(), U("イメージ図を表示"));
    EXPECT_EQ(w->optGrid[0]->text(), U("データを一覧表表示"));
    EXPECT_EQ(w->Picture1->toolTip(), U("クリックするとこのピッチ形式でアニメを行います。"));
    EXPECT_TRUE(w->btnAdd->isEnabled());
    // isHidden reports the widget's own hidden state. isVisible would also be false for a panel
    // that is shown inside a parent that is not.
    EXPECT_TRUE(w->fraScene->isHidden());
    EXPECT_TRUE(w->fraPitch->isHidden());
    EXPECT_EQ(w->txtWidth->text(), QStringLiteral("105"));
    EXPECT_EQ(w->txtHeight->text(), QStringLiteral("68"));
    // Row 0 of Grid() is the caption row and scenes start at row 1. In grdScene the captions are
    // the header instead, so the scene in Grid() row r is table row r - 1.
    EXPECT_EQ(w->Grid().TextMatrix(0, 2), U("戦術分析データの名称"));
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmTacticsSubMenu"));
}

TEST_F(DataSelectWindow, ListsBuiltinSystemLessonsAndFiltersOwnScenesByThemeAndLevel)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("Basic,System"), 0);
    storeOwnScene(QStringLiteral("GmScOwn1"), QStringLiteral("SystemX"), 1);
    storeOwnScene(QStringLiteral("GmScOwn2"), QStringLiteral("System"), 2);
    storeOwnScene(QStringLiteral("GmScOther"), QStringLiteral("WallPass"), 0);
    // Each level adds the scenes whose sections value has just come below it. GmScOther has only
    // the theme "WallPass" and must not turn up at any of the three levels.
    const struct {
        short level;
        std::set<QString> own;
    } cases[] = {{1, {QStringLiteral("GmScOwn0")}},
                 {2, {QStringLiteral("GmScOwn0"), QStringLiteral("GmScOwn1")}},
                 {3, {QStringLiteral("GmScOwn0"), QStringLiteral("GmScOwn1"), QStringLiteral("GmScOwn2")}}};
    for (const auto& c : cases) {
        // Set before the window opens, as the filter is applied while the list is built.
        gOperationLevel = c.level;
        frmTacticsSubMenu* w = open(0);
        ASSERT_TRUE(w);
        std::set<QString> own;
        int builtin = 0;
        for (int r = 1; r < w->Grid().Rows(); ++r) {
            // Column 19 tells where a row comes from: "PAT" for a built-in lesson, "Tactics" for
            // an own scene, "PwData" for a sample row. Column 17 holds the scene id.
            if (cell(w, r, 19) == u"PAT")
                ++builtin;
            else
                own.insert(cell(w, r, 17));
        }
        EXPECT_EQ(own, c.own) << c.level;
        if (c.level == 3) {
            EXPECT_GE(rowOf(w, QStringLiteral("System25301")), 1);
            EXPECT_GE(rowOf(w, QStringLiteral("System34301")), 1);
            EXPECT_GE(builtin, 2);
        }
        // The window has to be gone before the next round, or open() would meet the one whose list
        // was built for the previous level.
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

TEST_F(DataSelectWindow, WordSearchAndAllDataListOwnScenesOnly)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("WallPass"), 0);
    // Each value stands for one of the lists that belong to no single theme: -1 the word search,
    // here with empty words, -2 the user's own data and -3 the data without a theme.
    for (short theme : {-1, -2, -3}) {
        if (theme == -1)
            SelectWordSearch(QString(), QString());
        else if (theme == -2)
            SelectAllOwnData();
        else
            SelectUnthemedData();
        frmTacticsSubMenu* w = open(0);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->btnAdd->isEnabled()) << theme;
        EXPECT_FALSE(w->btnInput->isEnabled()) << theme;
        for (int r = 1; r < w->Grid().Rows(); ++r)
            EXPECT_NE(cell(w, r, 19), QStringLiteral("PAT")) << theme;
        // The scene has the theme "WallPass", so it is not expected among the unthemed data. In
        // the other two lists it is the one stored scene and no lesson comes before it, hence row
        // 1 exactly.
        if (theme != -3) {
            EXPECT_EQ(rowOf(w, QStringLiteral("GmScOwn0")), 1) << theme;
        }
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

TEST_F(DataSelectWindow, RowClickLoadsTheBuiltinSceneAndShowsItsTexts)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    const int r = rowOf(w, QStringLiteral("System25301"));
    ASSERT_GE(r, 1);
    clickRow(w, r);
    EXPECT_EQ(gSelGridRow, r);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System25301"));
    // A built-in lesson is loaded with source 21 and marked read-only; a scene made with btnAdd
    // has source 1 and is not read-only.
    EXPECT_EQ(gDataSource, 21);
    EXPECT_EQ(gReadOnlyScene, 1);
    EXPECT_EQ(w->txtScene->text(), U("2-5-3システム"));
    EXPECT_FALSE(w->fraScene->isHidden());
    EXPECT_TRUE(w->fraScene->isEnabled());
    EXPECT_FALSE(w->fraPitch->isHidden());
    // A built-in lesson can be copied, but not changed, deleted, given themes or written to a
    // file. Those four buttons stay disabled until an own scene is selected.
    EXPECT_TRUE(w->btnCopy->isEnabled());
    for (QPushButton* b : {w->btnChange, w->btnDelete, w->btnSetSel, w->btnOutput})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(w->txtWidth->text(), QStringLiteral("105"));
    // Team 1's goalkeeper at point 0 of the lesson.
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, 50.0f);
}

TEST_F(DataSelectWindow, ARowWhoseKeptIndexIsNotItsSceneIsIgnored)
{
    // One point, so that the end of this test has a scene that can be selected but not opened.
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0, 1);
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    const int r = rowOf(w, QStringLiteral("System25301"));
    ASSERT_GE(r, 1);
    // The row keeps the index of its entry in the 1-based scene list. Tried are one past the end,
    // one below the start, a text, and the index of another row's scene. The last is in range, so
    // a range check alone is not enough: the entry's id has to match the row's too.
    for (const QVariant& bad : {QVariant(9999), QVariant(0), QVariant(QStringLiteral("x")),
                                QVariant(int(r == 1 ? 2 : 1))}) {
        w->grdScene->item(r - 1, 0)->setData(Qt::UserRole + 1, bad);
        clickRow(w, r);
        EXPECT_EQ(gSelGridRow, 0) << bad.toString().toStdString();
        EXPECT_TRUE(w->fraScene->isHidden());
    }
    // A scene of one point is selected but cannot be opened.
    const int own = rowOf(w, QStringLiteral("GmScOwn0"));
    // Selecting shows the text panel and enables changes, while the panel with the pitches stays
    // hidden because one point gives nothing to animate.
    clickRow(w, own);
    EXPECT_EQ(gSelGridRow, own);
    EXPECT_FALSE(w->fraScene->isHidden());
    EXPECT_TRUE(w->fraPitch->isHidden());
    EXPECT_TRUE(w->btnChange->isEnabled());
}

TEST_F(DataSelectWindow, ThumbnailShowsThePointZeroFormation)
{
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->GridMode(), 1);
    const int r = rowOf(w, QStringLiteral("System25301"));
    ASSERT_GE(r, 1);
    const QImage img = w->RowPicture(short(r));
    ASSERT_FALSE(img.isNull());
    // The sizes divide without remainder: 193 by 129 pixels.
    ASSERT_EQ(img.size(), QSize(2895 / 15, 1935 / 15));
    // The eleven-a-side thumbnail pitch: inner width / (1.1 x 105) pixels per
    // metre (the picture is narrower than the pitch ratio), centred.
    const float scale = float(img.width()) / (1.1f * 105.0f);
    const float cx = img.width() / 2.0f, cy = img.height() / 2.0f;
    // With about 1.67 pixels per metre and the centre at (96.5, 64.5), the goalkeeper at (50, 0)
    // is looked for at pixel (180, 64) and the opposite one at (12, 64).
    auto at = [&](float x, float y) { return img.pixelColor(int(cx + x * scale), int(cy - y * scale)); };
    EXPECT_EQ(at(50, 0), QColor(0, 0, 255));    // team 1 goalkeeper
    EXPECT_EQ(at(-50, 0), QColor(255, 0, 0));   // team 2 goalkeeper
    EXPECT_EQ(at(38, 10), QColor(0, 0, 255));   // team 1 defender
    EXPECT_EQ(at(-38, -10), QColor(255, 0, 0)); // team 2 defender
    EXPECT_EQ(at(0, 0), QColor(255, 255, 255)); // ball on the centre spot
    // A place without a player. It keeps the blue checks above from passing on a picture that is
    // blue everywhere.
    EXPECT_NE(at(10, 20), QColor(0, 0, 255));
    // The scheme in force is kept.
    EXPECT_EQ(gPitchColorScheme, 2);
}

TEST_F(DataSelectWindow, DrawingThumbnailsNeverChangesTheSceneABoardOpens)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    const int r = rowOf(w, QStringLiteral("System25301"));
    ASSERT_GE(r, 1);
    clickRow(w, r);
    // The image view draws the rows in sight; the last one gets its
    // thumbnail when scrolled into sight, after the selected row was loaded.
    w->optGrid[1]->setChecked(true);
    const short last = short(w->Grid().Rows() - 1);
    // Lays the rows out now instead of in a later event, so that the scroll range is right when
    // scrollToBottom uses it.
    w->grdScene->doItemsLayout();
    w->grdScene->scrollToBottom();
    EXPECT_FALSE(w->RowPicture(last).isNull());
    QTest::mouseClick(w->Picture1, Qt::LeftButton, Qt::NoModifier, w->Picture1->rect().center());
    // The thumbnail drawn last was of another row. Header and motions must still be those of the
    // selected scene, since the board works on them; the drawing puts its positions in
    // gBallCurrent and the gTeam1Current and gTeam2Current records.
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System25301"));
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, 50.0f);
    auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->sceneId, QStringLiteral("System25301"));
    EXPECT_EQ(board->orientation, 0);
    // The window is hidden, not closed, and its name is left as the caller so that the board can
    // come back to it.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(gPitchViewerCaller, QStringLiteral("frmTacticsSubMenu"));
}

TEST_F(DataSelectWindow, StoredSceneThumbnailReadsPointZeroDescaled)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    // Ball at point 0 and team 1's player 3 at (20, -8); player 4 is hidden.
    gBallRow = {};
    // In the ball row dt001 is the point and dt003/dt004 are the position.
    gBallRow.dt001 = 0;
    gBallRow.dt003 = 5.0f;
    gBallRow.dt004 = -3.0f;
    gSceneHeader.Scene_ID = QStringLiteral("GmScOwn0");
    InsertTbl05Row(gUserDb);
    // Both players get the same motion row. What sets them apart is the roster value below, 2 for
    // player 3 and 0 for player 4.
    for (short player : {3, 4}) {
        gPlayerMotionRow = {};
        gPlayerMotionRow.Scene_ID = QStringLiteral("GmScOwn0");
        gPlayerMotionRow.dt001 = 1;
        gPlayerMotionRow.dt002 = player;
        gPlayerMotionRow.dt005 = 0;
        gPlayerMotionRow.dt007 = 20.0f;
        gPlayerMotionRow.dt008 = -8.0f;
        gPlayerMotionRow.dt011 = 90.0f;
        InsertPlayerMotion();
    }
    // Rosters: team 1's players 3 (shown) and 4 (hidden).
    for (short player : {3, 4}) {
        gPlayerHeaderRow = {};
        gPlayerHeaderRow.Scene_ID = QStringLiteral("GmScOwn0");
        gPlayerHeaderRow.dt001 = QStringLiteral("Plyr") + QString::number(player);
        gPlayerHeaderRow.dt002 = 1;
        gPlayerHeaderRow.dt003 = player;
        gPlayerHeaderRow.dt018 = player == 3 ? 2 : 0;
        InsertPlayerHeader();
    }
    // A leftover from an earlier drawing. It has to become 0, which shows that a hidden player is
    // written as hidden and not merely skipped.
    gTeam1Current[4].dt023 = 1;
    // The id is passed with trailing blanks, as a padded field would give it, and must still find
    // the rows. The factors are those the scene was stored with.
    ThumbnailPositions(SceneSource::Own, QStringLiteral("GmScOwn0                           "), 2.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(gBallCurrent.dt003, 5.0f);
    EXPECT_FLOAT_EQ(gBallCurrent.dt004, -3.0f);
    EXPECT_FLOAT_EQ(gTeam1Current[3].dt007, 20.0f);
    EXPECT_FLOAT_EQ(gTeam1Current[3].dt008, -8.0f);
    EXPECT_EQ(gTeam1Current[3].dt011, 90);
    // The roster's dt018 arrives in the current record's dt023 with its value, 2, and not merely
    // as shown or not shown.
    EXPECT_EQ(gTeam1Current[3].dt023, 2);
    EXPECT_EQ(gTeam1Current[4].dt023, 0);
    EXPECT_EQ(gDataSource, 0);

    // No ball row: the ball stands on the centre spot. The rosters of the
    // scene drawn before do not carry over: without a roster row of its own,
    // player 3 is a default player, not shown, though point 0 has a row for
    // him. Drawing makes no player ids (none reserved in the settings).
    storeOwnScene(QStringLiteral("GmScOwn1"), QStringLiteral("System"), 0);
    gPlayerMotionRow = {};
    gPlayerMotionRow.Scene_ID = QStringLiteral("GmScOwn1");
    gPlayerMotionRow.dt001 = 1;
    gPlayerMotionRow.dt002 = 3;
    gPlayerMotionRow.dt005 = 0;
    gPlayerMotionRow.dt007 = 12.0f;
    InsertPlayerMotion();
    // Makes sure the first drawing really left a shown player 3 behind; otherwise the check that
    // nothing carries over would prove nothing.
    ASSERT_EQ(gTeam1Header[3].dt018, 2);
    // Taken before the drawing and compared after it, so an id handed out for the missing roster
    // row would be noticed.
    const short idCounter = gUniqueIdCounter;
    ThumbnailPositions(SceneSource::Own, QStringLiteral("GmScOwn1"), 2.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(gBallCurrent.dt003, 0.0f);
    EXPECT_FLOAT_EQ(gBallCurrent.dt004, 0.0f);
    EXPECT_EQ(gTeam1Current[3].dt023, 0);
    EXPECT_EQ(gUniqueIdCounter, idCounter);
}

TEST_F(DataSelectWindow, TypedPitchSizeMustBeANumberAboveZero)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    // Despite its name, the box txtWidth takes the pitch length and txtHeight the pitch width. The
    // cases are zero, a word, an empty text, a negative number and a number with a letter behind
    // it, so a value that is only partly a number is refused as well.
    const struct {
        const char* length;
        const char* width;
    } bad[] = {{"105", "0"}, {"abc", "68"}, {"105", ""}, {"-5", "68"}, {"105", "6x"}};
    for (const auto& c : bad) {
        // Emptied for each case, so that the count below means one message for this input and not
        // a total.
        dialogs.messages.clear();
        w->txtWidth->setText(QString::fromLatin1(c.length));
        w->txtHeight->setText(QString::fromLatin1(c.width));
        w->Picture2_Click();
        ASSERT_EQ(dialogs.messages.size(), 1) << c.length << "x" << c.width;
        EXPECT_EQ(dialogs.messages[0], U("データを数値で入力してください。"));
        // After the message the window must still be usable: no board loaded, and the window
        // neither hidden nor left disabled.
        EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationPitch")));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
    }
    w->txtWidth->setText(QStringLiteral("100"));
    w->txtHeight->setText(QStringLiteral("64"));
    w->Picture2_Click();
    auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->orientation, 1);
    EXPECT_FLOAT_EQ(gPitchLength, 100.0f);
    EXPECT_FLOAT_EQ(gSceneHeader.dt020, 64.0f);
    // Length by width, 100 / 64 = 1.5625. The typed values replace the 105 and 68 of the loaded
    // scene.
    EXPECT_FLOAT_EQ(gPitchRatio, 100.0f / 64.0f);
}

// A folder where an own scene's digitise file should be: choosing the scene
// says so in words the user can act on, and the scene is selected and loaded
// all the same (its records can be used).
TEST_F(DataSelectWindow, AFolderInPlaceOfTheDigitiseFileIsToldAndTheSceneStays)
{
    InstallDigitizeFileHooks();
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    storePointZero(QStringLiteral("GmScOwn0"), 10.0f, 8.0f);
    // mkpath makes a folder at the very path the file would have, so the path exists but cannot be
    // opened as a file.
    ASSERT_TRUE(QDir().mkpath(DigitizeFilePathFor(QStringLiteral("GmScOwn0"))));
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    const int r = rowOf(w, QStringLiteral("GmScOwn0"));
    ASSERT_GE(r, 1);
    QTableWidget* grid = w->grdScene;
    // The row may be out of sight. It is scrolled into view first, because its rectangle is in
    // viewport coordinates and a click outside the viewport would not reach it. The mouse event
    // goes to the viewport, which is the widget that receives a table's clicks.
    grid->scrollTo(grid->model()->index(r - 1, 1));
    const QRect cellRect = grid->visualRect(grid->model()->index(r - 1, 1));
    ASSERT_TRUE(grid->viewport()->rect().contains(cellRect.center()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());

    // The whole log is compared, so this one message must be the only one: the general text, a
    // blank line, then the reason with the path.
    EXPECT_EQ(dialogs.messages, QStringList{kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n")
                                            + NotAFileMessage(DigitizeFilePathFor(QStringLiteral("GmScOwn0")))});
    EXPECT_EQ(gSelGridRow, r);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("GmScOwn0"));
    EXPECT_TRUE(w->fraScene->isEnabled());
    EXPECT_TRUE(w->btnChange->isEnabled());
    // No path is kept, so the folder does not count as an open digitise file.
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
}

TEST_F(DataSelectWindow, LevelOneOpensTheEditorOnlyWhenItExists)
{
    // At level 1 Picture1 opens the editor frmAnimationMake instead of the board
    // frmAnimationPitch.
    gOperationLevel = 1;
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("GmScOwn0")));
    // The editor is not registered yet. The click must do nothing, since hiding the window here
    // would leave the user without any.
    w->Picture1_Click();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationPitch")));
    EXPECT_TRUE(w->isVisible());
    // Registered while the window is already open: the click looks for the editor each time and
    // does not rely on what existed at opening.
    forms::Register(QStringLiteral("frmAnimationMake"), [] { return new BoardStandIn; });
    w->Picture1_Click();
    EXPECT_TRUE(forms::IsLoaded(QStringLiteral("frmAnimationMake")));
    EXPECT_EQ(gEditorCaller, QStringLiteral("frmTacticsSubMenu"));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DataSelectWindow, ReturningFromABoardReloadsTheSelectedScene)
{
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    const int r = rowOf(w, QStringLiteral("System25301"));
    clickRow(w, r);
    w->Picture1_Click();
    ASSERT_FALSE(w->isVisible());
    // The board changed the scene in memory and closes.
    gTeam1Motion(1, 0).dt007 = -7.0f;
    // A wrong id is left in the header on purpose. The reload has to go by the selected row, not
    // by the id it finds here.
    gSceneHeader.Scene_ID = QStringLiteral("Other");
    forms::Unload(QStringLiteral("frmAnimationPitch"));
    // This value makes the window load the scene again when shown; afterwards it is 0.
    gSceneDirty = 2;
    forms::Show(QStringLiteral("frmTacticsSubMenu"));
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System25301"));
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, 50.0f);
    EXPECT_EQ(gSceneDirty, 0);
    EXPECT_EQ(gSelGridRow, r);
}

TEST_F(DataSelectWindow, ColourChoicesAndPreviews)
{
    {
        frmTacticsSubMenu* w = open(0);
        ASSERT_TRUE(w);
        // The fourth colour choice is offered for the category the tests start with, but not for
        // the three categories tried below.
        EXPECT_FALSE(w->Picture3[3]->isHidden());
        EXPECT_EQ(gPitchColorScheme, 2);
        w->Picture3_Click(1);
        EXPECT_EQ(gPitchColorScheme, 1);
        // Scheme 1 draws on the olive background.
        EXPECT_EQ(w->Picture1->Canvas().Image().pixelColor(1, 1), QColor(192, 192, 0));
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
    for (short category : {3, 5, 8}) {
        SetGameCategory(category);
        SelectTheme(1);
        frmTacticsSubMenu* w = open(0);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->Picture3[3]->isHidden()) << category;
        // Pitch lengths by category: 37 for 3, 40 for 5 and 68 for 8.
        EXPECT_FLOAT_EQ(gPitchLength, category == 3 ? 37.0f : category == 5 ? 40.0f : 68.0f);
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

TEST_F(DataSelectWindow, ClosingKeepsTheDisplayModeAndShowsTheThemeMenu)
{
    // The first opening ever uses the image view.
    EXPECT_EQ(DataSelectView(), 1);
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    w->optGrid[0]->setChecked(true);
    EXPECT_EQ(w->GridMode(), 0);
    // The list view has no pictures, so RowPicture gives a null image even for a row whose
    // thumbnail was already drawn.
    EXPECT_TRUE(w->RowPicture(1).isNull());
    w->Command4->click();
    // The closed window is deleted through a deferred delete. No event loop is running here, so
    // the event is sent by hand; until then the form would still count as loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmTacticsSubMenu")));
    EXPECT_EQ(DataSelectView(), 0);
    QWidget* menu = forms::Find(QStringLiteral("frmTacticsMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // A stored mode that is no number counts as the list view.
    settings::SetValue(QStringLiteral("DataSelect/View"), QStringLiteral("x"));
    EXPECT_EQ(DataSelectView(), 0);
}

TEST_F(DataSelectWindow, ListRowsAreAsHighAsTheCaptionRowHoweverTheListViewIsReached)
{
    // Opened in the image view, then switched to the list; and opened
    // straight in the list (the caption row not yet laid out then).
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    w->optGrid[0]->setChecked(true);
    // Lets the pending layout run. Before that, row and header heights may still be preliminary.
    QCoreApplication::processEvents();
    ASSERT_GT(w->grdScene->rowCount(), 0);
    const int switched = w->grdScene->rowHeight(0);
    EXPECT_EQ(switched, w->grdScene->horizontalHeader()->height());
    w->Command4->click();
    // The old window must be deleted before open(0), so that the second way is tested on a newly
    // built window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open(0);
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    ASSERT_GT(w->grdScene->rowCount(), 0);
    EXPECT_EQ(w->grdScene->rowHeight(0), switched);
    // First and last row are both compared, since a height applied to only some of the rows would
    // pass on the first alone.
    EXPECT_EQ(w->grdScene->rowHeight(w->grdScene->rowCount() - 1), switched);
    EXPECT_EQ(w->grdScene->horizontalHeader()->height(), switched);
}

TEST_F(DataSelectWindow, ThumbnailsStayWholeBesideTheScrollBarHoweverTheImageViewIsReached)
{
    // More rows than the view holds (its scroll bar shown), and numbers and
    // orders wider than the two number columns' set widths.
    for (int k = 0; k < 8; ++k) {
        storeOwnScene(QStringLiteral("GmScWide%1").arg(k), QStringLiteral("System"), 0);
        // Gives the eight scenes the numbers 12345 to 12352 and the orders 9876.5 to 9883.5. 12352
        // is the text the width of the first column is measured against below.
        gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt001 = ?, PwData05Tbl01_dt002 = ? "
                                    "WHERE RTRIM(Scene_ID) = ?"),
                     {12345 + k, 9876.5 + k, QStringLiteral("GmScWide%1").arg(k)});
    }
    SelectAllOwnData();
    struct Road {
        const char* what;
        short openedIn;
    };
    for (const Road& road : {Road{"opened in the image view", 1}, Road{"switched from the list", 0}}) {
        SCOPED_TRACE(road.what);
        frmTacticsSubMenu* w = open(road.openedIn);
        ASSERT_TRUE(w);
        // Scroll bars and column widths get their real sizes once the window is shown and the
        // events are processed.
        w->show();
        if (road.openedIn == 0)
            w->optGrid[1]->setChecked(true);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->GridMode(), 1);
        QTableWidget* g = w->grdScene;
        ASSERT_GE(g->rowCount(), 8);
        // The scroll bar takes width from the viewport, so the checks below mean something only
        // while it is visible.
        ASSERT_TRUE(g->verticalScrollBar()->isVisible());
        // The number columns still show their widest text whole.
        EXPECT_GE(g->columnWidth(0), g->fontMetrics().horizontalAdvance(QStringLiteral("12352")));
        // The thumbnail column (the last) ends inside the view.
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        // Column 47 is the last. Its left edge plus its width must not pass the right edge of the
        // viewport, or the thumbnails would be cut off.
        EXPECT_LE(g->columnViewportPosition(47) + g->columnWidth(47), g->viewport()->width());
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

TEST_F(DataSelectWindow, HelpPanelOpensAndCloses)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    // The panel starts hidden; btnHelp[0] opens it and btnHelp[1], which lies under the caption
    // for closing, hides it again.
    EXPECT_TRUE(w->fraHelp->isHidden());
    w->btnHelp[0]->click();
    EXPECT_FALSE(w->fraHelp->isHidden());
    w->btnHelp[1]->click();
    EXPECT_TRUE(w->fraHelp->isHidden());
}

TEST_F(DataSelectWindow, ReturningAfterTheSceneListChangedRebuildsTheRows)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    w->Picture1_Click();
    // The board rebuilt the scene list with other entries.
    gSceneCount = 0;
    // Every index kept in the grid rows now points into an empty list. The window has to rebuild
    // its rows, and the selection is dropped because row numbers may no longer mean the same
    // scenes.
    gSceneList.RedimPreserve(0);
    forms::Unload(QStringLiteral("frmAnimationPitch"));
    gSceneDirty = 2;
    forms::Show(QStringLiteral("frmTacticsSubMenu"));
    EXPECT_EQ(gSelGridRow, 0);
    EXPECT_TRUE(w->fraPitch->isHidden());
    const int r = rowOf(w, QStringLiteral("System25301"));
    ASSERT_GE(r, 1);
    clickRow(w, r);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System25301"));
}

TEST_F(DataSelectWindow, SceneRecordsCopyChangeWriteReadAndDelete)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    // The caption row is counted, so this is also the number of the next row to be added: the copy
    // lands in row rowsBefore and the scene read later in rowsBefore + 1.
    const int rowsBefore = w->Grid().Rows();

    // A cancelled copy does nothing; a named one becomes the selected own row.
    w->btnCopy->click();
    // No name was queued, so the name prompt counts as cancelled.
    EXPECT_EQ(w->Grid().Rows(), rowsBefore);
    // The blanks around the name are expected to be gone when it is stored.
    dialogs.inputAnswers.push_back(U("  自作の場面  "));
    w->btnCopy->click();
    ASSERT_EQ(w->Grid().Rows(), rowsBefore + 1);
    EXPECT_EQ(gSelGridRow, rowsBefore);
    const QString copyId = cell(w, gSelGridRow, 17);
    EXPECT_TRUE(copyId.startsWith(QStringLiteral("GmSc"))) << copyId.toStdString();
    EXPECT_EQ(w->txtScene->text(), U("自作の場面"));
    for (QPushButton* b : {w->btnChange, w->btnDelete, w->btnCopy, w->btnOutput})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // A change needs a name; then the row shows the texts as typed.
    w->txtScene->setText(QStringLiteral("  "));
    w->btnChange->click();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last(), U("戦術分析の名称を入力してください。"));
    EXPECT_EQ(dialogs.titles.last(), U("コルヴァンタ"));
    // The row and the box show the name as it was stored (the quote is not).
    w->txtScene->setText(U("場面'改"));
    w->btnChange->click();
    // The expected name is worked out with SqlSafeText, so the test follows its rules; the check
    // below makes sure that it really changed the text.
    const QString storedName = Trim(SqlSafeText(U("場面'改")));
    EXPECT_NE(storedName, U("場面'改"));
    EXPECT_EQ(cell(w, gSelGridRow, 2), storedName);
    EXPECT_EQ(w->txtScene->text(), storedName);
    // Column 46 holds the combined texts of the row, starting with the name, so a change has to
    // update it along with column 2.
    EXPECT_TRUE(cell(w, gSelGridRow, 46).startsWith(storedName + U("\r\n\n")));

    // Written to a data file, and read back as a new own scene.
    const QString file = roots.base() + QStringLiteral("/scene.csv");
    // Writing asks two things in turn, first whether to write at all and then for the file. Both
    // answers have to be queued before the click.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    w->btnOutput->click();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(dialogs.messages.last(), U("データ出力が完了しました。"));
    // Reading asks three things: the question, the file and a name for the new scene. The name
    // given here replaces the one in the file.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    dialogs.inputAnswers.push_back(U("読み込んだ場面"));
    w->btnInput->click();
    ASSERT_EQ(w->Grid().Rows(), rowsBefore + 2);
    EXPECT_EQ(gSelGridRow, rowsBefore + 1);
    EXPECT_EQ(dialogs.messages.last(), U("戦術分析のデータがメモリーに読み込まれました。"));
    EXPECT_FALSE(w->fraScene->isHidden());
    EXPECT_FALSE(w->fraPitch->isHidden());

    // The copy deleted after its question.
    clickRow(w, rowOf(w, copyId));
    // Nothing is queued, so the question is not answered with Yes and the row must stay. The
    // second click, with a Yes, deletes it.
    w->btnDelete->click();
    EXPECT_GE(rowOf(w, copyId), 1);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    w->btnDelete->click();
    EXPECT_TRUE(dialogs.messages.last().endsWith(U("戦術分析データを削除してもよろしいですか？")));
    EXPECT_TRUE(dialogs.messages.last().contains(storedName));
    EXPECT_EQ(dialogs.titles.last(), U("戦術分析"));
    EXPECT_EQ(rowOf(w, copyId), -1);
    EXPECT_EQ(gSelGridRow, 0);
    EXPECT_TRUE(w->fraScene->isHidden());

    // Opened again, the window lists the read scene, not the deleted copy.
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    // The list is built again from the database, which shows that the deletion and the read scene
    // were stored and not just shown in the grid.
    w = open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(rowOf(w, copyId), -1);
    bool readListed = false;
    for (int r = 1; r < w->Grid().Rows(); ++r)
        readListed = readListed || cell(w, r, 2) == U("読み込んだ場面");
    EXPECT_TRUE(readListed);
}

TEST_F(DataSelectWindow, ThumbnailsAreDrawnOnceAndAgainOnlyWhenTheirSceneChanges)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    // Both positions are mirror images of each other, so a thumbnail put on the wrong row would
    // fail its colour check.
    storePointZero(QStringLiteral("GmScOwn0"), 20.0f, -8.0f);
    storeOwnScene(QStringLiteral("GmScOwn1"), QStringLiteral("System"), 0);
    storePointZero(QStringLiteral("GmScOwn1"), -20.0f, 8.0f);
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    const int rows = w->Grid().Rows() - 1;
    ASSERT_GE(rows, 3);  // the two own scenes and built-in lessons
    // The rows in sight are drawn, the own scenes first among them.
    const auto [first, last] = w->RowsInSight();
    ASSERT_EQ(first, 1);
    ASSERT_GE(last, 2);
    // The last row in sight can lie beyond the rows there are. With first 1, last 5 and 3 rows,
    // min(5, 3) - 1 + 1 gives 3 thumbnails.
    const int inSight = std::min(int(last), rows) - first + 1;
    // The counter goes up for each real drawing. The checks below compare it to tell a kept
    // picture from one drawn again.
    EXPECT_EQ(w->ThumbnailsDrawn(), inSight);
    const QImage own0 = w->RowPicture(short(rowOf(w, QStringLiteral("GmScOwn0"))));
    const QImage own1 = w->RowPicture(short(rowOf(w, QStringLiteral("GmScOwn1"))));
    EXPECT_EQ(thumbnailAt(own0, 20, -8), QColor(0, 0, 255));
    EXPECT_EQ(thumbnailAt(own1, -20, 8), QColor(0, 0, 255));

    // To the list view and back: the kept pictures come back.
    w->optGrid[0]->setChecked(true);
    EXPECT_TRUE(w->RowPicture(1).isNull());
    w->optGrid[1]->setChecked(true);
    // The same count as before the switch, so the pictures were kept while the list was shown.
    EXPECT_EQ(w->ThumbnailsDrawn(), inSight);
    EXPECT_EQ(w->RowPicture(short(rowOf(w, QStringLiteral("GmScOwn1")))), own1);

    const struct {
        const char* what;
        bool save;         // the board saved the scene of the row
        bool listRebuilt;  // the board rebuilt the scene list
    } trips[] = {{"nothing changed", false, false},
                 {"the board rebuilt the scene list", false, true},
                 {"the board saved the scene", true, false},
                 {"saved, and the list rebuilt", true, true}};
    // Where player 3 of GmScOwn0 stands at the moment. The two trips that save move him from 20 to
    // 10 and then to 0.
    float x = 20.0f;
    for (const auto& t : trips) {
        SCOPED_TRACE(t.what);
        const int before = w->ThumbnailsDrawn();
        const float from = x;
        // The lambda captures by reference, so the new x set while the board is open is the one
        // checked afterwards.
        roundTripToBoard(w, rowOf(w, QStringLiteral("GmScOwn0")), [&] {
            if (t.save) {
                x -= 10.0f;
                // The old rows have to go first. A thumbnail takes a player's first row at point
                // 0, so a second one added behind it would have no effect.
                DeleteSceneRows(QStringLiteral("GmScOwn0"));
                storePointZero(QStringLiteral("GmScOwn0"), x, -8.0f);
            }
            if (t.listRebuilt) {
                gSceneCount = 0;
                gSceneList.RedimPreserve(0);
            }
        });
        ASSERT_TRUE(w->isVisible());
        // A saved scene costs exactly one new drawing. A rebuilt list costs none, so kept pictures
        // must be found by scene and not by list index.
        EXPECT_EQ(w->ThumbnailsDrawn(), before + (t.save ? 1 : 0));
        const QImage now = w->RowPicture(short(rowOf(w, QStringLiteral("GmScOwn0"))));
        EXPECT_EQ(thumbnailAt(now, x, -8), QColor(0, 0, 255));
        if (t.save) {
            // The old place must no longer be blue, or the picture could be the old one with a
            // player added.
            EXPECT_NE(thumbnailAt(now, from, -8), QColor(0, 0, 255));
        }
        EXPECT_EQ(w->RowPicture(short(rowOf(w, QStringLiteral("GmScOwn1")))), own1);
    }
}

// The ball's row by the scene-id index; the players' rows at point 0 from the
// point-0 index alone, in a new database and in one made before that index
// existed (which gets it when it is opened).
TEST_F(DataSelectWindow, ThumbnailStatementsUseTheirIndexes)
{
    // Asks the database how it would run the statement and joins the detail texts of all steps, so
    // a wanted or unwanted step is found with a plain text search.
    const auto plan = [](const QString& sql) {
        SceneCursor c = gUserDb.Select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {QStringLiteral("GmScOwn0")});
        QString text;
        while (c.Next())
            text += c.Value(QStringLiteral("detail")).toString() + u';';
        return text;
    };
    for (const bool older : {false, true}) {
        if (older) {
            // Makes the database look like one from before the index. Closing and opening it again
            // has to create the index, or the second round fails.
            gUserDb.Exec(QStringLiteral("DROP INDEX ") + PointZeroIndexName());
            CloseDatabases();
            OpenDatabases();
        }
        EXPECT_TRUE(plan(PointZeroBallSql()).contains(QStringLiteral("USING INDEX"))) << plan(PointZeroBallSql()).toStdString();
        const QString motion = plan(PointZeroMotionSql());
        // A covering index holds every column the statement needs, so the table itself is not
        // read.
        EXPECT_TRUE(motion.contains(QStringLiteral("USING COVERING INDEX ") + PointZeroIndexName())) << older << ": "
                                                                                                   << motion.toStdString();
        // SQLite reports a temporary B-tree when it has to sort or group on its own. Its absence
        // means the index already delivers the rows in the order wanted.
        EXPECT_FALSE(motion.contains(QStringLiteral("TEMP B-TREE"))) << motion.toStdString();
    }
}

// A store of many own scenes (orders out of storing order, with ties, at
// every sections level): both views list the rows a whole read of the headers
// gives without the order index, in that order and with the same texts, and
// the last row is reached by scrolling; at opening only the scenes of the
// rows in sight have been read beyond their keys.
TEST_F(DataSelectWindow, ManyScenesListAsAWholeReadButOnlyTheRowsInSightAreRead)
{
    constexpr int kScenes = 240;
    {
        // One transaction for the 240 inserts, so they are committed once and not one by one.
        SceneDatabase::Transaction tx(gUserDb);
        for (int k = 0; k < kScenes; ++k) {
            NewSceneHeader();
            SceneHeader& h = gSceneHeader;
            h.Scene_ID = QStringLiteral("GmScMany%1").arg(k, 4, 10, QLatin1Char('0'));
            h.Game_ID = QStringLiteral("GameTactics") + h.Scene_ID;
            // 37 and 61 have no common factor, so the orders jump about (0, 37, 13 for k = 0, 1,
            // 2) and repeat after 61 scenes: k = 0 and k = 61 tie.
            h.dt002 = float((k * 37) % 61);
            h.dt023 = QStringLiteral("名前 %1").arg(k);
            h.dt024 = QStringLiteral("分析 %1").arg(k);
            h.dt025 = QStringLiteral("説明 %1").arg(k);
            h.dt033 = QStringLiteral("System");
            h.dt034 = QStringLiteral("Tactics");
            // Every fourth scene gets 2, the others k % 3. At level 2 the scenes with 0 or 1 are
            // listed, 120 of the 240, which is why more than 100 rows are expected below.
            h.dt042 = short(k % 4 == 0 ? 2 : k % 3);
            h.dt010 = short(10 + k % 50);
            h.dt015 = 2.0f;
            h.dt016 = 4.0f;
            h.dt017 = 1.0f;
            InsertSceneHeader();
        }
        tx.Commit();
    }
    SelectAllOwnData();
    gOperationLevel = 2;
    // The rows as the whole read gives them, without the order index.
    std::vector<QStringList> expected;
    {
        // The reference list must not come from the index it is to check, so the index is dropped
        // and the database has to sort by itself.
        gUserDb.Exec(QStringLiteral("DROP INDEX ") + SceneOrderIndexName());
        gSceneCount = 0;
        gSceneList.Redim(0);
        gMenuArea = QStringLiteral("Senjutu");
        SceneListSqlMake(0);
        for (short i = 1; i <= gSceneCount; ++i)
            if (SceneEntryListed(gSceneList[i]))
                expected.push_back(SceneListGridTexts(gSceneList[i], i));
        // Opened again after the reference read, so that the windows below do not work on the
        // store whose index was dropped.
        CloseDatabases();
        OpenDatabases();
    }
    ASSERT_GT(expected.size(), 100u);
    for (const short view : {short(1), short(0)}) {
        frmTacticsSubMenu* w = open(view);
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(size_t(w->Grid().Rows() - 1), expected.size()) << view;
        const auto [first, last] = w->RowsInSight();
        ASSERT_GE(first, 1);
        int readWhole = 0;
        // An entry with keysOnly set has been read only as far as sorting and filtering need.
        // Counting the others shows how many scenes were read whole.
        for (short i = 1; i <= gSceneCount; ++i)
            readWhole += gSceneList[i].keysOnly ? 0 : 1;
        EXPECT_LE(readWhole, last - first + 1) << view;
        EXPECT_GE(readWhole, 1) << view;
        // The last row scrolled into sight is made with its texts.
        QScrollBar* bar = w->grdScene->verticalScrollBar();
        // Rows are filled as they come into sight, so moving the bar to its end must fill the last
        // one without filling being asked for directly.
        bar->setValue(bar->maximum());
        const int lastRow = w->Grid().Rows() - 1;
        EXPECT_TRUE(w->Grid().RowFilled(lastRow)) << view;
        ASSERT_TRUE(w->grdScene->item(lastRow - 1, 2)) << view;
        EXPECT_EQ(w->grdScene->item(lastRow - 1, 2)->text(), expected.back()[2]) << view;
        // Compares every cell, including those of rows that were never scrolled into sight, so
        // TextMatrix must give right texts for rows not filled yet.
        for (int r = 1; r < w->Grid().Rows(); ++r)
            for (int c = 0; c < kSceneGridColumns; ++c)
                ASSERT_EQ(w->Grid().TextMatrix(r, c), expected[size_t(r - 1)][c])
                    << "view " << view << " row " << r << " column " << c;
        // A row read whole on selection shows its scene's texts.
        clickRow(w, lastRow);
        // Column 2 is the scene's name. A row that was known by its keys is read whole when it is
        // selected.
        EXPECT_EQ(w->txtScene->text(), Trim(expected.back()[2])) << view;
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

TEST_F(DataSelectWindow, StoredThumbnailTakesTheFirstPointZeroRowOfEachPlayer)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    storePointZero(QStringLiteral("GmScOwn0"), 20.0f, -8.0f);
    // Later rows of the same player, rows of other points and of team 2's
    // player with the same number do not move team 1's player 3.
    const struct {
        // Two more rows for team 1 at point 0, one at point 4 and one for team 2. Only the last
        // may have an effect, and on team 2's player 3 alone: team 1 keeps the 20 stored first.
        short team;
        short point;
        float x;
    } more[] = {{1, 0, 30.0f}, {1, 0, -30.0f}, {1, 4, 40.0f}, {2, 0, -35.0f}};
    for (const auto& m : more) {
        gPlayerMotionRow = {};
        gPlayerMotionRow.Scene_ID = QStringLiteral("GmScOwn0");
        gPlayerMotionRow.dt001 = m.team;
        gPlayerMotionRow.dt002 = 3;
        gPlayerMotionRow.dt005 = m.point;
        gPlayerMotionRow.dt007 = m.x;
        InsertPlayerMotion();
    }
    // storePointZero left the roster row of player 3 in this record, so changing the team is
    // enough to make the second one.
    gPlayerHeaderRow.dt002 = 2;  // team 2's player 3, shown
    InsertPlayerHeader();
    ThumbnailPositions(SceneSource::Own, QStringLiteral("GmScOwn0"), 2.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(gTeam1Current[3].dt007, 20.0f);
    EXPECT_FLOAT_EQ(gTeam1Current[3].dt008, -8.0f);
    EXPECT_EQ(gTeam1Current[3].dt023, 1);
    EXPECT_FLOAT_EQ(gTeam2Current[3].dt007, -35.0f);
    EXPECT_EQ(gTeam2Current[3].dt023, 1);
}

TEST_F(DataSelectWindow, ABadSampleRowLeavesEveryOtherRowListed)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    // The sample database: two good rows and one with text in a number column.
    {
        // A local database object, closed at the end of the block, so the file is complete and
        // free when it is opened as the sample database below.
        SceneDatabase sample;
        CreateMotionDatabase(sample, gSampleDbPath);
        const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
        for (const char* id : {"GmScSmp1", "GmScSmpBad", "GmScSmp2"}) {
            NewSceneHeader();
            gSceneHeader.Scene_ID = QString::fromLatin1(id);
            gSceneHeader.Game_ID = QStringLiteral("GameTactics");
            gSceneHeader.dt023 = QString::fromLatin1(id);
            gSceneHeader.dt033 = QStringLiteral("System");
            NormalizeSceneHeader();
            // The statement is run on the sample database directly, because InsertSceneHeader
            // takes no database and serves the user database in these tests.
            sample.Exec(layout.insertSql, RowValues(layout, gSceneHeader));
        }
        // SQLite keeps a text that is no number as text even in a number column, so the row is
        // stored but cannot be read as a header.
        sample.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt010 = 'many' WHERE RTRIM(Scene_ID) = ?"),
                    {QStringLiteral("GmScSmpBad")});
    }
    ASSERT_TRUE(OpenSampleDatabase());
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_GE(rowOf(w, QStringLiteral("GmScOwn0")), 1);
    EXPECT_GE(rowOf(w, QStringLiteral("System25301")), 1);
    for (const char* id : {"GmScSmp1", "GmScSmp2"}) {
        const int r = rowOf(w, QString::fromLatin1(id));
        ASSERT_GE(r, 1) << id;
        EXPECT_EQ(cell(w, r, 19), QStringLiteral("PwData"));
    }
    // Just this row is left out. Giving up at the first unreadable row could lose GmScSmp2, which
    // was stored after it.
    EXPECT_EQ(rowOf(w, QStringLiteral("GmScSmpBad")), -1);
}

TEST_F(DataSelectWindow, NewSceneStartsFromTheCategoryFormationUnderItsOwnHeader)
{
    forms::Register(QStringLiteral("frmGamePlayer"), [] { return new QWidget; });
    // A fixed clock, because the name of a new scene contains the date and time and is compared as
    // a whole below.
    SetClockForTest([] { return QDateTime(QDate(2026, 12, 12), QTime(22, 45, 49)); });
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->btnAdd->isEnabled());
    w->btnAdd->click();
    // Taken back straight after the click, so that the fixed time does not reach other tests.
    SetClockForTest({});

    // The player setup window takes over; this window waits hidden.
    EXPECT_TRUE(forms::IsLoaded(QStringLiteral("frmGamePlayer")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(gGamePlayerCaller, QStringLiteral("frmTacticsSubMenu"));
    EXPECT_EQ(gSceneOpenMode, 1);
    EXPECT_EQ(gDataSource, 1);
    EXPECT_EQ(gReadOnlyScene, 0);

    const SceneHeader& h = gSceneHeader;
    EXPECT_TRUE(Trim(h.Scene_ID).startsWith(QStringLiteral("GmSc"))) << h.Scene_ID.toStdString();
    EXPECT_FALSE(Trim(h.Game_ID).isEmpty());
    // The proposed name is made of a prefix, the theme's name and the time of the fixed clock,
    // 2026-12-12 22:45:49.
    EXPECT_EQ(Trim(h.dt023), U("戦術-") + Trim(gSearchName) + U(" 2026-12-12 22:45:49"));
    EXPECT_EQ(Trim(h.dt024), U("分析-") + Trim(gSearchSubject));
    EXPECT_EQ(Trim(h.dt032), QStringLiteral("System"));
    EXPECT_EQ(Trim(h.dt033), QStringLiteral("System"));
    EXPECT_EQ(h.dt001, 0);
    // The rosters and point 0 are those of "System44201".
    EXPECT_EQ(Trim(gTeam1Header[1].dt006), U("1:GK-1"));
    EXPECT_EQ(Trim(gTeam1Header[11].dt006), U("1:FD-2"));
    EXPECT_NE(gTeam1Motion(1, 0).dt007, 0.0f);
    EXPECT_EQ(gCurrentPoint, 0);
    // Every player of both teams has a shirt number, none twice.
    for (const auto* roster : {&gTeam1Header, &gTeam2Header}) {
        // Players are counted from 1 to 17. A set drops duplicates, so 17 entries mean that no
        // number occurs twice within a team; the two teams may share numbers.
        std::set<short> numbers;
        for (int p = 1; p <= 17; ++p) {
            EXPECT_GT((*roster)[p].dt005, 0) << p;
            numbers.insert((*roster)[p].dt005);
        }
        EXPECT_EQ(numbers.size(), 17u);
    }
    // The exporter proposes the header name without the colons of its time.
    EXPECT_EQ(SampleDataDefaultName(), U("戦術-") + Trim(gSearchName) + U(" 2026-12-12 224549のデータ"));
}

TEST_F(DataSelectWindow, NewSceneNeedsThePlayerSetupWindow)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    // Without the setup window a new scene would have nowhere to go, so the button is disabled
    // from the start.
    EXPECT_FALSE(w->btnAdd->isEnabled());
}

TEST_F(DataSelectWindow, CopiesOfBuiltinScenesGetNewFactorsOwnCopiesKeepThem)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    // Copies of the values, since making the copy replaces the contents of gSceneHeader.
    const float fx = gSceneHeader.dt015, fy = gSceneHeader.dt016, ff = gSceneHeader.dt017;
    dialogs.inputAnswers.push_back(U("組み込みのコピー"));
    w->btnCopy->click();
    EXPECT_EQ(dialogs.prompts.last(), U("名称を入力してください"));
    EXPECT_EQ(dialogs.inputTitles.last(), U("戦術分析の名称"));
    EXPECT_EQ(dialogs.inputDefaults.last(), U("2-5-3システムのコピー"));
    // It is enough that one of the three factors differs. The own scene copied below has to keep
    // its 2, 4 and 1.
    EXPECT_FALSE(gSceneHeader.dt015 == fx && gSceneHeader.dt016 == fy && gSceneHeader.dt017 == ff);
    EXPECT_EQ(cell(w, gSelGridRow, 19), QStringLiteral("Tactics"));
    EXPECT_EQ(Trim(gSceneList[gSelListIndex].dt034), QStringLiteral("Tactics"));
    // Column 45 shows the row's index in gSceneList. For a row added by copying, it has to match
    // the new entry, or selecting the row later would be refused.
    EXPECT_EQ(cell(w, gSelGridRow, 45), QString::number(gSelListIndex));
    EXPECT_TRUE(w->btnChange->isEnabled());
    EXPECT_TRUE(w->btnSetSel->isEnabled());

    clickRow(w, rowOf(w, QStringLiteral("GmScOwn0")));
    dialogs.inputAnswers.push_back(U("自作のコピー"));
    w->btnCopy->click();
    EXPECT_FLOAT_EQ(gSceneHeader.dt015, 2.0f);
    EXPECT_FLOAT_EQ(gSceneHeader.dt016, 4.0f);
    EXPECT_FLOAT_EQ(gSceneHeader.dt017, 1.0f);
}

TEST_F(DataSelectWindow, ChangedTextsStayWhenTheRowIsSelectedAgain)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    const int own = rowOf(w, QStringLiteral("GmScOwn0"));
    clickRow(w, own);
    w->txtScene->setText(U("新しい名前"));
    w->txtExp[2]->setText(U("説明を直した"));
    w->btnChange->click();
    // Selecting another row replaces the loaded header, so the texts seen after going back come
    // from what the change stored and not from leftovers in the boxes.
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    clickRow(w, own);
    EXPECT_EQ(w->txtScene->text(), U("新しい名前"));
    EXPECT_EQ(w->txtExp[2]->text(), U("説明を直した"));
    EXPECT_EQ(cell(w, own, 2), U("新しい名前"));

    // A board opened now (and saving there) has the new texts.
    w->Picture1_Click();
    // The board saves from gSceneHeader. If the old texts were still there, saving on the board
    // would undo the change.
    EXPECT_EQ(Trim(gSceneHeader.dt023), U("新しい名前"));
    forms::Unload(QStringLiteral("frmAnimationPitch"));
    // The stored header has them too.
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    w = open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("GmScOwn0")), 2), U("新しい名前"));
}

TEST_F(DataSelectWindow, ReadSceneIsSelectableAndOpensOnTheBoard)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    dialogs.inputAnswers.push_back(U("コピー"));
    w->btnCopy->click();
    const QString file = roots.base() + QStringLiteral("/scene.csv");
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    w->btnOutput->click();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    dialogs.inputAnswers.push_back(U("読み込んだ場面"));
    w->btnInput->click();
    const int read = gSelGridRow;
    const QString readId = cell(w, read, 17);
    ASSERT_GE(gSelListIndex, 1);
    // The read scene needs its own entry in the list as well as a grid row, because a click looks
    // the scene up through the entry.
    EXPECT_EQ(Trim(gSceneList[gSelListIndex].Scene_ID), readId);
    EXPECT_EQ(cell(w, read, 45), QString::number(gSelListIndex));

    // Another row, then the read one again: its own entry is found.
    clickRow(w, rowOf(w, QStringLiteral("System25301")));
    clickRow(w, read);
    EXPECT_EQ(gSelGridRow, read);
    EXPECT_EQ(w->txtScene->text(), U("読み込んだ場面"));
    w->Picture1_Click();
    auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->sceneId, readId);
}

TEST_F(DataSelectWindow, WrittenFileNameIsProposedPathSafe)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System"), 0);
    // The proposed file name ends in these two values, so they are fixed here to make it
    // predictable.
    gStartDate = QStringLiteral("20261212");
    gStartTime = QStringLiteral("224549");
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, QStringLiteral("GmScOwn0")));
    w->txtScene->setText(U("../前半/後半"));
    w->btnChange->click();
    // Yes to the question, but no file is queued, so the file dialog counts as cancelled and only
    // its proposal is checked.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    w->btnOutput->click();
    EXPECT_EQ(dialogs.messages.last(), U("この戦術分析のデータをファイルに書き出しますか？"));
    ASSERT_FALSE(dialogs.fileProposals.isEmpty());
    // The dots and slashes of "../前半/後半" are gone, so the name cannot lead out of the data folder
    // or into a subfolder that does not exist.
    EXPECT_EQ(dialogs.fileProposals.last(), gAnimeDataFolder + U("/前半後半 20261212224549.csv"));
}

TEST_F(DataSelectWindow, ThemeAssignmentTicksTheSceneThemesAndWritesTheTickedKeys)
{
    storeOwnScene(QStringLiteral("GmScOwn0"), QStringLiteral("System,CenterAttack"), 0);
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    const int own = rowOf(w, QStringLiteral("GmScOwn0"));
    clickRow(w, own);
    ASSERT_TRUE(w->btnSetSel->isEnabled());
    EXPECT_EQ(w->btnSetSel->toolTip(), U("他のテーマでも使えるようにする"));
    w->btnSetSel->click();
    ASSERT_FALSE(w->fraTactics->isHidden());
    EXPECT_EQ(w->fraTactics->title(), U("戦術分析データの対象テーマの設定"));
    EXPECT_EQ(w->fraTactics->pos(), QPoint(8, 4));
    EXPECT_EQ(w->lblSceneName->text(), w->txtScene->text());
    EXPECT_EQ(w->lblSceneKadai->text(), w->txtKadai->text());

    // One item per valid theme, in display order, ticked where the scene's list names its key.
    QStringList titles;
    QStringList ticked;
    int centerAttack = -1;
    // The map gives for each place in the display the theme's index in gTermTable, or a negative
    // value for a place without a theme. Skipped places get no list item, so the item number is
    // counted from the titles and not taken from o.
    for (size_t o = 0; o < gTermOrderMap.size(); ++o) {
        const short n = gTermOrderMap[o];
        if (n < 0)
            continue;
        titles << Trim(gTermTable[size_t(n)].TermTitle);
        if (Trim(gTermTable[size_t(n)].TermKey) == QStringLiteral("CenterAttack"))
            centerAttack = titles.size() - 1;
    }
    ASSERT_EQ(w->lstTactics->count(), titles.size());
    ASSERT_GE(centerAttack, 0);
    for (int i = 0; i < w->lstTactics->count(); ++i) {
        EXPECT_EQ(w->lstTactics->item(i)->text(), titles[i]) << i;
        if (w->lstTactics->item(i)->checkState() == Qt::Checked)
            ticked << titles[i];
    }
    EXPECT_TRUE(ticked.contains(titles[centerAttack]));
    EXPECT_EQ(w->lstTactics->item(centerAttack)->checkState(), Qt::Checked);

    // "戻る" writes nothing.
    w->lstTactics->item(centerAttack)->setCheckState(Qt::Unchecked);
    // btnTactics[1] goes back without storing and btnTactics[0] stores the ticked themes. The tick
    // removed just before must therefore leave no trace.
    w->btnTactics[1]->click();
    EXPECT_TRUE(w->fraTactics->isHidden());
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("System,CenterAttack"));

    // Only "CenterAttack" ticked and registered: row, list entry and database have it.
    w->btnSetSel->click();
    // Each tick is set explicitly, so the result does not depend on how the panel was filled when
    // it was opened again.
    for (int i = 0; i < w->lstTactics->count(); ++i)
        w->lstTactics->item(i)->setCheckState(i == centerAttack ? Qt::Checked : Qt::Unchecked);
    w->btnTactics[0]->click();
    EXPECT_TRUE(w->fraTactics->isHidden());
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("CenterAttack"));
    EXPECT_EQ(cell(w, own, 20), QStringLiteral("CenterAttack"));
    EXPECT_EQ(Trim(gSceneList[gSelListIndex].dt033), QStringLiteral("CenterAttack"));
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    w = open(0);
    ASSERT_TRUE(w);
    // "System" is no longer among its themes, so the scene has left this list. It is found again
    // under the theme selected next.
    EXPECT_EQ(rowOf(w, QStringLiteral("GmScOwn0")), -1);
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    SelectTheme(16);
    w = open(0);
    ASSERT_TRUE(w);
    const int again = rowOf(w, QStringLiteral("GmScOwn0"));
    ASSERT_GE(again, 1);

    // Nothing ticked: one blank.
    clickRow(w, again);
    w->btnSetSel->click();
    for (int i = 0; i < w->lstTactics->count(); ++i)
        w->lstTactics->item(i)->setCheckState(Qt::Unchecked);
    w->btnTactics[0]->click();
    // The field holds a blank and not an empty text, so code that wants to know whether a scene
    // has themes has to trim it first.
    EXPECT_EQ(gSceneHeader.dt033.left(1), QStringLiteral(" "));
    EXPECT_TRUE(Trim(gSceneHeader.dt033).isEmpty());
}

TEST_F(DataSelectWindow, SourceExporterWritesTheSelectedBuiltinScene)
{
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    // The authoring button stays hidden.
    EXPECT_TRUE(w->Command1->isHidden());
    EXPECT_EQ(w->Command1->text(), U("元データ作成"));
    const int r = rowOf(w, QStringLiteral("System44201"));
    ASSERT_GE(r, 1);
    clickRow(w, r);
    // The answer is the file name. The file is written under gProgramRoot, where it is opened
    // below.
    dialogs.inputAnswers.push_back(QStringLiteral("System44201.txt"));
    w->Command1_Click();
    EXPECT_EQ(dialogs.inputDefaults.last(), U("4-4-2システムのデータ"));
    QFile f(gProgramRoot + QStringLiteral("/System44201.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is in code page 932, the Japanese Windows encoding, so reading it as UTF-8 would
    // spoil the captions.
    const QString text = FromCp932(f.readAll());
    ASSERT_TRUE(text.endsWith(QStringLiteral(")\r\n")));
    // The last line break is cut off before splitting, or the list would end in an empty line that
    // fails the check for "Call ".
    const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("Call ")) && line.endsWith(u')')) << line.toStdString();
        // A line break inside a text would cut a statement in two, so none may be left within a
        // line.
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r'));
    }
    EXPECT_EQ(lines[0], U("Call GameSceneDataSet(\"System44201\",\"4-4-2システム\",\"4-4-2システムの特徴を理解する\",5,100)"));
    EXPECT_TRUE(lines[1].startsWith(U("Call GameSceneDataControlSet(\"System\",\"System,Basic1\",\"")))
        << lines[1].toStdString();
    EXPECT_EQ(lines[3], U("Call GameSceneDataInfSet(\"（型１）4-4-2システム\",\"（型２）MFが菱形に並ぶ\",\"（型３）攻撃型MFと３ボランチ\",\" \",\" \")"));
    EXPECT_TRUE(lines.contains(U("Call SceneDataToTable(50,\"（型２）MFが菱形に並ぶ\",\" \",\" \",\" \",\" \")")));
    EXPECT_TRUE(lines.contains(U("Call Team1PlayerName(1,1,\"1:GK-1\",\"K1\",\"GK\",\"GK\")")));
    // Point 0 of team 1's goalkeeper, as the lesson places it.
    const QString gk = QStringLiteral("Call Team1PlayerPos(1,0,%1,%2,")
                           .arg(FormatFixed(gTeam1Motion(1, 0).dt007, QStringLiteral("###0.00")),
                                FormatFixed(gTeam1Motion(1, 0).dt008, QStringLiteral("###0.00")));
    // Only the start of the statement is compared, up to the position; the arguments after it are
    // left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(gk); }));
    // Three key points: one note, section and ball statement each.
    for (const char* prefix : {"Call SceneDataToTable(", "Call TimeKeyData(", "Call BallPosData("})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const QString& l) { return l.startsWith(QString::fromLatin1(prefix)); }),
                  3)
            << prefix;
    EXPECT_EQ(dialogs.messages.last(), gProgramRoot + U("にデータを出力しました。"));
}
