// The eight-a-side, futsal and beach-soccer lessons, opened the way a user
// opens them (registered for the game category, entry loaded, scene cleared,
// built by key, recomputed) and checked against the lesson data.
#include "content/BuiltinContent.h"
#include "content/SmallSidedLessons.h"

#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "support/LessonFixture.h"
#include "support/SceneProbe.h"
#include "store/GameDispatch.h"
#include "store/SampleDispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kv;
namespace probe = kv::test::probe;
using kv::test::lessons::BallIs;
using kv::test::lessons::ClearLessonRegistries;
using kv::test::lessons::EntryOf;
using kv::test::lessons::LessonWorld;
using kv::test::lessons::ListedKeys;
using kv::test::lessons::RelistLessons;
using kv::test::lessons::ResetLessonWorld;

namespace {

// Titles and subtitles hold Japanese text, so they go through UTF-8 here. fromLatin1, which the
// tests use for keys, would turn each byte of such text into a character of its own.
QString U(const char* s) { return QString::fromUtf8(s); }

// The order matters. FsSystemAllStandsInEachSingleFormationInTurn pairs entry i of this array with
// entry i of Rule::from, so reordering one without the other compares the wrong players.
const short kFutsalSlots[] = {1, 3, 8, 9, 13};

// The tests work through global scene state such as gGameCategory, gSceneHeader and gSceneList.
// The world is therefore reset before a test as well as after it, and no test may count on what
// another left behind.
class SmallSidedLessons : public ::testing::Test {
protected:
    static constexpr LessonWorld kWorld{"SmallSided", 5, "Senjutu"};
    void SetUp() override { ResetLessonWorld(kWorld); }
    void TearDown() override
    {
        ResetLessonWorld(kWorld);
        ClearLessonRegistries();
    }

    // The category has to be set before the relisting, because which lessons get listed depends on
    // it. Callers can switch category any number of times within one test; each call produces the
    // list of the new one.
    static void ListCategory(short category)
    {
        gGameCategory = category;
        RelistLessons();
    }

    // Opens a lesson of the category as a board does.
    static void Open(short category, const char* key)
    {
        // An ASSERT in this helper leaves the helper alone, not the calling test. After a failed
        // open the test goes on against whatever scene is loaded, so the first failure reported is
        // the one to read.
        ListCategory(category);
        // List entries count from 1, so a number above 0 means the key was found in the current
        // category's list.
        const short n = EntryOf(QString::fromLatin1(key));
        ASSERT_GT(n, 0) << key;
        ThemeDataLoad(n);
        // Reading the key back from the loaded header shows that the load took this very entry.
        // The stored key may be blank-padded, hence the Trim.
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(key));
    }

    // Builds a key that no list offers, as an opened built-in entry that
    // carries it.
    static void OpenUnlisted(short category, const char* key)
    {
        // Relisting first gives the appended entry a known place at the end of a fresh list, and
        // drops what an earlier call appended.
        ListCategory(category);
        NewSceneHeader();
        gSceneHeader.Scene_ID = QString::fromLatin1(key);
        // The listed lessons carry the same value here, as HeadersEnterTheListAsWritten checks, so
        // the appended entry looks like one of them to the loader.
        gSceneHeader.dt034 = QStringLiteral("PAT");
        AppendSceneListEntry();
        // Because entries count from 1, the count after the append is also the number of the entry
        // just added.
        ThemeDataLoad(gSceneCount);
    }
};

// A placement as the lesson data writes it; kept apart from the shared one
// so that PlayerIs below, which also wants the player shown, is the only one
// a call finds.
struct Spot {
    // These are floats, like the coordinates they are compared with. A decimal such as 18.36 needs
    // its f suffix in the tables, since the comparison is exact and brace initialisation is strict
    // about narrowing.
    float x, y;
    int facing;
};

// A player at exactly these values.
::testing::AssertionResult PlayerIs(int team, int slot, int point, Spot s)
{
    // The comparison has no tolerance: a lesson's coordinates must arrive bit for bit as its table
    // gives them. A hidden player fails even at the right place, because shown must be 1.
    const probe::Piece p = probe::Player(team, slot, point);
    if (p.x == s.x && p.y == s.y && p.facing == s.facing && p.shown == 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "team " << team << " slot " << slot << " at point " << point << " is ("
                                         << p.x << ", " << p.y << ", " << p.facing << ", shown " << p.shown
                                         << "), expected (" << s.x << ", " << s.y << ", " << s.facing << ")";
}

// Compares place, facing and visibility exactly, but nothing from the roster. Two hidden pieces
// with equal values also count as the same, so tests that need the players visible check
// ShownSlots or PlayerIs as well.
bool SamePlace(const probe::Piece& a, const probe::Piece& b)
{
    return a.x == b.x && a.y == b.y && a.facing == b.facing && a.shown == b.shown;
}

// Slots shown at a point.
std::vector<int> ShownSlots(int team, int point)
{
    // Slots are collected in rising order from 1 to 17, so the result can be compared directly
    // with a list written in that order.
    std::vector<int> out;
    for (int slot = 1; slot <= 17; ++slot)
        if (probe::Player(team, slot, point).shown == 1)
            out.push_back(slot);
    return out;
}

}  // namespace

