// Saving over a stored scene writes its rows again in place. What it stores
// must be exactly what deleting the scene's rows and inserting them again
// stores: the same rows, in the same order, every value of the same type and
// the same bits; and a save that fails must leave the stored scene whole.
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/SmallScene.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <bit>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// One stored value as the engine holds it: its kind and its exact content
// (the bits of a real, the characters of a text).
struct StoredValue {
    int type = 0;
    qint64 integer = 0;
    quint64 realBits = 0;
    QString text;
    bool operator==(const StoredValue&) const = default;
};

std::ostream& operator<<(std::ostream& os, const StoredValue& v)
{
    return os << "type " << v.type << " int " << v.integer << " bits " << v.realBits << " text '"
              << v.text.toStdString() << "'";
}

using StoredRow = std::vector<StoredValue>;

// The scene's rows of one table in stored order, every column but Scene_ID
// (which differs between two scenes), each value with its type.
std::vector<StoredRow> storedRows(const QString& table, const QString& sceneId)
{
    std::vector<StoredRow> rows;
    const int columns = static_cast<int>(gUserDb.Columns(table).size());
    SceneCursor c = gUserDb.Select(
        QStringLiteral("SELECT * FROM %1 WHERE RTRIM(Scene_ID) = ? ORDER BY rowid").arg(table), {sceneId});
    while (c.Next()) {
        StoredRow row;
        for (int i = 1; i < columns; ++i) {
            const QVariant v = c.ValueAt(i);
            StoredValue s;
            s.type = v.isNull() ? -1 : v.typeId();
            if (v.typeId() == QMetaType::LongLong)
                s.integer = v.toLongLong();
            else if (v.typeId() == QMetaType::Double)
                s.realBits = std::bit_cast<quint64>(v.toDouble());
            else if (!v.isNull())
                s.text = v.toString();
            row.push_back(s);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The stored Scene_ID texts of the scene's rows of a table, exactly as held.
QStringList storedIds(const QString& table, const QString& sceneId)
{
    QStringList ids;
    SceneCursor c = gUserDb.Select(
        QStringLiteral("SELECT typeof(Scene_ID) || ':' || Scene_ID FROM %1 WHERE RTRIM(Scene_ID) = ? ORDER BY rowid")
            .arg(table),
        {sceneId});
    while (c.Next())
        ids << c.ValueAt(0).toString();
    return ids;
}

using SceneDump = std::vector<std::vector<StoredRow>>;

SceneDump dumpScene(const QString& sceneId)
{
    SceneDump dump;
    for (const QString& table : SceneDetailTables())
        dump.push_back(storedRows(table, sceneId));
    return dump;
}

void expectSameRows(const SceneDump& got, const SceneDump& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t t = 0; t < got.size(); ++t) {
        SCOPED_TRACE(SceneDetailTables()[static_cast<int>(t)].toStdString());
        ASSERT_EQ(got[t].size(), want[t].size());
        for (size_t r = 0; r < got[t].size(); ++r) {
            SCOPED_TRACE(r);
            ASSERT_EQ(got[t][r].size(), want[t][r].size());
            for (size_t c = 0; c < got[t][r].size(); ++c)
                ASSERT_EQ(got[t][r][c], want[t][r][c]) << "column " << c + 1;
        }
    }
}

class SceneRewrite : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        kv::test::ResetProgramState();
        test::OpenOwnSceneStore();
    }
    void TearDown() override
    {
        SetClockForTest({});
        kv::test::ResetProgramState();
    }

    // A scene of random content: a random set of key points (some of them
    // key flag 2, which store no motion rows), random team sizes, values
    // that are whole in one scene and fractional in another, Japanese and
    // ASCII texts.
    static void buildRandomScene(std::mt19937& rng)
    {
        auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto value = [&]() -> float {
            const int whole = uniform(-60, 60);
            return uniform(0, 2) == 0 ? float(whole) : float(whole) + float(uniform(1, 999)) / 1000.0f;
        };
        const QStringList words{QStringLiteral("パス"), QStringLiteral("shot"), QStringLiteral("前半の区間"),
                                QString(), QStringLiteral("A b")};
        auto word = [&] { return words[uniform(0, static_cast<int>(words.size()) - 1)]; };

        ClearSceneData();
        ClearFrameNotes(100);
        gTeam1Size = static_cast<short>(uniform(1, 17));
        gTeam2Size = static_cast<short>(uniform(1, 17));
        const int keyChance = uniform(5, 95);
        for (int p = 0; p <= 100; ++p) {
            TimePointRec& t = gTimePoints[p];
            const bool key = p == 0 || uniform(1, 100) <= keyChance;
            t.dt002 = key ? (uniform(0, 9) == 0 ? 2 : 1) : 0;
            t.dt006 = key && uniform(0, 4) == 0 ? 1 : 0;
            t.dt007 = PadTo(word(), 40);
            t.dt010 = value();
            gFrameNotes[p].Line(1) = PadTo(word(), 40);
            gFrameNotes[p].Line(3) = PadTo(word(), 40);
            gFrameNotes[p].dt011 = static_cast<short>(uniform(0, 2));
            BallFrameRec& b = gBallFrames[p];
            b.dt003 = value();
            b.dt004 = value();
            b.dt006 = static_cast<short>(uniform(0, 1));
            b.dt007 = value();
            b.dt018 = PadTo(word(), 40);
            for (int n = 1; n <= 17; ++n) {
                for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                    PlayerMotionRec& m = (*team)(n, p);
                    m.dt007 = value();
                    m.dt008 = value();
                    m.dt010 = static_cast<short>(uniform(0, 1));
                    m.dt011 = static_cast<short>(uniform(-180, 359));
                    m.dt016 = value();
                    m.dt017 = value();
                    m.dt019 = word();
                    m.dt023 = static_cast<short>(uniform(0, 3));
                }
            }
            for (int s = 0; s <= 4; ++s) {
                SpaceRec& sp = gSpaces(s, p);
                sp.Space_KeyFr = static_cast<short>(uniform(0, 1));
                sp.Space_Disp = static_cast<short>(uniform(0, 1));
                sp.Space_X1 = value();
                sp.Space_Y2 = value();
            }
        }
        for (int n = 1; n <= 17; ++n) {
            for (auto* roster : {&gTeam1Header, &gTeam2Header}) {
                PlayerHeaderRec& h = (*roster)[n];
                h.dt005 = static_cast<short>(uniform(1, 99));
                h.dt006 = PadTo(word(), 40);
                h.dt018 = static_cast<short>(uniform(0, 3));
            }
        }
        for (int a = 0; a <= 9; ++a)
            gAreaSettings[a] = AreaRec{short(uniform(0, 1)), value(), value(), value(), value(), value(), 6};
        for (int l = 0; l <= 15; ++l)
            gLinkLines[l] = LinkLineRec{short(uniform(0, 1)), short(uniform(1, 17)), short(uniform(1, 2)),
                                        short(uniform(1, 17)), short(uniform(1, 2))};
    }

    static QString id() { return Trim(gSceneHeader.Scene_ID); }

    // Two stored scenes with the same header values: "over" holding the
    // first random scene (its rows are written again in place), "fresh"
    // to be written by inserting alone.
    struct Pair {
        SceneHeader over, fresh;
    };
    static Pair storeTwice(std::mt19937& rng)
    {
        buildRandomScene(rng);
        // Scaling factors of the stored motion; a save under a new name
        // keeps them for a scene of this source.
        std::uniform_real_distribution<float> factor(1.0f, 4.0f);
        gSceneHeader.dt015 = factor(rng);
        gSceneHeader.dt016 = factor(rng);
        gSceneHeader.dt017 = factor(rng);
        gDataSource = 1;
        EXPECT_TRUE(SaveSceneAs(QStringLiteral("上書き")));
        Pair pair;
        pair.over = gSceneHeader;
        EXPECT_TRUE(SaveSceneAs(QStringLiteral("新規")));
        pair.fresh = gSceneHeader;
        return pair;
    }

    // Saves the current scene over `over` and, after deleting every row of
    // `fresh`, as `fresh`; both must then hold the same rows.
    static void saveBothAndCompare(const Pair& pair)
    {
        gSceneHeader = pair.over;
        ASSERT_TRUE(OverwriteScene());
        gSceneHeader = pair.fresh;
        DeleteSceneRows(Trim(pair.fresh.Scene_ID));
        ASSERT_TRUE(OverwriteScene());
        expectSameRows(dumpScene(Trim(pair.over.Scene_ID)), dumpScene(Trim(pair.fresh.Scene_ID)));
    }
};

