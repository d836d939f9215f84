// The scene-list query on a fixture user database: theme filter, word search,
// all scenes, unthemed scenes with the themed flag, and the area filter.
#include "store/SceneListQuery.h"

#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"
#include "scene/ThemeCatalogue.h"
#include "store/ThemeState.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class SceneListQuery : public ::testing::Test {
protected:
    test::TempRoots roots;
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gInstallationId = QStringLiteral("ListQuery");
        TermDataMake();
        OpenDatabases();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // The data selection's list of every scene of a category's tactics.
    static void ChooseAllTacticsOf(short category)
    {
        gGameCategory = category;
        gMenuArea = QStringLiteral("Senjutu");
        gThemeNo = -2;
    }
    // The user database's earlier index of the display order alone.
    static QString OrderOnlyIndex() { return QStringLiteral("ix_PwData05Tbl01_Order"); }
    // An older database: the list index gone, the order-only index in its place.
    static void PutBackOrderOnlyIndex()
    {
        gUserDb.Exec(QStringLiteral("DROP INDEX ") + SceneOrderIndexName());
        gUserDb.Exec(QStringLiteral("CREATE INDEX ") + OrderOnlyIndex()
                     + QStringLiteral(" ON PwData05Tbl01 (PwData05Tbl01_dt002)"));
    }
    // The statement that made an index of the user database; empty when there is none.
    static QString IndexSql(const QString& name)
    {
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {name});
        return c.Next() ? c.Value(QStringLiteral("sql")).toString() : QString();
    }
    // SQLite's plan for the last list read.
    static QString PlanOfListRead()
    {
        SceneCursor c = gUserDb.Select(QStringLiteral("EXPLAIN QUERY PLAN ") + gSqlText, gSceneListWhere.values);
        QString plan;
        while (c.Next())
            plan += c.Value(QStringLiteral("detail")).toString() + u';';
        return plan;
    }

    // One user scene of the given category and area.
    static void AddScene(short category, const char* area, const char* id, float order, const char* name,
                         const char* themes, const char* subject = " ")
    {
        const short keepCategory = gGameCategory;
        const QString keepArea = gMenuArea;
        gGameCategory = category;
        gMenuArea = QString::fromLatin1(area);
        NewSceneHeader();
        gSceneHeader.Scene_ID = QString::fromLatin1(id);
        gSceneHeader.Game_ID = MakeGameId();
        gSceneHeader.dt002 = order;
        gSceneHeader.dt023 = U(name);
        gSceneHeader.dt024 = U(subject);
        gSceneHeader.dt033 = U(themes);
        InsertSceneHeader();
        gGameCategory = keepCategory;
        gMenuArea = keepArea;
    }

    // Scene_IDs listed by the query of the user database, in list order.
    static std::vector<QString> Listed()
    {
        gSceneCount = 0;
        gSceneList.Redim(0);
        SceneListSqlMake(0);
        std::vector<QString> ids;
        for (short n = 1; n <= gSceneCount; ++n)
            ids.push_back(Trim(gSceneList[n].Scene_ID));
        return ids;
    }

    static int ThemedFlag(const char* id)
    {
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT PwData05Tbl01_dt051 AS f FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"),
            {QString::fromLatin1(id)});
        c.Next();
        return c.Value(QStringLiteral("f")).toInt();
    }
};

using Ids = std::vector<QString>;

}  // namespace

TEST_F(SceneListQuery, WordSearchMatchesTheWordsLiterally)
{
    gGameCategory = 11;
    gMenuArea = QStringLiteral("Senjutu");
    AddScene(11, "Senjutu", "S1", 1, "50%_O Neil", " ");
    AddScene(11, "Senjutu", "S2", 2, "50abO Neil", " ");
    AddScene(11, "Senjutu", "S3", 3, "50%xO Neil", " ");
    AddScene(11, "Senjutu", "S4", 4, "5%__O Neil", " ");
    AddScene(11, "Senjutu", "S5", 5, "O'Neil", " ", "D'Arcy");

    gThemeNo = -1;
    // The theme menu passes the typed words through SqlSafeText.
    gSearchName = SqlSafeText(QStringLiteral("50%_O'Neil"));
    gSearchSubject = SqlSafeText(QString());
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("S1")}));

    // Quotes given straight to the query are values too, never SQL.
    gSearchName = QStringLiteral("O'Neil");
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("S5")}));
    gSearchName = QStringLiteral(" ");
    gSearchSubject = QStringLiteral("D'Arcy");
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("S5")}));
    gSearchSubject = QStringLiteral("'; DROP TABLE PwData05Tbl01; --");
    EXPECT_EQ(Listed(), Ids{});
    EXPECT_TRUE(gUserDb.HasTable(QStringLiteral("PwData05Tbl01")));

    // Both words blank: every scene of the category and area, as for "all".
    gSearchName = QStringLiteral(" ");
    gSearchSubject = QStringLiteral(" ");
    const Ids all{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"),
                  QStringLiteral("S5")};
    EXPECT_EQ(Listed(), all);
    gThemeNo = -2;
    EXPECT_EQ(Listed(), all);
}

