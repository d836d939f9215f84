// What a user sees of two shared panels on the three scene boards (tactics
// viewer, scene editor, strategy board), each opened the way a user does:
// the picture management panel, whose zoom slider stands between the
// captions "サイズ 小" and "大" and which covers the whole window, so that no
// end of a bar under it shows beside it; and the free spaces, drawn as
// ellipses hatched with a diagonal cross, whose check boxes and options carry
// their space's colour. The expected colours are written out here.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/ui/BoardControls.h"
#include "board/ui/BoardForm.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/StoreState.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/LayoutCheck.h"
#include "support/TestBoard.h"
#include "support/WindowFixture.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace kv;

namespace {

enum class Board { Viewer, Editor, Strategy };

const char* NameOf(Board b)
{
    switch (b) {
    case Board::Viewer: return "viewer";
    case Board::Editor: return "editor";
    case Board::Strategy: return "strategy board";
    }
    return "";
}

std::string Lines(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

QPushButton* ButtonOf(QWidget* form, const char* name)
{
    return form->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The label of the picture panel's bar with exactly this caption.
QLabel* Caption(QWidget* bar, const QString& text)
{
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

// The colours of free spaces 1 to 5 at rest.
const QColor kSpaceColours[5] = {{128, 255, 128}, {128, 255, 255}, {255, 255, 128}, {255, 192, 128}, {255, 128, 255}};

class BoardPanelLooks : public test::WindowFixture {
protected:
    void TearDown() override
    {
        viewer.reset();
        editor.reset();
        if (forms::IsLoaded(QStringLiteral("frmSimpleTboard")))
            forms::Unload(QStringLiteral("frmSimpleTboard"));
        if (forms::IsLoaded(QStringLiteral("frmTboardCtrl")))
            forms::Unload(QStringLiteral("frmTboardCtrl"));
        WindowFixture::TearDown();
    }

    // The board opened with the small test scene (viewer at level 3 and
    // editor from the data selection; the strategy board from its list).
    QWidget* Open(Board which)
    {
        if (which == Board::Strategy) {
            auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
            menu->Form_Load();
            menu->show();
            settle();
            menu->btnTboard[2]->click();
            settle();
            auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
            if (!list)
                return nullptr;
            list->ClickRow(1);
            list->Picture1_Click();
            settle();
            return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
        }
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = 11;
        test::MakeBoardTestScene();
        gSceneOpenMode = 2;
        QWidget* form = nullptr;
        if (which == Board::Viewer) {
            gOperationLevel = 3;
            gPitchViewerCaller = QStringLiteral(" ");
            viewer = std::make_unique<frmAnimationPitch>();
            form = viewer.get();
        } else {
            gOperationLevel = 1;
            gEditorCaller = QStringLiteral("frmTacticsSubMenu");
            editor = std::make_unique<frmAnimationMake>();
            form = editor.get();
        }
        form->show();
        settle();
        return form;
    }

    // The photo bar, a photo loaded, the matching stopped, then "デジタイズ管理".
    void OpenPicturePanel(QWidget* form)
    {
        ButtonOf(form, "btnGazo_0")->click();
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 40));
        const QString path = roots.dataRoot() + QStringLiteral("/match.png");
        ASSERT_TRUE(photo.save(path));
        dialogs.fileAnswers.push_back(path);
        ButtonOf(form, "btnGazo_2")->click();
        ButtonOf(form, "btnGazo_5")->click();
        QPushButton* manage = ButtonOf(form, "btnImage_0");
        ASSERT_TRUE(manage->isVisible() && manage->isEnabled());
        manage->click();
        settle();
    }

    std::unique_ptr<frmAnimationPitch> viewer;
    std::unique_ptr<frmAnimationMake> editor;
};

}  // namespace

TEST_F(BoardPanelLooks, PicturePanelShowsTheSizeCaptionsBesideItsSliderAndCoversTheWindow)
{
    for (Board which : {Board::Viewer, Board::Editor, Board::Strategy}) {
        SCOPED_TRACE(NameOf(which));
        QWidget* form = Open(which);
        ASSERT_TRUE(form);
        auto* b = dynamic_cast<BoardForm*>(form);
        ASSERT_TRUE(b);
        OpenPicturePanel(form);
        ASSERT_TRUE(b->Frame7->isVisible());
        EXPECT_EQ(Lines(test::PanelLayoutProblems(b->Frame7)), "");

        // "サイズ 小" just left of the slider, "大" just right of it, on its row.
        QScrollBar* slider = b->hsPicSize;
        ASSERT_TRUE(slider && slider->isVisible());
        QLabel* smaller = Caption(b->fraImage, QStringLiteral("サイズ 小"));
        QLabel* larger = Caption(b->fraImage, QStringLiteral("大"));
        ASSERT_TRUE(smaller && larger);
        EXPECT_TRUE(smaller->isVisible());
        EXPECT_TRUE(larger->isVisible());
        const QRect s = slider->geometry(), l = smaller->geometry(), r = larger->geometry();
        EXPECT_GE(smaller->width(), smaller->sizeHint().width()) << "the caption is cut";
        EXPECT_GE(larger->width(), larger->sizeHint().width()) << "the caption is cut";
        EXPECT_LE(l.right(), s.left());
        EXPECT_LE(s.left() - l.right(), 12);
        EXPECT_GE(r.left(), s.right());
        EXPECT_LE(r.left() - s.right(), 12);
        for (const QRect& c : {l, r}) {
            EXPECT_LE(c.top(), s.center().y());
            EXPECT_GE(c.bottom(), s.center().y());
        }

        // Nothing of the window under the panel shows beside or below it: every
        // other shown control of the window lies inside the panel.
        const QRect panel = b->Frame7->geometry();
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == b->Frame7 || !w->isVisible() || w->isWindow())
                continue;
            EXPECT_TRUE(panel.contains(w->geometry()))
                << w->objectName().toStdString() << " shows beside the panel";
        }
        // The panel's bar spans it: no edge of the bar stands inside the panel.
        EXPECT_EQ(b->fraImage->geometry(), QRect(0, 0, panel.width(), b->fraImage->height()));