// Random scenes of more, fewer and equally many rows saved over random
// scenes: the rows stored in place equal, row by row and value by value,
// those stored by inserting; the row counts follow the new scene.
TEST_F(SceneRewrite, RowsWrittenInPlaceEqualRowsInserted)
{
    std::mt19937 rng(20261213);
    bool grew = false, shrank = false;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const Pair pair = storeTwice(rng);
        const SceneDump first = dumpScene(Trim(pair.over.Scene_ID));
        buildRandomScene(rng);
        saveBothAndCompare(pair);
        if (HasFatalFailure())
            return;
        const SceneDump second = dumpScene(Trim(pair.over.Scene_ID));
        grew = grew || second[4].size() > first[4].size();
        shrank = shrank || second[4].size() < first[4].size();
        // Every row of the scene carries its Scene_ID as an insert gives it.
        const QString stored = QStringLiteral("text:") + PadTo(Trim(pair.over.Scene_ID), 35);
        for (const QString& table : SceneDetailTables())
            for (const QString& s : storedIds(table, Trim(pair.over.Scene_ID)))
                ASSERT_EQ(s, stored) << table.toStdString();
        // The same scene saved again in place changes nothing.
        gSceneHeader = pair.over;
        ASSERT_TRUE(OverwriteScene());
        expectSameRows(dumpScene(Trim(pair.over.Scene_ID)), second);
    }
    EXPECT_TRUE(grew);
    EXPECT_TRUE(shrank);
}