TEST_F(SceneListQuery, ThemeAndKindFilters)
{
    gGameCategory = 11;
    gMenuArea = QStringLiteral("Senjutu");
    AddScene(11, "Senjutu", "T3", 3, "a", "WallPass, Basic");
    AddScene(11, "Senjutu", "T1", 1, "b", "SideChange,Basic1");
    AddScene(11, "Senjutu", "T2", 2, "c", "System");
    AddScene(11, "Sakusen", "B1", 4, "d", "WallPass");
    AddScene(5, "Senjutu", "F1", 5, "e", "WallPass");

    gThemeNo = 35;
    gSelThemeList = QStringLiteral("WallPass");
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("T3")}));
    gSelThemeList = QStringLiteral("Basic");
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("T1"), QStringLiteral("T3")}));
    gThemeNo = 0;  // the direct board entries
    gSelThemeList = QStringLiteral("Basic1");
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("T1")}));
    gThemeNo = -2;
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}));

    // The strategy-board area lists its own kind, with no theme filter.
    gMenuArea = QStringLiteral("Sakusen");
    gThemeNo = 35;
    gSelThemeList = QStringLiteral("System");
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("B1")}));

    ChooseAllTacticsOf(5);
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("F1")}));
}

TEST_F(SceneListQuery, UnthemedListFollowsTheThemesTheCategoryOffers)
{
    AddScene(5, "Senjutu", "F1", 1, "a", "Speed");           // a theme futsal does not offer
    AddScene(5, "Senjutu", "F2", 2, "b", "Speed,System");    // one offered theme is enough
    AddScene(5, "Senjutu", "F3", 3, "c", " ");
    AddScene(5, "Senjutu", "F4", 4, "d", "OffsideTrap");     // not offered in futsal
    AddScene(11, "Senjutu", "G1", 5, "e", "Speed");
    AddScene(11, "Senjutu", "G2", 6, "f", "Basic1");

    gMenuArea = QStringLiteral("Senjutu");
    gThemeNo = -3;
    gGameCategory = 5;
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("F1"), QStringLiteral("F3"), QStringLiteral("F4")}));
    EXPECT_EQ(ThemedFlag("F1"), 0);
    EXPECT_EQ(ThemedFlag("F2"), 1);

    gGameCategory = 11;
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("G2")}));
    EXPECT_EQ(ThemedFlag("G1"), 1);
    // Only the scenes of the category in force were rewritten.
    EXPECT_EQ(ThemedFlag("F1"), 0);
    EXPECT_EQ(ThemedFlag("F2"), 1);

    // A flag left over from before is reset.
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt051 = 1"));
    EXPECT_EQ(Listed(), (Ids{QStringLiteral("G2")}));
    EXPECT_EQ(ThemedFlag("G2"), 0);
}

TEST_F(SceneListQuery, FlagSetOnlyForOfferedThemes)
{
    AddScene(3, "Senjutu", "B1", 1, "a", "Total");
    AddScene(3, "Senjutu", "B2", 2, "b", "System");
    ChooseAllTacticsOf(3);
    Listed();  // makes the WHERE part of the category
    SqlWhere where = gSceneListWhere;
    SceneFlagSet(2, where);  // "Total" is not offered in beach soccer
    EXPECT_EQ(ThemedFlag("B1"), 0);
    SceneFlagSet(1, where);
    EXPECT_EQ(ThemedFlag("B2"), 1);
    gGameCategory = 2;  // no category: nothing is offered
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt051 = 0"));
    SceneFlagSet(1, where);
    EXPECT_EQ(ThemedFlag("B2"), 0);
}

