/*
 * Sets up the state a lesson test starts from and compares scene contents with a lesson's data.
 * ResetLessonWorld fills globals and registries. RelistLessons then refills the global scene list,
 * and EntryOf and ListedKeys read that list as it stands, so after a change of registries or
 * category it has to be relisted first.
 */
#include "support/LessonFixture.h"
#include "support/ProgramState.h"

#include "board/OverlayState.h"
#include "content/BuiltinContent.h"
#include "platform/Text.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneList.h"
#include "support/SceneProbe.h"
#include "store/SampleDispatch.h"
#include "viewer/ViewerState.h"

namespace kv::test::lessons {

void ResetLessonWorld(const LessonWorld& world)
{
    // The reset runs before the assignments, so nothing it puts back can overwrite this world's
    // values.
    ResetProgramState();
    gInstallationId = QString::fromLatin1(world.installationId);
    gGameCategory = world.category;
    gMenuArea = QString::fromLatin1(world.menuArea);
    ClearLessonRegistries();
    RegisterBuiltinContent();
}

void ClearLessonRegistries()
{
    ClearBuiltinRegistry();
    ClearSampleDispatch();
}

void RelistLessons()
{
    // Count and list are emptied together, because the count bounds the loops below that index the
    // list.
    gSceneCount = 0;
    gSceneList.Redim(0);
    PlayDataMakeSample();
}

short EntryOf(const QString& key)
{
    // Entries count from 1, which leaves 0 free to mean "not found". With a duplicate key the
    // lowest entry wins.
    for (short n = 1; n <= gSceneCount; ++n)
        if (Trim(gSceneList[n].Scene_ID) == key)
            return n;
    return 0;
}

QStringList ListedKeys()
{
    QStringList out;
    for (short n = 1; n <= gSceneCount; ++n)
        out << Trim(gSceneList[n].Scene_ID);
    return out;
}

::testing::AssertionResult PlayerIs(int team, int slot, int point, Spot s)
{
    const probe::Piece p = probe::Player(team, slot, point);
    if (p.x == s.x && p.y == s.y && p.facing == s.facing)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "team " << team << " slot " << slot << " at point " << point << " is ("
                                         << p.x << ", " << p.y << ", " << p.facing << "), expected (" << s.x
                                         << ", " << s.y << ", " << s.facing << ")";
}

::testing::AssertionResult BallIs(int point, float x, float y)
{
    const probe::Piece b = probe::Ball(point);
    if (b.x == x && b.y == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ball at point " << point << " is (" << b.x << ", " << b.y
                                         << "), expected (" << x << ", " << y << ")";
}

}  // namespace kv::test::lessons
