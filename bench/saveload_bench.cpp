// Save and load of a full scene: every one of the 101 points a key point, 34
// players and the ball on curves, five free spaces shown, notes, areas and
// link lines, in a user database of its own in a temporary folder, which
// must be on a disk (TMPDIR): a save's syncs are part of its time. The save of a full scene is timed with every player,
// the ball and the free spaces moved since the last save, so that the rows
// really change; besides, with one player moved, and with the scene
// unchanged (the engine then leaves the file alone).
#include "BenchRun.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QCoreApplication>
#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

struct Fixture {
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;

    Fixture()
    {
        static int argc = 1;
        static char name[] = "saveload_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        gDatabaseFolder = dir.path();
        gDigitizeFolder = dir.path() + QStringLiteral("/Digitize/");
        QDir().mkpath(gDigitizeFolder);
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        OpenDatabases();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BuildFullScene()
{
    ClearSceneData();
    ClearFrameNotes(100);
    NewSceneHeader();
    gSceneHeader.dt015 = 1.75f;
    gSceneHeader.dt016 = 2.5f;
    gSceneHeader.dt017 = 3.25f;
    for (int p = 0; p <= 100; ++p) {
        TimePointRec& t = gTimePoints[p];
        t.dt002 = 1;
        t.dt006 = p % 25 == 0 ? 1 : 0;
        t.dt007 = PadTo(QStringLiteral("区間%1").arg(p / 25), 40);
        gFrameNotes[p].Line(1) = PadTo(QStringLiteral("ポイント%1").arg(p), 40);
        BallFrameRec& b = gBallFrames[p];
        b.dt003 = float(p % 40 - 20);
        b.dt004 = float(p % 13 - 6);
        b.dt006 = 1;
        b.dt007 = b.dt003 + 3;
        b.dt008 = b.dt004 - 2;
        b.dt018 = PadTo(QStringLiteral("パス"), 40);
        for (int n = 1; n <= 17; ++n) {
            for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                PlayerMotionRec& m = (*team)(n, p);
                m.dt007 = float(n * 3 - 27) + p * 0.1f;
                m.dt008 = float(n % 5 * 6 - 12) - p * 0.05f;
                m.dt010 = 1;
                m.dt016 = m.dt007 + 2;
                m.dt017 = m.dt008 - 2;
                m.dt011 = short((p * 7 + n) % 360);
                m.dt023 = 1;
            }
        }
        for (int s = 0; s <= 4; ++s) {
            SpaceRec& sp = gSpaces(s, p);
            sp.Space_KeyFr = 1;
            sp.Space_Disp = 1;
            sp.Space_X1 = float(s * 5 + p % 10);
            sp.Space_X2 = 6;
            sp.Space_Y2 = 4;
        }
    }
    for (int a = 0; a <= 9; ++a)
        gAreaSettings[a] = AreaRec{1, 1, 2, 3, 4, 5, 6};
    gSceneOpenMode = 1;
}

// The full scene, saved once; every benchmark starts from it. Empty, with
// the benchmark skipped, when that fails or the database is not on a disk.
QString SavedFullScene(benchmark::State& state)
{
    static SceneHeader header;
    static QString id;
    if (QStorageInfo(fixture().dir.path()).fileSystemType() == "tmpfs") {
        bench::Fail(state, "the temporary folder is in memory; set TMPDIR to a folder on a disk");
        return QString();
    }
    if (id.isEmpty()) {
        BuildFullScene();
        if (!SaveNewScene(QStringLiteral("ベンチマーク"))) {
            bench::Fail(state, "first save failed");
            return QString();
        }
        header = gSceneHeader;
        id = Trim(gSceneHeader.Scene_ID);
    }
    gSceneHeader = header;
    return id;
}

// Moves every player, the ball and every free space of the scene by a step:
// each of those rows then differs from the one stored.
void MoveEverything(float step)
{
    for (int p = 0; p <= 100; ++p) {
        gBallFrames[p].dt003 += step;
        for (int n = 1; n <= 17; ++n) {
            for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                PlayerMotionRec& m = (*team)(n, p);
                m.dt007 += step;
                m.dt008 -= step;
            }
        }
        for (int s = 0; s <= 4; ++s)
            gSpaces(s, p).Space_X1 += step;
    }
}

// Saves of the full scene, each after `edit` moved something by a step
// (back and forth): the rows it touched differ from the ones stored.
template <class Edit>
void SaveAfterEdits(benchmark::State& state, Edit edit)
{
    if (SavedFullScene(state).isEmpty())
        return;
    BuildFullScene();
    float step = 0.25f;
    for (auto _ : state) {
        edit(step);
        step = -step;
        if (!OverwriteScene()) {
            bench::Fail(state, "save failed");
            return;
        }
    }
}

// The save of a full scene: every player, the ball and every free space
// moved before each save, so that no stored row of them can be kept as it
// is.
void BM_SaveFullScene(benchmark::State& state) { SaveAfterEdits(state, MoveEverything); }
BENCHMARK(BM_SaveFullScene)->Unit(benchmark::kMillisecond);

// One player moved at every point before each save (101 of the 3,434
// motion rows), as after an ordinary edit.
void BM_SaveEditedFullScene(benchmark::State& state)
{
    SaveAfterEdits(state, [](float step) {
        for (int p = 0; p <= 100; ++p) {
            gTeam1Motion(9, p).dt007 += step;
            gTeam1Motion(9, p).dt008 -= step;
        }
    });
}
BENCHMARK(BM_SaveEditedFullScene)->Unit(benchmark::kMillisecond);

// The scene saved again as it is: every row is written with the values it
// holds, which the engine does not write to the file at all.
void BM_SaveUnchangedFullScene(benchmark::State& state)
{
    if (SavedFullScene(state).isEmpty())
        return;
    BuildFullScene();
    for (auto _ : state) {
        if (!OverwriteScene()) {
            bench::Fail(state, "save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveUnchangedFullScene)->Unit(benchmark::kMillisecond);

void BM_LoadFullScene(benchmark::State& state)
{
    const QString id = SavedFullScene(state);
    if (id.isEmpty())
        return;
    const SceneHeader header = gSceneHeader;
    for (auto _ : state) {
        gSceneHeader = header;
        LoadScene(gUserDb, id, 17);
    }
    benchmark::DoNotOptimize(gTeam2Motion(17, 100).dt007);
}
BENCHMARK(BM_LoadFullScene)->Unit(benchmark::kMillisecond);

}  // namespace