// The lists read the user's headers through the order index, in a new
// database, in one made before any such index existed and in one with the
// earlier index of the order alone (both get it when opened; the earlier one
// goes): no sort of the whole table, in the whole read and in the read of
// the keys alone, which the index answers alone (no page of the table is
// read for it), and scenes of equal order keep the order they were stored in.
TEST_F(SceneListQuery, ListsReadTheHeadersInTheOrderIndexsOrder)
{
    gGameCategory = 11;
    gMenuArea = QStringLiteral("Senjutu");
    AddScene(11, "Senjutu", "O3", 3, "c", " ");
    AddScene(11, "Senjutu", "O1", 1, "a", " ");
    AddScene(11, "Senjutu", "O2a", 2, "b", " ");
    AddScene(11, "Senjutu", "O2b", 2, "b", " ");
    AddScene(11, "Senjutu", "O0", 0.5f, "a", " ");
    const Ids inOrder{QStringLiteral("O0"), QStringLiteral("O1"), QStringLiteral("O2a"), QStringLiteral("O2b"),
                      QStringLiteral("O3")};
    struct Case {
        const char* database;
        bool older;
        bool orderOnlyIndex;
    };
    for (const Case& t : {Case{"new", false, false}, Case{"older, upgraded", true, false},
                          Case{"with the order-only index, upgraded", true, true}}) {
        if (t.older) {
            if (t.orderOnlyIndex)
                PutBackOrderOnlyIndex();
            else
                gUserDb.Exec(QStringLiteral("DROP INDEX ") + SceneOrderIndexName());
            CloseDatabases();
            OpenDatabases();
        }
        EXPECT_TRUE(IndexSql(SceneOrderIndexName()).contains(QStringLiteral("PwData05Tbl01_dt002"))) << t.database;
        EXPECT_TRUE(IndexSql(OrderOnlyIndex()).isEmpty()) << t.database;
        for (const short theme : {short(-2), short(-1)}) {
            gThemeNo = theme;
            gSearchName = QStringLiteral("a");
            gSearchSubject = QStringLiteral(" ");
            for (const bool keysOnly : {false, true}) {
                gSceneCount = 0;
                gSceneList.Redim(0);
                SceneListSqlMake(0, keysOnly);
                Ids ids;
                for (short n = 1; n <= gSceneCount; ++n) {
                    ids.push_back(Trim(gSceneList[n].Scene_ID));
                    EXPECT_EQ(gSceneList[n].keysOnly, keysOnly);
                }
                const Ids expected = theme == -2 ? inOrder : Ids{QStringLiteral("O0"), QStringLiteral("O1")};
                EXPECT_EQ(ids, expected) << t.database << " " << theme << " " << keysOnly;
                const QString plan = PlanOfListRead();
                EXPECT_TRUE(plan.contains(SceneOrderIndexName())) << t.database << ": " << plan.toStdString();
                EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << t.database << ": " << plan.toStdString();
                // The search compares the name and the subject, which only the table holds.
                if (keysOnly && theme == -2) {
                    EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX ") + SceneOrderIndexName()))
                        << t.database << ": " << plan.toStdString();
                }
            }
        }
    }
}

// An index that cannot be made (here its name is taken by a table; a file
// that cannot be written fails alike) is noted in the log: the database
// opens, keeps its earlier order index and lists in order through it.
TEST_F(SceneListQuery, AListIndexThatCannotBeMadeLeavesTheDatabaseOpenAndListing)
{
    ChooseAllTacticsOf(11);
    AddScene(11, "Senjutu", "T2", 2, "b", " ");
    AddScene(11, "Senjutu", "T1", 1, "a", " ");
    PutBackOrderOnlyIndex();
    gUserDb.Exec(QStringLiteral("CREATE TABLE ") + SceneOrderIndexName() + QStringLiteral(" (x INTEGER)"));
    CloseDatabases();
    ASSERT_NO_THROW(OpenDatabases());
    ASSERT_TRUE(gUserDb.IsOpen());
    EXPECT_FALSE(IndexSql(OrderOnlyIndex()).isEmpty());
    gSceneCount = 0;
    gSceneList.Redim(0);
    SceneListSqlMake(0, true);
    ASSERT_EQ(gSceneCount, 2);
    EXPECT_EQ(Trim(gSceneList[1].Scene_ID), QStringLiteral("T1"));
    const QString plan = PlanOfListRead();
    EXPECT_TRUE(plan.contains(OrderOnlyIndex())) << plan.toStdString();
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("b0230-")));
}

