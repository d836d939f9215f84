// Naming a scene in the player setup: section titles and subtitles that a
// new scene took over from its provisional name follow the given name.
#include "board/PlayerSetup.h"

#include "platform/Text.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class SceneNaming : public ::testing::Test {
protected:
    void SetUp() override { ResetSceneState(); }
    void TearDown() override { ResetSceneState(); }
};

}  // namespace

TEST_F(SceneNaming, SectionTitlesOfTheProvisionalNameFollowTheGivenName)
{
    const QString provisional = QStringLiteral("戦術-システム 2026-12-13 05:00:00");
    gSceneHeader.dt023 = PadTo(provisional, 60);
    gSceneHeader.dt024 = PadTo(QStringLiteral("分析-システム"), 60);
    // Point 0 and a later section start took the provisional texts over; a
    // section the user titled himself keeps its title.
    for (int p : {0, 40}) {
        gTimePoints[p].dt007 = PadTo(provisional.left(40), 40);
        gTimePoints[p].dt008 = PadTo(QStringLiteral("分析-システム"), 40);
    }
    gTimePoints[70].dt007 = PadTo(QStringLiteral("速攻の場面"), 40);
    gTimePoints[70].dt008 = PadTo(QStringLiteral("右サイド"), 40);

    WriteSceneNaming(QStringLiteral("私の４－４－２"), QStringLiteral("守備の形"));

    for (int p : {0, 40}) {
        EXPECT_EQ(Trim(gTimePoints[p].dt007), QStringLiteral("私の４－４－２")) << p;
        EXPECT_EQ(Trim(gTimePoints[p].dt008), QStringLiteral("守備の形")) << p;
        EXPECT_EQ(gTimePoints[p].dt007.size(), 40) << p;
    }
    EXPECT_EQ(Trim(gTimePoints[70].dt007), QStringLiteral("速攻の場面"));
    EXPECT_EQ(Trim(gTimePoints[70].dt008), QStringLiteral("右サイド"));
    // Points without a title stay without one.
    EXPECT_TRUE(Trim(gTimePoints[10].dt007).isEmpty());
}

TEST_F(SceneNaming, ALongNameIsCutToTheTitleWidth)
{
    gSceneHeader.dt023 = PadTo(QStringLiteral("仮の名前"), 60);
    gTimePoints[0].dt007 = PadTo(QStringLiteral("仮の名前"), 40);
    WriteSceneNaming(QString(50, u'名'), QStringLiteral("主題"));
    EXPECT_EQ(gTimePoints[0].dt007, QString(40, u'名'));
    EXPECT_EQ(Trim(gSceneHeader.dt023), QString(50, u'名'));
}
