/*
 * Checks the list logic of tactics diagrams without opening a window: how a row's kind decides its
 * buttons, which diagrams an operation level lists, how a new diagram is filled, and how a grid
 * row is turned back into the scene header. The functions under test pass their results mostly
 * through program-wide globals such as gSceneHeader, gSceneList, gTimePoints and gLastPoint, so
 * the fixture resets that state before and after each test. MemoryGrid takes the place of the
 * table widget, which lets the row functions write a row and read it back.
 */
#include "strategy/TboardList.h"

#include "app/NavState.h"
#include "board/BoardState.h"
#include "content/BuiltinContent.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/SampleDispatch.h"
#include "store/SceneGridRows.h"
#include "store/StoreState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

#include <map>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A grid of cells in memory.
class MemoryGrid : public GridCells {
public:
    int Rows() const override { return int(m_cells.size()); }
    int Cols() const override { return kSceneGridColumns; }
    void SetRows(int rows) override { m_cells.resize(size_t(rows)); }
    // The column count is fixed by the array type of a row, so a request to change it is ignored.
    void SetCols(int) override {}
    // at() checks both indexes and throws, so a wrong row or column fails the test instead of
    // reading foreign memory.
    QString TextMatrix(int row, int col) const override { return m_cells.at(size_t(row)).at(size_t(col)); }
    void SetTextMatrix(int row, int col, const QString& text) override { m_cells.at(size_t(row)).at(size_t(col)) = text; }
    void AddItem(const QString& text)
    override
    {
        // Only column 0 gets the text; the other columns of the new row start as empty strings.
        m_cells.emplace_back();
        m_cells.back()[0] = text;
    }

private:
    // Starts with one row, which takes the place of the heading row 0, so the first AddItem
    // creates row 1, the number the tests then use.
    std::vector<std::array<QString, kSceneGridColumns>> m_cells{1};
};

class TboardList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset and the two clears come before the registration of the built-in content, so
        // that nothing left by an earlier test mixes with it.
        kv::test::ResetProgramState();
        ClearBuiltinRegistry();
        ClearSampleDispatch();
        RegisterBuiltinContent();
        DimMotionArrays();
        InitMotionDefaults();
        // Set after the reset, which could otherwise overwrite them.
        gMenuArea = QStringLiteral("Sakusen");
        gGameCategory = 11;
        gSelCategoryKey = QStringLiteral("Tboard");
        gSelThemeList = QStringLiteral("Tboard");
    }
    void TearDown() override
    {
        // Takes away the fixed clock that a test may have set, so that it does not reach the tests
        // that follow.
        SetClockForTest({});
        ClearSampleDispatch();
        ClearBuiltinRegistry();
        kv::test::ResetProgramState();
    }
    test::TempRoots roots;
};

}  // namespace