// The futsal and beach lists are compared whole, so adding, removing or moving a lesson there
// means changing this test too.
TEST_F(SmallSidedLessons, EachCategoryListsItsOwnScenesInCatalogueOrder)
{
    ListCategory(5);
    EXPECT_EQ(ListedKeys(), (QStringList{"FsSystemAll", "FsSystem12101", "FsSystem2201", "FsSystem21101",
                                         "FsSystem3101", "FsSystem4001", "FsRotationHidari01", "FsRotationMigi01",
                                         "FsCornerKick01", "FsKickIn01", "FsForwardPass01", "FsWallPass01"}));
    ListCategory(3);
    EXPECT_EQ(ListedKeys(), (QStringList{"BsSystemAll", "BsSystem12101", "BsSystem2201", "BsSystem21101",
                                         "BsSystem3101", "BsSystem4001"}));
    ListCategory(8);
    // Just the first two entries are compared. Further eight-a-side lessons may follow them
    // without failing this check, but none may come before them.
    EXPECT_EQ(ListedKeys().mid(0, 2), (QStringList{"M8System23201", "M8System33101"}));
    // No small-sided scene in the eleven-a-side list, the two unlisted
    // rotations in no list at all.
    for (short category : {short(11), short(8), short(5), short(3)}) {
        ListCategory(category);
        const QStringList keys = ListedKeys();
        if (category == 11) {
            for (const QString& k : keys)
                EXPECT_FALSE(k.startsWith(QLatin1String("Fs")) || k.startsWith(QLatin1String("Bs"))
                             || k.startsWith(QLatin1String("M8")))
                    << k.toStdString();
        }
        // Both keys can still be built, as RotationScenesTurnTheDiamond does through OpenUnlisted;
        // what is checked here is that no user meets them in a list.
        EXPECT_FALSE(keys.contains(QStringLiteral("FsRotationMigi02"))) << category;
        EXPECT_FALSE(keys.contains(QStringLiteral("FsRotationHidari02"))) << category;
    }
}

