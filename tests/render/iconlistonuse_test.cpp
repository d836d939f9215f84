// The start-up icon store leaves its facing and marker lists to be drawn on
// first use: what a caller reads must be what drawing the list at once gives.
#include "render/IconStore.h"
#include "scene/SceneState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class IconListOnUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        IconStoreMake();
    }
    void TearDown() override { ResetIconStore(); }

    // Compares settings and pixels of a list from the store with one drawn directly. A differing
    // count ends the comparison before images are looked up by number, since the store's list
    // might lack some of them.
    static void ExpectSame(const ImageList& read, const ImageList& drawn)
    {
        ASSERT_EQ(read.Count(), drawn.Count());
        EXPECT_EQ(read.UsesMask(), drawn.UsesMask());
        EXPECT_EQ(read.MaskColor(), drawn.MaskColor());
        for (int n = 1; n <= drawn.Count(); ++n)
            EXPECT_TRUE(*read.Image(n) == *drawn.Image(n)) << "image " << n;
    }
};

TEST_F(IconListOnUseTest, ListsReadLaterEqualListsDrawnAtOnce)
{
    // The arguments with which each list must have been set up; inner is unused for markers, which
    // take one colour only.
    struct Case {
        const char* name;
        ImageList* list;
        int sizeClass;
        QColor colour, inner;
        bool marker;
    };
    IconStore& s = gIconStore;
    const Case cases[] = {
        {"red team 1, class 2", &s.ImageRedT1[2], 2, QColor(255, 0, 0), QColor(255, 255, 255), false},
        {"cyan team 2, class 3", &s.ImageCyanT2[3], 3, QColor(0, 255, 255), QColor(0, 0, 0), false},
        {"gray team 1, class 0", &s.ImageGrayT1[0], 0, QColor(100, 100, 100), QColor(255, 255, 255), false},
        {"team 1 facing, class 1", &s.ImageTeam1[1], 1, QColor(0, 0, 255), QColor(255, 255, 255), false},
        {"team 2 facing, class 0", &s.ImageTeam2[0], 0, QColor(150, 0, 0), QColor(150, 0, 0), false},
        {"team 1 markers, class 3", &s.imgPicTeam1[3], 3, QColor(0, 0, 255), QColor(), true},
        {"team 2 markers, class 1", &s.imgPicTeam2[1], 1, QColor(150, 0, 0), QColor(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be asked before the comparison, because reading the list is what draws it and
        // ends the pending state.
        EXPECT_TRUE(c.list->IsPending());
        ImageList drawn;
        QImage surface;
        if (c.marker)
            TeamMarkerMake(drawn, surface, c.sizeClass, c.colour);
        else
            MakePlayerIcons(drawn, surface, c.sizeClass, c.colour, c.inner);
        ExpectSame(*c.list, drawn);
        EXPECT_FALSE(c.list->IsPending());
    }
}

// Three ways to touch a list before anyone reads it: rebuilding it, clearing it and adding to it.
// In none of them may the postponed drawing overwrite or lose what the caller did.
TEST_F(IconListOnUseTest, ListsRebuiltOrClearedBeforeUseKeepTheNewContents)
{
    // Team colours applied before the start-up lists were read replace them.
    Team1ImageListMake(QColor(10, 200, 30), QColor(0, 0, 0));
    ImageList drawn;
    QImage surface;
    MakePlayerIcons(drawn, surface, 2, QColor(10, 200, 30), QColor(0, 0, 0));
    EXPECT_FALSE(gIconStore.ImageTeam1[2].IsPending());
    ExpectSame(gIconStore.ImageTeam1[2], drawn);

    ImageList& cleared = gIconStore.ImageOrangeT2[1];
    cleared.Clear();
    // Reading the count must not bring the postponed images back after Clear.
    EXPECT_EQ(cleared.Count(), 0);

    // An image appended to a list still pending follows its drawn images.
    ImageList& appended = gIconStore.ImageWhiteT1[0];
    appended.Add(QImage(17, 17, QImage::Format_RGB32));
    // The 26 postponed images are drawn first and the added one becomes number 27; drawing later
    // would put it in front or drop it.
    EXPECT_EQ(appended.Count(), 27);
}

}  // namespace
