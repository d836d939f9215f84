// Writing and reading every row of a full scene in the user database: 101
// key points, two teams of 17 players (3,434 motion rows), five free-space
// slots per point, rosters, areas and link lines, each direction inside one
// transaction.
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "store/RowBuffers.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kv;

namespace {

const QString kId = QStringLiteral("GmScBENCH0000000000001");

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "store_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

void BuildScene()
{
    ResetSceneState();
    gSceneHeader.Scene_ID = PadTo(kId, 35);
    gSceneHeader.dt015 = 1.37f;
    gSceneHeader.dt016 = 2.11f;
    gSceneHeader.dt017 = 3.05f;
    for (int p = 0; p <= 100; ++p) {
        gTimePoints[p].dt002 = 1;
        gTimePoints[p].dt006 = p % 25 == 0 ? 1 : 0;
        gTimePoints[p].dt007 = PadTo(QStringLiteral("区間%1").arg(p), 40);
        gFrameNotes[p].dt001 = p;
        gFrameNotes[p].Line(1) = PadTo(QStringLiteral("ポイント%1").arg(p), 40);
        gBallFrames[p].dt003 = p * 0.5f - 25;
        gBallFrames[p].dt004 = (p % 7) - 3.5f;
        gBallFrames[p].dt022 = QStringLiteral("White");
        for (int n = 1; n <= 17; ++n) {
            for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                PlayerMotionRec& m = (*team)(n, p);
                m.dt007 = n * 3.1f - 26 + p * 0.05f;
                m.dt008 = (n % 5) * 6.3f - 12;
                m.dt011 = static_cast<short>((n * 37 + p) % 360);
                m.dt022 = QStringLiteral("Team1");
                m.dt023 = 1;
            }
        }
        for (int s = 0; s <= 4; ++s)
            gSpaces(s, p).Space_X1 = s * 10.0f - 20;
    }
    for (int n = 1; n <= 17; ++n) {
        gTeam1Header[n].dt001 = QStringLiteral("Plyr%1").arg(n);
        gTeam1Header[n].dt002 = 1;
        gTeam1Header[n].dt003 = static_cast<short>(n);
        gTeam2Header[n] = gTeam1Header[n];
        gTeam2Header[n].dt002 = 2;
    }
}

void WriteScene()
{
    SceneDatabase::Transaction tx(gUserDb);
    DeleteSceneRows(kId);
    for (short p = 0; p <= 100; ++p) {
        gFrameNoteRow.Scene_ID = kId;
        FrameNoteToRowData(p);
        InsertFrameNote();
        gTimePointRow = gTimePoints[p];
        gTimePointRow.dt001 = p;
        InsertTimePoint();
        BallDataToRowData(p);
        InsertTbl05Row(gUserDb);
    }
    for (short n = 1; n <= 17; ++n) {
        Team1ToPlayerHeaderRow(n);
        gPlayerHeaderRow.Scene_ID = kId;
        InsertPlayerHeader();
    }
    for (short n = 1; n <= 17; ++n) {
        Team2ToPlayerHeaderRow(n);
        gPlayerHeaderRow.Scene_ID = kId;
        InsertPlayerHeader();
    }
    for (short n = 1; n <= 17; ++n)
        for (int p = 0; p <= 100; ++p) {
            Team1MotionToRow(n, p);
            InsertPlayerMotion();
        }
    for (short n = 1; n <= 17; ++n)
        for (int p = 0; p <= 100; ++p) {
            Team2MotionToRow(n, p);
            InsertPlayerMotion();
        }
    for (short s = 0; s <= 4; ++s)
        for (int p = 0; p <= 100; ++p) {
            SpaceToRow(s, p);
            InsertSpaceRow();
        }
    for (short a = 0; a <= 9; ++a) {
        gAreaRow = AreaRow{kId, a};
        InsertTbl07Row();
    }
    for (short l = 0; l <= 15; ++l) {
        gLinkRow = LinkRow{kId, l, 0, -1, -1, -1, -1};
        InsertTbl08Row();
    }
    tx.Commit();
}

long ReadScene()
{
    long rows = 0;
    const QVariantList id{kId};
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
        SceneCursor c = select("PwData05Tbl03", " ORDER BY PwData05Tbl03_dt002, PwData05Tbl03_dt003", id);
        while (c.Next()) {
            PlayerHeaderRec h;
            ReadRow(PlayerHeaderLayout(), h, c);
            (h.dt002 == 1 ? gTeam1Header : gTeam2Header)[h.dt003] = h;
            ++rows;
        }
    }
    for (int team = 1; team <= 2; ++team)
        for (int n = 1; n <= 17; ++n) {
            SceneCursor c = select("PwData05Tbl06",
                                   " AND PwData05Tbl06_dt001 = ? AND PwData05Tbl06_dt002 = ? ORDER BY PwData05Tbl06_dt005",
                                   {kId, team, n});
            while (c.Next()) {
                PlayerMotionRow r;
                ReadRow(PlayerMotionLayout(), r, c);
                ++rows;
            }
        }
    tx.Commit();
    return rows;
}

struct Fixture {
    QTemporaryDir dir{qEnvironmentVariable("KV_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/store_bench-XXXXXX")};
    Fixture()
    {
        EnsureApp();
        gDatabaseFolder = dir.path();
        OpenDatabases();
        BuildScene();
    }
    ~Fixture() { ResetStoreState(); }
};

void BM_WriteFullScene(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        WriteScene();
    state.counters["rows"] = 101 * 3 + 34 + 34 * 101 + 5 * 101 + 10 + 16;
}
BENCHMARK(BM_WriteFullScene)->Unit(benchmark::kMillisecond);

void BM_ReadFullScene(benchmark::State& state)
{
    Fixture f;
    WriteScene();
    long rows = 0;
    for (auto _ : state)
        rows = ReadScene();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadFullScene)->Unit(benchmark::kMillisecond);

}  // namespace