// The headers are read from gSceneList and no scene is opened, so the listing step by itself has
// to fill in all these fields.
TEST_F(SmallSidedLessons, HeadersEnterTheListAsWritten)
{
    struct Case {
        short category;
        const char* key;
        const char* title;
        const char* subtitle;
        double seconds;
        const char* categoryKey;
        const char* themes;
        const char* pitch;
    };
    // The pitch name is part of each lesson and does not follow from the category. FsForwardPass01
    // is a futsal lesson on a 40 by 20 pitch, yet its name field holds the standard pitch, while
    // FsSystemAll names the futsal one.
    const Case cases[] = {
        {8, "M8System23201", "8人制サッカー\u30002-3-2システム", "2-3-2システムの特徴を理解する", 5, "System",
         "System,Basic1", "８人制ピッチ"},
        {8, "M8System33101", "8人制サッカー\u30003-3-1システム", "3-3-1システムの特徴を理解する", 5, "System",
         "System,Basic1", "８人制ピッチ"},
        {5, "FsSystemAll", "フットサル\u3000全フォーメーション", "フォーメーションを理解する", 5, "System",
         "System,Basic1", "フットサル"},
        {5, "FsSystem12101", "フットサル\u30001-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する", 5,
         "System", "System,Basic1", "フットサル"},
        {5, "FsSystem4001", "フットサル\u30004-0 フォーメーション", "4-0 フォーメーションの特徴を理解する", 5,
         "System", "System,Basic1", "フットサル"},
        {3, "BsSystemAll", "ビーチサッカー\u3000全フォーメーション", "フォーメーションを理解する", 5, "System",
         "System,Basic1", "ビーチサッカー"},
        {3, "BsSystem21101", "ビーチサッカー\u30002-1-1 フォーメーション", "2-1-1 フォーメーションの特徴を理解する",
         5, "System", "System,Basic1", "ビーチサッカー"},
        {5, "FsForwardPass01", "フットサル\u3000くさびパス", "くさびパスからのシュート", 2, "ForwardPass",
         "ForwardPass,Basic1", "標準ピッチ"},
        {5, "FsWallPass01", "フットサル\u3000基本の壁パス", "壁パスの基本", 3, "WallPass", "WallPass,Basic1",
         "標準ピッチ"},
        {5, "FsRotationMigi01", "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する", 10, "Total",
         "Total,Basic1", "フットサル"},
        {5, "FsRotationHidari01", "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する", 10, "Total",
         "Total,Basic1", "フットサル"},
        {5, "FsCornerKick01", "フットサル\u3000コーナーキック", "コーナーキックの特徴を理解する", 2.0, "CornerKick",
         "CornerKick,Basic1", "標準ピッチ"},
        {5, "FsKickIn01", "フットサル-キックイン 2013-08-14 18:00:27", "テーマ\u3000戦術分析の作成", 1.5, "ThrowIn",
         "ThrowIn,Basic1", "標準ピッチ"},
    };
    struct Pitch {
        float length, width;
    };
    // Pitch sizes are looked up by category, not by lesson. A case with a category not entered
    // here would make at() throw, so a new category needs its size added first.
    const std::map<short, Pitch> pitches = {{8, {68, 50}}, {5, {40, 20}}, {3, {37, 28}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ListCategory(c.category);
        const short n = EntryOf(QString::fromLatin1(c.key));
        ASSERT_GT(n, 0);
        const SceneHeader& h = gSceneList[n];
        EXPECT_EQ(Trim(h.dt023), U(c.title));
        EXPECT_EQ(Trim(h.dt024), U(c.subtitle));
        EXPECT_DOUBLE_EQ(h.dt007, c.seconds);
        EXPECT_EQ(h.dt010, 100);
        EXPECT_EQ(h.dt042, 0);
        EXPECT_EQ(h.dt018, c.category);
        EXPECT_FLOAT_EQ(h.dt019, pitches.at(c.category).length);
        EXPECT_FLOAT_EQ(h.dt020, pitches.at(c.category).width);
        EXPECT_EQ(Trim(h.dt034), QStringLiteral("PAT"));
        EXPECT_EQ(Trim(h.dt032), QString::fromLatin1(c.categoryKey));
        EXPECT_EQ(Trim(h.dt033), QString::fromLatin1(c.themes));
        EXPECT_EQ(Trim(h.dt043), U(c.pitch));
        // The last three fields are compared without Trim because their exact width counts: forty
        // zero characters here, and a single blank, not an empty text, in the two below.
        EXPECT_EQ(h.dt050, QString(40, u'0'));
        EXPECT_EQ(h.dt025, QStringLiteral(" "));
        EXPECT_EQ(h.dt041, QStringLiteral(" "));
    }
}

// Each scene is opened for real here, so the values checked are those left after loading, building
// and recomputing, not those in the list.
TEST_F(SmallSidedLessons, KeyPointsSectionsAndBallsOfEveryScene)
{
    using V = std::vector<int>;
    struct Case {
        short category;
        const char* key;
        V keys;
        float firstSeconds;
        V red;  // key points whose ball is red
    };
    const Case cases[] = {
        {8, "M8System23201", {0, 25, 50, 75, 100}, 5, {}},
        {8, "M8System33101", {0, 25, 50, 75, 100}, 5, {}},
        {5, "FsSystemAll", {0, 10, 20, 30, 40}, 5, {}},
        {5, "FsSystem12101", {0}, 5, {}},
        {5, "FsSystem2201", {0}, 5, {}},
        {5, "FsSystem21101", {0}, 5, {}},
        {5, "FsSystem3101", {0}, 5, {}},
        {5, "FsSystem4001", {0}, 5, {}},
        {3, "BsSystemAll", {0, 10, 20, 30, 40}, 5, {}},
        {3, "BsSystem12101", {0}, 5, {}},
        {3, "BsSystem4001", {0}, 5, {}},
        {5, "FsForwardPass01", {0, 10, 20, 23, 34, 40}, 0, {10}},
        {5, "FsWallPass01", {0, 50, 100}, 2, {}},
        {5, "FsRotationMigi01", {0, 9, 30, 39, 60, 75, 90, 100}, 10, {}},
        {5, "FsRotationHidari01", {0, 6, 20, 26, 40, 46, 60, 66, 80, 86}, 10, {}},
        {5, "FsCornerKick01", {0, 10, 24, 30}, 0, {}},
        {5, "FsKickIn01", {0, 7, 17, 20}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Open(c.category, c.key);
        EXPECT_EQ(probe::KeyPoints(), c.keys);
        // A scene may have many key points with texts of their own and still be one section,
        // starting at point 0.
        EXPECT_EQ(probe::SectionStarts(), V{0});
        // These seconds belong to point 0 and need not equal the header's. FsWallPass01 has 2 here
        // against 3 in its header, and FsForwardPass01 has 0 against 2.
        EXPECT_FLOAT_EQ(gTimePoints[0].dt010, c.firstSeconds);
        for (int p : c.keys) {
            const bool red = std::find(c.red.begin(), c.red.end(), p) != c.red.end();
            const QString colour = probe::Ball(p).color;
            // In Qt a default QString equals any empty one, so this accepts a null or an empty
            // colour. It would fail on White, which the other scenes give for a ball that is not
            // red.
            if (QLatin1String(c.key) == QLatin1String("FsWallPass01"))
                EXPECT_EQ(colour, QString()) << "a one-blank colour, point " << p;
            else
                EXPECT_EQ(colour, red ? QStringLiteral("Red") : QStringLiteral("White")) << p;
        }
    }
}

TEST_F(SmallSidedLessons, FsSystemAllStandsInEachSingleFormationInTurn)
{
    Open(5, "FsSystemAll");
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_TRUE(PlayerIs(1, 1, 0, {18.36f, -0.18f, 180}));
    EXPECT_TRUE(PlayerIs(1, 3, 30, {3.25f, 3.12f, 180}));
    EXPECT_TRUE(PlayerIs(2, 13, 40, {-5.72f, -6.56f, 0}));
    EXPECT_TRUE(PlayerIs(2, 8, 10, {-11.2f, 4.95f, 0}));
    EXPECT_EQ(probe::SectionTitle(20), U("フットサル\u30002-1-1 フォーメーション"));
    EXPECT_EQ(probe::SectionSubtitle(40), U("4-0 フォーメーションの特徴を理解する"));
    // Point 0 carries 5 seconds in this scene, as the key point test shows, while this later key
    // point carries none.
    EXPECT_FLOAT_EQ(gTimePoints[10].dt010, 0.0f);
    // After the last key point every piece keeps the 4-0 of point 40.
    for (int team : {1, 2})
        for (short slot : kFutsalSlots)
            EXPECT_TRUE(SamePlace(probe::Player(team, slot, 70), probe::Player(team, slot, 40)))
                << team << "/" << slot;
    EXPECT_TRUE(BallIs(70, 0, 0));
    // Between key points the players move: point 5 lies halfway.
    EXPECT_TRUE(probe::PlayerPosAt(1, 1, 5, (18.36f + 16.16f) / 2, (-0.18f + 0.22f) / 2));

    // The formation rule: FsSystemAll's slots take the places of these slots
    // in the single-formation scene of each point.
    struct Rule {
        int point;
        const char* key;
        int from[5];  // single-scene slot for FsSystemAll slots 1, 3, 8, 9, 13
    };
    // Two rows traced: at point 30, slot 3 takes the place of slot 13 in FsSystem2201, which for
    // team 1 is 3.25, 3.12. At point 40, slot 13 takes the place of slot 11 in FsSystem4001, which
    // for team 2 is -5.72, -6.56.
    const Rule rules[] = {
        {0, "FsSystem12101", {1, 3, 8, 9, 13}}, {10, "FsSystem3101", {1, 4, 3, 5, 13}},
        {20, "FsSystem21101", {1, 8, 3, 4, 13}}, {30, "FsSystem2201", {1, 13, 3, 4, 14}},
        {40, "FsSystem4001", {1, 8, 9, 10, 11}},
    };
    // Opening a scene replaces the one before it in the globals, so the single formations are
    // copied out first and compared after FsSystemAll has been opened again.
    std::map<int, std::map<int, std::map<int, probe::Piece>>> single;  // point, team, FsSystemAll slot
    for (const Rule& r : rules) {
        Open(5, r.key);
        for (int team : {1, 2}) {
            // Exactly five shown players means the five slots named in the rule leave nobody out.
            EXPECT_EQ(ShownSlots(team, 0).size(), 5u) << r.key;
            for (int i = 0; i < 5; ++i)
                single[r.point][team][kFutsalSlots[i]] = probe::Player(team, r.from[i], 0);
        }
    }
    Open(5, "FsSystemAll");
    for (const Rule& r : rules)
        for (int team : {1, 2})
            for (short slot : kFutsalSlots)
                EXPECT_TRUE(SamePlace(probe::Player(team, slot, r.point), single[r.point][team][slot]))
                    << r.key << " team " << team << " slot " << slot;

    // BsSystemAll has the same positions; against the beach scenes the rule
    // holds from point 10 on, while its 1-2-1 is the futsal one.
    std::map<int, std::map<int, probe::Piece>> futsalAll;
    // Point and team are packed into one key: point 30 for team 2 becomes 3002. Team numbers stay
    // below 100, so two pairs cannot share a key.
    for (const Rule& r : rules)
        for (int team : {1, 2})
            for (short slot : kFutsalSlots)
                futsalAll[r.point * 100 + team][slot] = probe::Player(team, slot, r.point);
    Open(3, "BsSystemAll");
    for (const Rule& r : rules)
        for (int team : {1, 2})
            for (short slot : kFutsalSlots)
                EXPECT_TRUE(SamePlace(probe::Player(team, slot, r.point), futsalAll[r.point * 100 + team][slot]));
    EXPECT_EQ(probe::SectionTitle(30), U("ビーチサッカー\u30002-2 フォーメーション"));
    // The beach pitch is 37 long, which puts its goal line at 18.5 from the middle. The keeper's
    // -18.74 lies beyond that and has to stay so, with no clamping to the pitch.
    EXPECT_TRUE(PlayerIs(2, 1, 0, {-18.74f, -0.08f, 0})) << "behind the beach goal line, stored unchanged";
    for (const Rule& r : rules) {
        // Point 0 is left out because the beach 1-2-1 has places of its own: its keeper stands at
        // 17, 0, where BsSystemAll has the futsal 18.36, -0.18.
        if (r.point == 0)
            continue;
        std::map<int, std::map<int, probe::Piece>> beach;
        QString key = QString::fromLatin1(r.key);
        // Swapping the first two letters gives the beach scene of the same formation, so
        // FsSystem3101 becomes BsSystem3101.
        key.replace(0, 2, QStringLiteral("Bs"));
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid for the whole of Open. Storing the pointer in a variable first would leave
        // it dangling.
        Open(3, key.toLatin1().constData());
        for (int team : {1, 2})
            for (int i = 0; i < 5; ++i)
                EXPECT_TRUE(SamePlace(probe::Player(team, r.from[i], 0), futsalAll[r.point * 100 + team][kFutsalSlots[i]]))
                    << key.toStdString() << " team " << team << " slot " << r.from[i];
    }
    Open(3, "BsSystem12101");
    EXPECT_TRUE(PlayerIs(1, 1, 0, {17, 0, 180}));
}

// A mirror image here means that x changes sign while y stays the same, with team 1 facing 180 and
// team 2 facing 0. The futsal 1-2-1 looks similar but its numbers were set separately for each
// team.
TEST_F(SmallSidedLessons, OnlyTheBeach121IsAMirrorImage)
{
    Open(3, "BsSystem12101");
    EXPECT_EQ(ShownSlots(1, 0), (std::vector<int>{1, 3, 8, 9, 13}));
    EXPECT_EQ(ShownSlots(2, 0), (std::vector<int>{1, 3, 8, 9, 13}));
    for (short slot : kFutsalSlots) {
        const probe::Piece a = probe::Player(1, slot, 0);
        const probe::Piece b = probe::Player(2, slot, 0);
        EXPECT_EQ(b.x, -a.x) << slot;
        EXPECT_EQ(b.y, a.y) << slot;
        EXPECT_EQ(a.facing, 180);
        EXPECT_EQ(b.facing, 0);
    }
    EXPECT_TRUE(PlayerIs(2, 9, 0, {-8, -7, 0}));

    Open(5, "FsSystem12101");
    EXPECT_TRUE(PlayerIs(1, 1, 0, {18.36f, -0.18f, 180}));
    EXPECT_TRUE(PlayerIs(2, 1, 0, {-18.74f, -0.08f, 0}));
    // The count must be zero, so a single slot that happens to mirror would fail. The keepers show
    // the difference: 18.36, -0.18 against -18.74, -0.08.
    int mirrored = 0;
    for (short slot : kFutsalSlots) {
        const probe::Piece a = probe::Player(1, slot, 0);
        const probe::Piece b = probe::Player(2, slot, 0);
        if (b.x == -a.x && b.y == a.y)
            ++mirrored;
    }
    EXPECT_EQ(mirrored, 0);
}

TEST_F(SmallSidedLessons, BuildsOnlyByExactKeyAndOnlyInItsCategory)
{
    // A futsal key under beach soccer builds nothing.
    gGameCategory = 3;
    // These checks pass over the list and the loader: the key is written straight into the header
    // and the builder is called. The scene is cleared before each build so that players from an
    // earlier one cannot pass for a result.
    ClearSceneData();
    gSceneHeader.Scene_ID = QStringLiteral("FsSystem2201");
    PlayDataSetAll();
    // A lone key point at 0 is also what a cleared scene has, so this alone would not tell an
    // unbuilt scene from a single formation. The empty slot lists settle it.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
    EXPECT_TRUE(ShownSlots(1, 0).empty());
    EXPECT_TRUE(ShownSlots(2, 0).empty());
    EXPECT_EQ(gTeam1Header[1].dt018, 0);

    // A beach key under futsal neither.
    gGameCategory = 5;
    ClearSceneData();
    gSceneHeader.Scene_ID = QStringLiteral("BsSystem12101");
    PlayDataSetAll();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
    EXPECT_TRUE(ShownSlots(1, 0).empty());

    // Blank-padded keys build, other spellings do not.
    struct Case {
        short category;
        const char* id;
        bool builds;
    };
    // Blanks before or after a key are ignored, but letter case and length count. BsSystem1210 is
    // the beginning of a real key and must not match it. The last two rows use correct keys under
    // the wrong category.
    const Case cases[] = {
        {5, "FsSystemAll                        ", true}, {5, "  FsRotationMigi01", true},
        {5, "fssystemall", false},                      {5, "FsRotationmigi01", false},
        {3, "BsSystem12101 ", true},                    {3, "BsSystem1210", false},
        {8, "M8System33101", true},                     {8, "m8System33101", false},
        {11, "M8System23201", false},                   {8, "FsSystemAll", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        gGameCategory = c.category;
        ClearSceneData();
        gSceneHeader.Scene_ID = QString::fromLatin1(c.id);
        PlayDataSetAll();
        // Either sign is enough. A single formation such as BsSystem12101 has just key point 0 and
        // is recognised by its shown players, so testing the key points alone would miss it.
        EXPECT_EQ(probe::KeyPoints().size() > 1 || !ShownSlots(1, 0).empty(), c.builds);
    }
}

TEST_F(SmallSidedLessons, EightASideSystemsChangeShapeAsTheSubtitlesSay)
{
    Open(8, "M8System33101");
    EXPECT_EQ(probe::SectionSubtitle(25), U("3-3-1\u3000から\u30003-1-3\u3000に変形"));
    EXPECT_EQ(probe::SectionTitle(25), U("3-3-1システム 変形"));
    EXPECT_EQ(probe::SectionSubtitle(100), U("3-1-3\u3000から\u30003-3-1\u3000に戻る"));
    EXPECT_EQ(probe::SectionTitle(0), U("3-3-1システム"));
    EXPECT_FLOAT_EQ(gTimePoints[75].dt010, 5.0f);
    EXPECT_EQ(ShownSlots(1, 0), (std::vector<int>{1, 3, 4, 5, 8, 9, 10, 13}));
    EXPECT_TRUE(PlayerIs(1, 8, 25, {5, 12, 180}));
    EXPECT_TRUE(PlayerIs(1, 3, 50, {15, 10, 180}));
    EXPECT_TRUE(PlayerIs(2, 5, 50, {-15, -10, 0}));
    EXPECT_TRUE(PlayerIs(2, 10, 100, {-15, -12, 0}));
    EXPECT_EQ(Trim(gTeam1Header[13].dt006), QStringLiteral("1:FD-1"));
    EXPECT_EQ(Trim(gTeam2Header[5].dt006), QStringLiteral("2:DF-3"));
    // Slot and shirt number differ in this roster: slot 10 is the seventh of the eight slots in
    // use and wears 7.
    EXPECT_EQ(gTeam2Header[10].dt005, 7);

    Open(8, "M8System23201");
    EXPECT_EQ(ShownSlots(2, 50), (std::vector<int>{1, 3, 4, 8, 9, 10, 13, 14}));
    // The keepers hold their places at all five key points, 2 inside the goal lines of the 68 long
    // pitch, while the field players are checked separately below.
    for (int p : {0, 25, 50, 75, 100}) {
        EXPECT_TRUE(PlayerIs(1, 1, p, {32, 0, 180})) << p;
        EXPECT_TRUE(PlayerIs(2, 1, p, {-32, 0, 0})) << p;
        EXPECT_EQ(probe::SectionSubtitle(p), U("2-3-2システムの特徴を理解する"));
    }
    for (int team : {1, 2})
        for (int slot : {3, 4, 8, 9, 10, 13, 14}) {
            // The team moves out and back the same way: point 75 repeats point 25, and point 100
            // returns to the start, so the scene can end where it began.
            EXPECT_TRUE(SamePlace(probe::Player(team, slot, 25), probe::Player(team, slot, 75))) << slot;
            EXPECT_TRUE(SamePlace(probe::Player(team, slot, 100), probe::Player(team, slot, 0))) << slot;
            const probe::Piece a = probe::Player(1, slot, 50);
            const probe::Piece b = probe::Player(2, slot, 50);
            EXPECT_EQ(b.x, -a.x);
            EXPECT_EQ(b.y, a.y);
        }
    EXPECT_TRUE(PlayerIs(1, 9, 25, {4, 0, 180}));
    EXPECT_TRUE(PlayerIs(2, 10, 50, {-25, -15, 0}));
    EXPECT_EQ(Trim(gTeam1Header[1].dt009), QStringLiteral("GK"));
    EXPECT_EQ(Trim(gTeam2Header[14].dt009), QStringLiteral("Team2"));
    EXPECT_EQ(Trim(gTeam2Header[14].dt007), QStringLiteral("F2"));
}

TEST_F(SmallSidedLessons, FutsalRostersNameTheRoles)
{
    Open(5, "FsSystem4001");
    // The 4-0 uses neither slot 3 nor slot 13, so kFutsalSlots does not fit this scene and its
    // slots are written out.
    EXPECT_EQ(ShownSlots(1, 0), (std::vector<int>{1, 8, 9, 10, 11}));
    EXPECT_EQ(Trim(gTeam1Header[11].dt006), QStringLiteral("1:ALA-4"));
    EXPECT_EQ(gTeam1Header[11].dt005, 5);
    EXPECT_TRUE(PlayerIs(2, 8, 0, {-5.73f, 6.39f, 0}));

    Open(3, "BsSystem3101");
    EXPECT_EQ(Trim(gTeam2Header[5].dt006), QStringLiteral("2:FIXO-3"));
    EXPECT_EQ(Trim(gTeam2Header[5].dt007), QStringLiteral("F3"));
    EXPECT_EQ(Trim(gTeam2Header[13].dt008), QStringLiteral("FD"));
    EXPECT_EQ(Trim(gTeam2Header[1].dt009), QStringLiteral("GK"));
    EXPECT_EQ(Trim(gTeam2Header[3].dt009), QStringLiteral("Team2"));
    // In this roster the field is 1 for a slot that plays and 0 for one that does not, so unused
    // slots must be left at 0.
    EXPECT_EQ(gTeam2Header[3].dt018, 1);
    EXPECT_EQ(gTeam2Header[2].dt018, 0);
    EXPECT_TRUE(PlayerIs(1, 5, 0, {10.31f, -6, 180}));
    EXPECT_EQ(probe::SectionTitle(0), U("ビーチサッカー\u30003-1 フォーメーション"));

    Open(5, "FsRotationMigi01");
    for (short slot : kFutsalSlots)
        EXPECT_EQ(gTeam1Header[slot].dt005, slot) << "the rotation shirts are the slot numbers";
    // Slot 13 of team 2 differs from its team mates in this rotation alone; FsRotationHidari01
    // below gives the same slot the ordinary Team2 value.
    EXPECT_EQ(Trim(gTeam2Header[13].dt009), QStringLiteral("Gray"));
    EXPECT_EQ(Trim(gTeam2Header[9].dt009), QStringLiteral("Team2"));
    Open(5, "FsRotationHidari01");
    EXPECT_EQ(Trim(gTeam2Header[13].dt009), QStringLiteral("Team2"));
}

TEST_F(SmallSidedLessons, RotationScenesTurnTheDiamond)
{
    Open(5, "FsRotationHidari01");
    // Team 2 is copied out at all points from 0 to 86, not just at key points, because the next
    // scene opened overwrites it. The comparison further down therefore covers the computed
    // movement in between as well.
    std::map<int, std::map<int, probe::Piece>> hidari;  // point, slot
    for (int p = 0; p <= 86; ++p)
        for (short slot : kFutsalSlots)
            hidari[p][slot] = probe::Player(2, slot, p);
    EXPECT_TRUE(PlayerIs(1, 9, 6, {1.03f, -7.88f, 60}));
    EXPECT_TRUE(PlayerIs(1, 13, 80, {-8.01f, 0.01f, 180}));
    EXPECT_TRUE(BallIs(86, 2, -7));
    EXPECT_TRUE(BallIs(100, 2, -7)) << "no key point after 86";

    OpenUnlisted(5, "FsRotationMigi02");
    // These are the ten key points of FsRotationHidari01 with 100 added. Up to 86 team 2 moves
    // alike in both scenes; after that this one goes on to a last position, so the comparison has
    // to stop at 86.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 6, 20, 26, 40, 46, 60, 66, 80, 86, 100}));
    EXPECT_EQ(probe::SectionTitle(46), U("旋回戦術 右回り"));
    EXPECT_EQ(probe::SectionSubtitle(0), U("旋回戦術 右回りを理解する"));
    for (int p = 0; p <= 86; ++p)
        for (short slot : kFutsalSlots)
            EXPECT_TRUE(SamePlace(probe::Player(2, slot, p), hidari[p][slot])) << "point " << p << " slot " << slot;
    EXPECT_TRUE(PlayerIs(2, 3, 100, {-2.65f, -7.81f, 0}));
    EXPECT_TRUE(PlayerIs(2, 13, 100, {-2.67f, 7.66f, 0}));
    EXPECT_TRUE(PlayerIs(1, 8, 20, {6.71f, -0.38f, 312}));
    EXPECT_TRUE(BallIs(100, 4.65f, 0.08f));

    OpenUnlisted(5, "FsRotationHidari02");
    EXPECT_EQ(probe::KeyPoints().back(), 100);
    EXPECT_TRUE(PlayerIs(1, 13, 100, {2.87f, -8.34f, 180}));
    // This defender is back at one and the same place at the start, in the middle and at the end,
    // while the diamond turns.
    for (int p : {0, 46, 100})
        EXPECT_TRUE(PlayerIs(2, 3, p, {-12.45f, -5.5f, 0})) << p;
    EXPECT_TRUE(BallIs(26, 3.08f, -6.86f));

    Open(5, "FsRotationMigi01");
    EXPECT_TRUE(PlayerIs(1, 1, 90, {12, 0, 180}));
    EXPECT_TRUE(PlayerIs(2, 1, 100, {-19.5f, 1, 0}));
    EXPECT_TRUE(PlayerIs(2, 8, 75, {-2.65f, -7.81f, 150}));
    // The futsal pitch is 40 long, so x at -20 puts the ball on the goal line.
    EXPECT_TRUE(BallIs(100, -20, -1));
    EXPECT_EQ(ShownSlots(1, 0), (std::vector<int>{1, 3, 8, 9, 13}));
}

TEST_F(SmallSidedLessons, PassAndSetPieceScenesAsTabled)
{
    Open(5, "FsForwardPass01");
    // One-blank section texts take the scene's title and subtitle.
    for (int p : {0, 23, 40}) {
        EXPECT_EQ(probe::SectionTitle(p), U("フットサル\u3000くさびパス")) << p;
        EXPECT_EQ(probe::SectionSubtitle(p), U("くさびパスからのシュート")) << p;
    }
    EXPECT_TRUE(BallIs(40, -19.88f, -1.07f));
    // Point 15 lies between key points 10 and 20. The colour is not blended: red from point 10
    // holds until point 20 sets white.
    EXPECT_EQ(probe::Ball(15).color, QStringLiteral("Red"));
    EXPECT_TRUE(PlayerIs(1, 13, 20, {-11.92f, 0.99f, 311}));
    EXPECT_TRUE(PlayerIs(1, 13, 0, {-11.84f, 0.17f, 1}));
    EXPECT_TRUE(PlayerIs(1, 8, 34, {-4.44f, 6.88f, 229}));
    EXPECT_TRUE(PlayerIs(2, 13, 40, {-1.38f, 1.7f, 0}));
    EXPECT_TRUE(PlayerIs(2, 9, 40, {-15.85f, -3.57f, 179}));
    EXPECT_EQ(gTeam1Header[13].dt005, 5);

    Open(5, "FsWallPass01");
    // This lesson shows two players against one and no goalkeepers, so kFutsalSlots cannot be used
    // to walk through it.
    EXPECT_EQ(ShownSlots(1, 0), (std::vector<int>{8, 9}));
    EXPECT_EQ(ShownSlots(2, 0), (std::vector<int>{8}));
    EXPECT_EQ(gTeam2Header[1].dt018, 0);
    EXPECT_EQ(Trim(gTeam2Header[8].dt006), QStringLiteral("2:ALA-1"));
    // The shirt number stays that of the full team: slot 8 is third among the futsal slots and
    // wears 3, although nobody else of team 2 is shown.
    EXPECT_EQ(gTeam2Header[8].dt005, 3);
    EXPECT_EQ(probe::SectionTitle(50), U("壁パスを受ける。"));
    EXPECT_EQ(probe::SectionSubtitle(100), U("壁パスの基本"));
    EXPECT_FLOAT_EQ(gTimePoints[100].dt010, 2.0f);
    EXPECT_TRUE(PlayerIs(1, 8, 50, {-11.98f, -4, 170}));
    EXPECT_TRUE(PlayerIs(2, 8, 100, {-13, -2, 180}));
    EXPECT_TRUE(BallIs(50, -13, 0.5f));

    Open(5, "FsCornerKick01");
    for (int p : {10, 24, 30}) {
        EXPECT_EQ(probe::SectionTitle(p), U("フットサル\u3000コーナーキック")) << p;
        EXPECT_EQ(probe::SectionSubtitle(p), U("コーナーキックの特徴を理解する")) << p;
    }
    // The corner taker stands just outside the pitch, whose corner is at -20, 10. The values must
    // not be pulled back inside.
    EXPECT_TRUE(PlayerIs(1, 13, 0, {-20.22f, 10.03f, 312}));
    EXPECT_TRUE(PlayerIs(2, 8, 24, {-14.98f, 6, 225}));
    EXPECT_TRUE(BallIs(30, -20.01f, -1.19f));

    Open(5, "FsKickIn01");
    // The texts come from two sources in this scene. Points 7 and 17 show the header's title and
    // subtitle, while points 20 and 0 show those of the 1-2-1 formation.
    EXPECT_EQ(probe::SectionTitle(7), U("フットサル-キックイン 2013-08-14 18:00:27"));
    EXPECT_EQ(probe::SectionSubtitle(17), U("テーマ\u3000戦術分析の作成"));
    EXPECT_EQ(probe::SectionTitle(20), U("フットサル\u30001-2-1 フォーメーション"));
    EXPECT_EQ(probe::SectionSubtitle(0), U("1-2-1 フォーメーションの特徴を理解する"));
    // The defender keeps his place and only turns: facing 37 at point 0, 117 at point 7 and 180 at
    // point 17. The loop runs over the facings and derives the point from each.
    for (int facing : {37, 117, 180}) {
        const int p = facing == 37 ? 0 : facing == 117 ? 7 : 17;
        EXPECT_TRUE(PlayerIs(2, 9, p, {-8.71f, -2.34f, facing}));
    }
    // The pitch is 20 wide, so the touchline is at 10 and this player stands 0.68 outside it.
    EXPECT_TRUE(PlayerIs(1, 13, 20, {-9.13f, 10.68f, 271}));
    EXPECT_TRUE(BallIs(20, -19.8f, -1.07f));
}

// Two ways to a default formation are compared per category: one that brings its own header, and
// one that fills a scene whose header already exists. Both must put the keeper in the same place.
TEST_F(SmallSidedLessons, DefaultScenesOfEachCategory)
{
    struct Case {
        short category;
        const char* key;
        Spot keeper;               // team 1's goalkeeper at point 0
        const char* sectionTitle;  // point 0's section title of the new analysis
    };
    const Case cases[] = {
        {8, "M8System23201", {32, 0, 180}, "2-3-2システム"},
        {5, "FsSystem12101", {18.36f, -0.18f, 180}, "フットサル\u30001-2-1 フォーメーション"},
        {3, "BsSystem12101", {17, 0, 180}, "ビーチサッカー\u30001-2-1 フォーメーション"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        gGameCategory = c.category;

        // The default scene of the tactics-analysis area: its own header.
        GameDefaultDataMake();
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(c.key));
        EXPECT_EQ(gSceneHeader.dt018, c.category);
        EXPECT_TRUE(PlayerIs(1, 1, 0, c.keeper));

        // A new analysis: its own header and Scene_ID, the default
        // formation's content.
        ClearSceneData();
        NewSceneHeader();
        // An identifier that is no lesson key, so a build that wrote its own key into the header
        // would show up below.
        const QString ownId = QStringLiteral("GmScSmallSidedNew");
        gSceneHeader.Scene_ID = ownId;
        gSceneHeader.dt023 = U("戦術-テスト");
        gSceneHeader.dt033 = QStringLiteral("System");
        // The copy is taken after the test's own edits and before the build, so it holds what the
        // build must leave alone. The value of dt034 comes from NewSceneHeader, not from this
        // test.
        const SceneHeader before = gSceneHeader;
        EXPECT_TRUE(BuildNewSceneDefault(c.category));
        // Building sets the key points; the recomputation then has to follow before positions are
        // read, in the same order as when a lesson is opened.
        RecalcMotion();
        EXPECT_EQ(gSceneHeader.Scene_ID, ownId);
        EXPECT_EQ(gSceneHeader.dt023, before.dt023);
        EXPECT_EQ(gSceneHeader.dt033, before.dt033);
        EXPECT_EQ(gSceneHeader.dt034, before.dt034);
        EXPECT_TRUE(PlayerIs(1, 1, 0, c.keeper));
        EXPECT_EQ(probe::SectionTitle(0), U(c.sectionTitle));
        // The counts include the goalkeeper: eight for the eight-a-side game, five for futsal and
        // beach soccer.
        EXPECT_EQ(ShownSlots(2, 0).size(), c.category == 8 ? 8u : 5u);
    }
    // Eleven-a-side starts from the 4-4-2; a category without a default
    // formation keeps the cleared scene.
    gGameCategory = 11;
    ClearSceneData();
    NewSceneHeader();
    gSceneHeader.Scene_ID = QStringLiteral("GmScSmallSidedEleven");
    EXPECT_TRUE(BuildNewSceneDefault(11));
    EXPECT_EQ(gSceneHeader.Scene_ID, QStringLiteral("GmScSmallSidedEleven"));
    EXPECT_EQ(ShownSlots(1, 0).size(), 11u);
    // Without this clearing, the eleven players of the 4-4-2 would still be there. A build that
    // returns false adds nothing, so the checks below see the cleared scene with its one key point
    // at 0.
    ClearSceneData();
    EXPECT_FALSE(BuildNewSceneDefault(7));
    EXPECT_TRUE(ShownSlots(1, 0).empty());
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
}