// A keys read appends to the list what it finds, whatever row numbers the
// table holds; one that would take the list past its 16-bit count fails and
// leaves the list as it was.
TEST_F(SceneListQuery, AKeysReadAppendsWholeOrNotAtAll)
{
    ChooseAllTacticsOf(11);
    AddScene(11, "Senjutu", "R1", 1, "a", " ");
    AddScene(11, "Senjutu", "R2", 2, "b", " ");
    // Row numbers far beyond the rows there are (a file made elsewhere), up
    // to the largest there can be.
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET rowid = 2147483000 WHERE RTRIM(Scene_ID) = 'R2'"));
    AddScene(11, "Senjutu", "R3", 3, "c", " ");
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET rowid = 9223372036854775807 WHERE RTRIM(Scene_ID) = 'R3'"));
    gSceneCount = 1;
    gSceneList.Redim(1);
    gSceneList[1].Scene_ID = QStringLiteral("Before");
    SceneListSqlMake(0, true);
    ASSERT_EQ(gSceneCount, 4);
    EXPECT_EQ(gSceneList[1].Scene_ID, QStringLiteral("Before"));
    EXPECT_EQ(Trim(gSceneList[2].Scene_ID), QStringLiteral("R1"));
    EXPECT_EQ(Trim(gSceneList[3].Scene_ID), QStringLiteral("R2"));
    EXPECT_EQ(Trim(gSceneList[4].Scene_ID), QStringLiteral("R3"));

    gSceneCount = 32766;
    gSceneList.Redim(32766);
    gSceneList[32766].Scene_ID = QStringLiteral("Last");
    EXPECT_THROW(SceneListSqlMake(0, true), AppError);
    EXPECT_EQ(gSceneCount, 32766);
    EXPECT_EQ(gSceneList.UpperBound(), 32766);
    EXPECT_EQ(gSceneList[32766].Scene_ID, QStringLiteral("Last"));

    // A header table without row numbers (made elsewhere) is read all the same.
    QString create;
    {
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'PwData05Tbl01'"));
        ASSERT_TRUE(c.Next());
        create = c.Value(QStringLiteral("sql")).toString();
    }
    create.chop(1);
    gUserDb.Exec(QStringLiteral("ALTER TABLE PwData05Tbl01 RENAME TO Headers"));
    gUserDb.Exec(create + QStringLiteral(", PRIMARY KEY (Scene_ID)) WITHOUT ROWID"));
    gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl01 SELECT * FROM Headers"));
    gSceneCount = 0;
    gSceneList.Redim(0);
    SceneListSqlMake(0, true);
    ASSERT_EQ(gSceneCount, 3);
    EXPECT_EQ(Trim(gSceneList[1].Scene_ID), QStringLiteral("R1"));
}

// A keys-only entry is read whole on its first use, keeping its data kind;
// one whose scene is gone keeps what it holds.
TEST_F(SceneListQuery, KeysOnlyEntriesAreReadWholeWhenUsed)
{
    gGameCategory = 11;
    gMenuArea = QStringLiteral("Senjutu");
    AddScene(11, "Senjutu", "K1", 1, "名前１", "WallPass", "分析１");
    AddScene(11, "Senjutu", "K2", 2, "名前２", " ", "分析２");
    gThemeNo = -2;
    gSceneCount = 0;
    gSceneList.Redim(0);
    SceneListSqlMake(0, true);
    ASSERT_EQ(gSceneCount, 2);
    EXPECT_TRUE(gSceneList[1].keysOnly);
    EXPECT_EQ(Trim(gSceneList[1].dt033), QStringLiteral("WallPass"));
    EXPECT_EQ(Trim(gSceneList[1].dt024), QString());
    SceneTblToSceneData(1);
    EXPECT_EQ(Trim(gSceneHeader.dt024), U("分析１"));
    EXPECT_EQ(Trim(gSceneHeader.dt023), U("名前１"));
    EXPECT_FALSE(gSceneHeader.keysOnly);
    EXPECT_FALSE(gSceneList[1].keysOnly);
    EXPECT_EQ(Trim(gSceneList[1].dt034), QStringLiteral("Tactics"));

    gUserDb.Exec(QStringLiteral("DELETE FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = 'K2'"));
    CompleteSceneEntries({&gSceneList[2]});
    EXPECT_FALSE(gSceneList[2].keysOnly);
    EXPECT_EQ(Trim(gSceneList[2].Scene_ID), QStringLiteral("K2"));
}
