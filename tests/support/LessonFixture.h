#pragma once
// Shared ground for the built-in lesson tests: a fresh world with the
// built-in content registered, the scene list looked up by key, and exact
// checks of players and the ball against a lesson's data.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kv::test::lessons {

// The world a lesson test starts from.
struct LessonWorld {
    const char* installationId;
    short category;
    const char* menuArea;
};

// The program state reset, the installation, game category and menu area
// set, and the built-in content registered into cleared registries.
void ResetLessonWorld(const LessonWorld& world);
// The built-in registry and the sample dispatch emptied.
void ClearLessonRegistries();

// The scene list rebuilt from the built-in lessons of the current category.
void RelistLessons();
// The list entry of a key (trimmed), 0 when the list has none.
short EntryOf(const QString& key);
// The trimmed keys of the scene list, in order.
QStringList ListedKeys();

// A placement as the lesson data writes it.
struct Spot {
    float x, y;
    int facing;
};

// A player at exactly these values (the data's singles, not near them).
::testing::AssertionResult PlayerIs(int team, int slot, int point, Spot s);
// The ball at exactly this place.
::testing::AssertionResult BallIs(int point, float x, float y);

}  // namespace kv::test::lessons
