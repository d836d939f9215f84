// The viewer's position read-out follows the pointer over a player, as it
// does over the rest of the pitch picture (the viewer of the menu's direct
// entry, moved over with the mouse).
#include "board/PhotoMatch.h"
#include "render/ui/PictureBox.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

TEST(ViewerReadOut, FollowsThePointerOverAPlayer)
{
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    QWidget* pitch = v->Picture1;
    // A player on show with nothing over its centre.
    QWidget* player = nullptr;
    for (int i = 1; i <= 17 && !player; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(v->imgPly1.At(i)), static_cast<QWidget*>(v->lblPly1.At(i)),
                           static_cast<QWidget*>(v->picPly1.At(i))}) {
            if (w && w->isVisible() && pitch->childAt(w->geometry().center()) == w) {
                player = w;
                break;
            }
        }
    }
    ASSERT_TRUE(player) << "no player on show";
    // First over a bare place of the pitch, then over the player.
    QPoint bare(5, pitch->height() - 5);
    ASSERT_EQ(pitch->childAt(bare), nullptr);
    QTest::mouseMove(pitch, bare);
    const QString before = v->lblYoko->text() + v->lblTate->text();
    ASSERT_FALSE(before.isEmpty());
    const QPoint inside(player->width() / 2, player->height() / 2);
    QTest::mouseMove(player, inside);
    const QPoint at = player->pos() + inside;
    const CursorTexts expected = CursorReadout(float(at.x()), float(at.y()));
    EXPECT_EQ(v->lblYoko->text(), expected.yoko);
    EXPECT_EQ(v->lblTate->text(), expected.tate);
    EXPECT_NE(v->lblYoko->text() + v->lblTate->text(), before);
}
