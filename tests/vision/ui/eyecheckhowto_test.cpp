// Each eye check opened from the vision menu, as the user opens it: the
// check's own window says what to look for (and, in the moving ring, that a
// click stops the ring), readable in full and clear of the other controls,
// because the menu and its help are hidden while a check is open.
#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/frmOpticalVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class EyeCheckHowTo : public ::testing::Test {
protected:
    void TearDown() override { road.Reset(); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(EyeCheckHowTo, EachCheckSaysOnItsWindowWhatToDo)
{
    struct Case {
        int button;
        const char* says[2];
    };
    const Case cases[] = {
        {0, {"一番小さい輪", "視力の目安"}},
        {1, {"画面をクリック", "輪が止まり"}},
        {2, {"真ん中を見つめ", "曲がる"}},
        {3, {"四角の区切り", "見分けられるか"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        ASSERT_TRUE(menu);
        menu->btnOptical[size_t(c.button)]->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmOpticalVisionTest>(QStringLiteral("frmOpticalVisionTest"));
        ASSERT_TRUE(w && w->isVisible());
        ASSERT_FALSE(menu->isVisible());

        QLabel* howTo = w->lblHowTo;
        ASSERT_TRUE(howTo);
        EXPECT_TRUE(howTo->isVisibleTo(w));
        for (const char* part : c.says)
            EXPECT_TRUE(howTo->text().contains(QString::fromUtf8(part))) << howTo->text().toStdString();
        // The whole text is shown: its wrapped height fits the label.
        EXPECT_LE(howTo->heightForWidth(howTo->width()), howTo->height()) << howTo->text().toStdString();
        // Nothing visible of the window covers it, and it covers nothing.
        const QRect mine(howTo->mapTo(w, QPoint(0, 0)), howTo->size());
        EXPECT_TRUE(w->rect().contains(mine));
        for (QWidget* other : w->findChildren<QWidget*>()) {
            if (other == howTo || !other->isVisibleTo(w) || other->isAncestorOf(howTo) || howTo->isAncestorOf(other))
                continue;
            const QRect theirs(other->mapTo(w, QPoint(0, 0)), other->size());
            EXPECT_FALSE(theirs.intersects(mine)) << other->objectName().toStdString();
        }
        EXPECT_EQ(test::LayoutProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    }
}
