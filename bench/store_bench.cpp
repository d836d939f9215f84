// Writing and reading every row of a full scene in the user database: 101
// key points, two teams of 17 players (3,434 motion rows), five free-space
// slots per point, rosters, areas and link lines, each direction inside one
// transaction; and the compaction (データベース最適化) of a store of such
// scenes of about 50 MB.
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "store/Compaction.h"
#include "store/RowBuffers.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "FullScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// The one scene that the write and read benchmarks share; ReadScene binds this id in each of its
// queries.
const QString kId = QStringLiteral("GmScBENCH0000000000001");

void EnsureApp()
{
    // Static because QCoreApplication keeps a reference to argc and to the argument strings, which
    // must outlive it. The application is made on the first call only, so each later Fixture
    // reuses it.
    static int argc = 1;
    static char name[] = "store_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Reads the scene table by table into the shared model and row buffers and returns the number of
// rows met, which the benchmark reports.
long ReadScene()
{
    long rows = 0;
    const QVariantList id{kId};
    // The order text may also carry further AND conditions, as the motion query does. The values
    // must follow the placeholders: the scene id first, then those of the added conditions.
    auto select = [&](const QString& table, const QString& order, const QVariantList& values) {
        return gUserDb.Select(QStringLiteral("SELECT * FROM ") + table +
                                  QStringLiteral(" WHERE RTRIM(Scene_ID) = RTRIM(?)") + order,
                              values);
    };
    SceneDatabase::Transaction tx(gUserDb);
    {
        SceneCursor c = select("PwData05Tbl04", " ORDER BY PwData05Tbl04_dt001", id);
        while (c.Next()) {
            TimePointRec r;
            ReadRow(TimePointLayout(), r, c);
            gTimePoints[r.dt001] = r;
            ++rows;
        }
    }
    {
        SceneCursor c = select("PwData05Tbl02", " ORDER BY PwData05Tbl02_dt001", id);
        while (c.Next()) {
            ReadRow(FrameNoteLayout(), gFrameNoteRow, c);
            // Takes its data from the shared row buffer, so it must run after ReadRow and before
            // the next row overwrites the buffer.
            RowDataToFrameNote(static_cast<short>(gFrameNoteRow.dt001));
            ++rows;
        }
    }
    {
        SceneCursor c = select("PwData05Tbl05", " ORDER BY PwData05Tbl05_dt001", id);
        while (c.Next()) {
            ReadTbl05Row(c);
            RowDataToBallData(static_cast<short>(gBallRow.dt001));
            ++rows;
        }
    }
    {
        SceneCursor c = select("Space", " ORDER BY Space_No", id);
        while (c.Next()) {
            ReadSpaceRow(c);
            RowToSpace(gSpaceRow.Space_No, gSpaceRow.Time_No);
            ++rows;
        }
    }
    {
        SceneCursor c = select("PwData05Tbl07", " ORDER BY PwData05Tbl07_dt001", id);
        while (c.Next()) {
            ReadRow(AreaLayout(), gAreaRow, c, 1);
            ++rows;
        }
    }
    {
        SceneCursor c = select("PwData05Tbl08", " ORDER BY PwData05Tbl08_dt001", id);
        while (c.Next()) {
            ReadTbl08Row(c);
            ++rows;
        }
    }
    {
        // One query serves both teams; the team number in each row picks the array and the player
        // number the slot in it.
        SceneCursor c = select("PwData05Tbl03", " ORDER BY PwData05Tbl03_dt002, PwData05Tbl03_dt003", id);
        while (c.Next()) {
            PlayerHeaderRec h;
            ReadRow(PlayerHeaderLayout(), h, c);
            (h.dt002 == 1 ? gTeam1Header : gTeam2Header)[h.dt003] = h;
            ++rows;
        }
    }
    // One query per player: 2 x 17 = 34 selects of 101 rows each give the 3,434 motion rows.
    for (int team = 1; team <= 2; ++team)
        for (int n = 1; n <= 17; ++n) {
            SceneCursor c = select("PwData05Tbl06",
                                   " AND PwData05Tbl06_dt001 = ? AND PwData05Tbl06_dt002 = ? ORDER BY PwData05Tbl06_dt005",
                                   {kId, team, n});
            while (c.Next()) {
                // A local row: motion is decoded and counted, but not put into the scene's model.
                PlayerMotionRow r;
                ReadRow(PlayerMotionLayout(), r, c);
                ++rows;
            }
        }
    tx.Commit();
    return rows;
}

// Sets up a store in a temporary folder, with the scene built in memory but not yet written. The
// folder must be set before the databases open. The destructor's body runs before the members go,
// so the store state is reset while the folder still exists.
struct Fixture {
    QTemporaryDir dir{qEnvironmentVariable("KV_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/store_bench-XXXXXX")};
    Fixture()
    {
        EnsureApp();
        gDatabaseFolder = dir.path();
        OpenDatabases();
        fullscene::BuildScene(kId);
    }
    ~Fixture() { ResetStoreState(); }
};

void BM_WriteFullScene(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        fullscene::WriteScene(kId);
    // Worked out, not counted: 303 + 34 + 3,434 + 505 + 10 + 16 = 4,302 rows.
    state.counters["rows"] = 101 * 3 + 34 + 34 * 101 + 5 * 101 + 10 + 16;
}
BENCHMARK(BM_WriteFullScene)->Unit(benchmark::kMillisecond);

void BM_ReadFullScene(benchmark::State& state)
{
    Fixture f;
    // Written once, untimed, so that the loop has rows to read.
    fullscene::WriteScene(kId);
    long rows = 0;
    for (auto _ : state)
        rows = ReadScene();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadFullScene)->Unit(benchmark::kMillisecond);

// The compaction of a store of 34 full scenes (about 50 MB), as the coach
// asks for it: the store's copy made, checked and put in place, each time.
void BM_CompactStore(benchmark::State& state)
{
    Fixture f;
    for (int s = 0; s < 34; ++s) {
        // Zero-padded to 11 digits, so scene 7 becomes GmScCOMPACT00000000007.
        const QString id = QStringLiteral("GmScCOMPACT%1").arg(s, 11, 10, QChar(u'0'));
        fullscene::BuildScene(id);
        fullscene::WriteScene(id);
    }
    for (auto _ : state) {
        // A returned value means the compaction did not replace the database. After a success, the
        // next pass compacts the copy just put in place.
        if (CompactSceneDatabase().has_value()) {
            state.SkipWithError("the previous database stayed");
            break;
        }
    }
    // Taken after the loop, so it is the size of the compacted file, in units of 1,000,000 bytes.
    state.counters["MB"] = static_cast<double>(QFileInfo(gUserDbPath).size()) / 1e6;
}
BENCHMARK(BM_CompactStore)->Unit(benchmark::kMillisecond);

}  // namespace