// Stored rows whose Scene_ID has other trailing blanks, or whose table has a
// column the program does not write, come out as an insert writes them.
TEST_F(SceneRewrite, OddStoredRowsComeOutAsInserted)
{
    std::mt19937 rng(7);
    const Pair pair = storeTwice(rng);
    const QString over = Trim(pair.over.Scene_ID);
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl06 SET Scene_ID = RTRIM(Scene_ID) WHERE RTRIM(Scene_ID) = ?"),
                 {over});
    gUserDb.Exec(QStringLiteral("UPDATE Space SET Scene_ID = Scene_ID || '   ' WHERE RTRIM(Scene_ID) = ?"), {over});
    gUserDb.Exec(QStringLiteral("ALTER TABLE PwData05Tbl07 ADD COLUMN Extra INTEGER"));
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl07 SET Extra = 5"));
    buildRandomScene(rng);
    saveBothAndCompare(pair);
    const QString stored = QStringLiteral("text:") + PadTo(over, 35);
    for (const QString& table : SceneDetailTables())
        for (const QString& s : storedIds(table, over))
            ASSERT_EQ(s, stored) << table.toStdString();
    SceneCursor c = gUserDb.Select(
        QStringLiteral("SELECT COUNT(*) FROM PwData05Tbl07 WHERE RTRIM(Scene_ID) = ? AND Extra IS NOT NULL"), {over});
    ASSERT_TRUE(c.Next());
    EXPECT_EQ(c.ValueAt(0).toLongLong(), 0);
}

// A save that fails while rows are overwritten, while rows are added, or
// while rows left over are deleted leaves every stored row as it was.
TEST_F(SceneRewrite, AFailedSaveLeavesTheStoredRowsWhole)
{
    struct Case {
        const char* name;
        const char* trigger;
        int keyChange;  // key points added (+) or taken away (-) before the save
    };
    const Case cases[] = {
        {"update", "BEFORE UPDATE ON PwData05Tbl06 WHEN NEW.PwData05Tbl06_dt005 > 0", 0},
        {"insert", "BEFORE INSERT ON PwData05Tbl06", +1},
        {"delete", "BEFORE DELETE ON PwData05Tbl06", -1},
    };
    std::mt19937 rng(99);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Pair pair = storeTwice(rng);
        gSceneHeader = pair.over;
        const SceneDump before = dumpScene(id());
        const quint64 revision = StoredSceneRevision(id());
        gUserDb.Exec(QStringLiteral("CREATE TRIGGER fail_on_purpose %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                         .arg(QString::fromLatin1(k.trigger)));
        for (int p = 0; p <= 100; ++p)
            for (int n = 1; n <= 17; ++n)
                gTeam1Motion(n, p).dt007 += 1.5f;
        for (int p = 1, changed = 0; p <= 100 && changed < std::abs(k.keyChange); ++p) {
            const bool key = gTimePoints[p].dt002 == 1;
            if ((k.keyChange > 0) != key) {
                gTimePoints[p].dt002 = k.keyChange > 0 ? 1 : 0;
                ++changed;
            }
        }
        dialogs.messages.clear();
        EXPECT_FALSE(OverwriteScene());
        EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, gUserDbPath));
        expectSameRows(dumpScene(id()), before);
        gUserDb.Exec(QStringLiteral("DROP TRIGGER fail_on_purpose"));
        // Saved once more, the scene is stored with the new rows.
        EXPECT_TRUE(OverwriteScene());
        EXPECT_NE(StoredSceneRevision(id()), revision);
        const SceneDump after = dumpScene(id());
        EXPECT_TRUE(after != before);
        EXPECT_EQ(static_cast<long long>(after[4].size()) - static_cast<long long>(before[4].size()),
                  static_cast<long long>(k.keyChange) * (gTeam1Size + gTeam2Size));
    }
}

}  // namespace