        ButtonOf(form, "btnImage_1")->click();
        EXPECT_FALSE(b->Frame7->isVisible());
        if (which == Board::Strategy) {
            forms::Unload(QStringLiteral("frmSimpleTboard"));
            forms::Unload(QStringLiteral("frmTboardCtrl"));
            settle();
        }
    }
}

TEST_F(BoardPanelLooks, FreeSpacesAreHatchedDiagonallyAndTheirSwitchesCarryTheirColours)
{
    for (Board which : {Board::Viewer, Board::Editor, Board::Strategy}) {
        SCOPED_TRACE(NameOf(which));
        QWidget* form = Open(which);
        ASSERT_TRUE(form);
        auto* b = dynamic_cast<BoardForm*>(form);
        ASSERT_TRUE(b);
        QPushButton* open = ButtonOf(form, "btnFraSpace_0");
        ASSERT_TRUE(open && open->isVisible());
        open->click();
        settle();
        ASSERT_TRUE(b->fraSpace->isVisible());

        // The back of each check box and option, right of its caption.
        const QImage bar = b->fraSpace->grab().toImage();
        for (int i = 0; i < 5; ++i) {
            for (QWidget* w : {static_cast<QWidget*>(b->chkSpace[i]), static_cast<QWidget*>(b->optSpace[i])}) {
                const QRect g = w->geometry();
                const QColor seen = bar.pixelColor(g.right() - 2, g.center().y());
                EXPECT_EQ(seen.name().toStdString(), kSpaceColours[i].name().toStdString())
                    << w->objectName().toStdString();
            }
        }

        for (int i = 0; i < 5; ++i) {
            // A space 24 m by 16 m at the centre, chosen for setting.
            gCurSpaces[i].Space_X1 = 0.0f;
            gCurSpaces[i].Space_Y1 = 0.0f;
            gCurSpaces[i].Space_X2 = 24.0f;
            gCurSpaces[i].Space_Y2 = 16.0f;
            b->optSpace[i]->click();
            settle();
            ShapeControl* shape = b->shpSpace[i];
            ASSERT_TRUE(shape->isVisible()) << "FS" << i + 1;
            ASSERT_GT(shape->width(), 60);
            ASSERT_GT(shape->height(), 40);
            // The middle of the ellipse, clear of its outline.
            const QImage img = shape->grab().toImage();
            const QRect middle(img.width() / 4, img.height() / 4, img.width() / 2, img.height() / 2);
            const QRgb hatch = kSpaceColours[i].rgb();
            auto isHatch = [&](int x, int y) { return img.valid(x, y) && (img.pixel(x, y) | 0xff000000u) == hatch; };
            int pixels = 0, onDiagonal = 0, longestRow = 0, longestColumn = 0;
            for (int y = middle.top(); y <= middle.bottom(); ++y) {
                int run = 0;
                for (int x = middle.left(); x <= middle.right(); ++x) {
                    run = isHatch(x, y) ? run + 1 : 0;
                    longestRow = std::max(longestRow, run);
                    if (!isHatch(x, y))
                        continue;
                    ++pixels;
                    if (isHatch(x + 1, y + 1) || isHatch(x + 1, y - 1) || isHatch(x - 1, y + 1) || isHatch(x - 1, y - 1))
                        ++onDiagonal;
                }
            }
            for (int x = middle.left(); x <= middle.right(); ++x) {
                int run = 0;
                for (int y = middle.top(); y <= middle.bottom(); ++y) {
                    run = isHatch(x, y) ? run + 1 : 0;
                    longestColumn = std::max(longestColumn, run);
                }
            }
            // Hatched, in lines that run slantwise: no level or upright line.
            EXPECT_GT(pixels, middle.width() * middle.height() / 16) << "FS" << i + 1;
            EXPECT_EQ(onDiagonal, pixels) << "FS" << i + 1;
            EXPECT_LE(longestRow, 3) << "FS" << i + 1;
            EXPECT_LE(longestColumn, 3) << "FS" << i + 1;
        }
        ButtonOf(form, "btnFraSpace_1")->click();
        if (which == Board::Strategy) {
            forms::Unload(QStringLiteral("frmSimpleTboard"));
            forms::Unload(QStringLiteral("frmTboardCtrl"));
            settle();
        }
    }
}