// The kind is compared with regard to case and without regard to trailing blanks: "MODEL  " is
// built in, while "pat" is not. A text that is not recognised, the empty one included, counts as
// the user's own diagram and gets the full set of buttons.
TEST_F(TboardList, RowKindDecidesTheRecordButtons)
{
    struct Case {
        const char* kind;
        TboardKind expected;
        TboardButtons buttons;
    };
    const Case cases[] = {
        {"PAT", TboardKind::Builtin, {false, false, true, false}},
        {"MODEL  ", TboardKind::Builtin, {false, false, true, false}},
        {"PwData", TboardKind::Sample, {false, false, true, false}},
        {"Tboard", TboardKind::Own, {true, true, true, true}},
        {"", TboardKind::Own, {true, true, true, true}},
        {"pat", TboardKind::Own, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TboardKind kind = TboardKindOf(QString::fromLatin1(c.kind));
        EXPECT_EQ(kind, c.expected);
        EXPECT_EQ(TboardButtonsFor(kind), c.buttons);
    }
}

// The marker is held in dt042. Level 1 lists markers 0 and 1 and drops 2 and 3; levels 2 and 3
// list the diagram whatever its marker.
TEST_F(TboardList, LevelOneHidesDiagramsWithSectionsAfterPointZero)
{
    struct Case {
        short marker;
        short level;
        bool listed;
    };
    const Case cases[] = {{0, 1, true}, {1, 1, true}, {2, 1, false}, {3, 1, false},
                          {2, 2, true}, {2, 3, true}, {0, 2, true}, {0, 3, true}};
    for (const Case& c : cases) {
        SceneListEntry e;
        e.dt042 = c.marker;
        EXPECT_EQ(TboardEntryListed(e, c.level), c.listed) << "marker " << c.marker << " level " << c.level;
    }
}

TEST_F(TboardList, NewDiagramHeaderNotesAndDefaultBoard)
{
    // The title of a new diagram contains the current time, so the clock is fixed to make the
    // whole text predictable.
    SetClockForTest([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    gSceneHeader.dt015 = 123;  // left over from an earlier diagram
    NewTboardScene();
    const SceneHeader& h = gSceneHeader;
    EXPECT_EQ(Trim(h.dt023), U("作戦図 2026-03-04 05:06:07"));
    EXPECT_EQ(Trim(h.dt024), U("テーマ-"));
    EXPECT_EQ(Trim(h.dt032), QStringLiteral("Tboard"));
    EXPECT_EQ(Trim(h.dt033), QStringLiteral("Tboard"));
    EXPECT_TRUE(Trim(h.Scene_ID).startsWith(QStringLiteral("GmSc")));
    EXPECT_TRUE(Trim(h.Game_ID).contains(QStringLiteral("Tboard"))) << Trim(h.Game_ID).toStdString();
    EXPECT_EQ(h.dt001, 0);
    EXPECT_EQ(h.dt002, 0.0f);
    EXPECT_EQ(gSceneOpenMode, 1);
    EXPECT_EQ(gDataSource, 1);
    EXPECT_EQ(gReadOnlyScene, 0);
    EXPECT_EQ(gPitchView.gPitchOrientation, 0);
    for (int n = 1; n <= 10; ++n) {
        // Tactic n owns the ten time points from 10 * (n - 1): tactic 1 starts at point 0, tactic
        // 2 at point 10 and tactic 10 at point 90.
        const int p = 10 * (n - 1);
        SCOPED_TRACE(p);
        EXPECT_EQ(gTimePoints[p].dt002, 1);
        EXPECT_EQ(gTimePoints[p].dt006, 1);
        EXPECT_EQ(gFrameNotes[p].Line(1), U("作戦図の作戦 ") + QString::number(n));
        EXPECT_EQ(gFrameNotes[p].Line(2), QStringLiteral("1"));
    }
    // The default board is the eleven-a-side sample: its tactic titles.
    EXPECT_EQ(Trim(gTimePoints[10].dt007), U("作戦2  2-5-3システム"));
    EXPECT_EQ(Trim(gTimePoints[90].dt007), U("作戦10  Pyramidシステム"));
    // Placements stand only on the tactics' first points.
    EXPECT_EQ(gTimePoints[5].dt002, 0);
}

TEST_F(TboardList, RowIntoHeaderTakesTheRowsColumnsAndTheListsFixedValues)
{
    // An entry of the list with values everywhere.
    NewSceneHeader();
    SceneListEntry e = gSceneHeader;
    e.Scene_ID = QStringLiteral("GmScRow1");
    e.Game_ID = QStringLiteral("GameTboardK1");
    e.dt001 = 7;
    e.dt002 = 3.5f;
    e.dt003 = 9;
    e.dt004 = 12.25;
    e.dt007 = 4.5;
    e.dt008 = 31;
    e.dt009 = 2;
    e.dt010 = 60;
    e.dt011 = 0x112233;
    e.dt012 = 0x445566;
    e.dt015 = 1.5f;
    e.dt016 = 2.5f;
    e.dt017 = 0.75f;
    e.dt018 = 11;
    e.dt019 = 100;
    e.dt020 = 64;
    e.dt021 = 8;
    e.dt023 = U("名前");
    e.dt024 = U("主題");
    e.dt027 = U("説明三");
    e.dt039 = U("課題三");
    e.dt042 = 2;
    e.dt047 = 6.5f;
    e.dt055 = QStringLiteral("K1234");
    // The list is used from index 1, so one entry needs Redim(1) and stands at index 1.
    gSceneList.Redim(1);
    gSceneList[1] = e;
    gSceneCount = 1;
    MemoryGrid grid;
    grid.AddItem(QStringLiteral("7"));
    SceneListToGridRow(grid, 1, 1);

    // Another diagram was in memory before.
    gSceneHeader = SceneHeader{};
    // Values that differ from the row's own. If the function left old header fields in place, 99
    // or "OTHER" would still be there in the checks below.
    gSceneHeader.dt008 = 99;
    gSceneHeader.dt055 = QStringLiteral("OTHER");
    TboardRowToHeader(grid, 1, 1);
    const SceneHeader& h = gSceneHeader;
    EXPECT_EQ(Trim(h.Scene_ID), QStringLiteral("GmScRow1"));
    EXPECT_EQ(h.dt001, 7);
    EXPECT_FLOAT_EQ(h.dt002, 3.5f);
    // Here the list's fixed value wins over the entry's: dt003 was 9 and becomes 0. In the same
    // way dt021 goes from 8 to 2 and dt042 from 2 to 0.
    EXPECT_EQ(h.dt003, 0);
    EXPECT_DOUBLE_EQ(h.dt004, 12.25);
    EXPECT_EQ(h.dt005, 1);
    EXPECT_DOUBLE_EQ(h.dt006, 1.0);
    EXPECT_DOUBLE_EQ(h.dt007, 4.5);
    EXPECT_EQ(h.dt010, 60);
    // The last point follows the row's dt010, here 60. With dt010 at 0, as in the second row
    // below, it becomes 100.
    EXPECT_EQ(gLastPoint, 60);
    EXPECT_EQ(h.dt011, 0x112233);
    EXPECT_EQ(h.dt012, 0x445566);
    EXPECT_FLOAT_EQ(h.dt016, 2.5f);
    EXPECT_FLOAT_EQ(h.dt020, 64.0f);
    EXPECT_EQ(h.dt021, 2);
    EXPECT_EQ(Trim(h.dt023), U("名前"));
    EXPECT_EQ(Trim(h.dt027), U("説明三"));
    EXPECT_EQ(Trim(h.dt039), U("課題三"));
    EXPECT_EQ(h.dt042, 0);
    // Fields the grid does not carry come from the row's own entry, never
    // from the diagram in memory before, and the maker is not the list index.
    EXPECT_EQ(h.dt008, 31);
    EXPECT_FLOAT_EQ(h.dt047, 6.5f);
    EXPECT_EQ(Trim(h.dt055), QStringLiteral("K1234"));

    // A row added by a copy or an import carries the maker in column 45.
    grid.AddItem(QStringLiteral("8"));
    gSceneHeader = e;
    gSceneHeader.Scene_ID = QStringLiteral("GmScRow2");
    gSceneHeader.dt010 = 0;
    SceneToGridRow(grid, 2);
    // Changed after the row was written, so a maker of "K1234" below can only have come from the
    // grid and not from the header still in memory.
    gSceneHeader.dt055 = QStringLiteral("gone");
    // The last argument is 0 here, where the first row passed the index 1 of its entry in
    // gSceneList.
    TboardRowToHeader(grid, 2, 0);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("GmScRow2"));
    EXPECT_EQ(Trim(gSceneHeader.dt055), QStringLiteral("K1234"));
    EXPECT_EQ(gLastPoint, 100);
}
