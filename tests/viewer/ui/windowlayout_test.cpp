// The built windows as a user sees them: every shown control lies inside its
// window and its panels and is reached by a click, on every road into the
// windows, at every operation level, game category, pitch-size step and
// orientation of the tactics viewer; the pitch picture scrolls inside its
// own area and never lies over the bars above it.
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/ui/PitchViewport.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/Settings.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/frmMainMenu.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "support/WindowFixture.h"
#include "viewer/DataSelect.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"
#include "editor/ui/frmAnimationMake.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "vision/ui/frmVisionKanji.h"


#include "vision/ui/frmPlayViewGame1.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace kv;

namespace {

// Joins the findings of a layout check into one text, one finding to a line. An empty list gives
// "", so a comparison with "" passes only when nothing was found, and a failure prints all the
// findings at once instead of a bare count.
std::string Lines(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

// Lightness at the middle of an option button's indicator as drawn.
int IndicatorLightness(QRadioButton* option)
{
    // initFrom takes over the button's rectangle, palette and general state, which is enough for
    // the style to tell where it puts the indicator. The option is not used for drawing, so the
    // missing checked state does not matter here; the picture comes from grab.
    QStyleOptionButton opt;
    opt.initFrom(option);
    const QRect r = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option);
    // grab renders the widget itself, so a window lying over it does not change the result. The
    // rectangle from the style is in widget coordinates and pixelColor counts image pixels; the
    // two agree only while the device pixel ratio is 1.
    const QImage image = option->grab().toImage();
    // QRect::center rounds down for an even size: an indicator of 12 x 12 at (0,0) has its centre
    // at (5,5), and the added point moves the sample to (6,6). The lightness runs from 0 (black)
    // to 255 (white).
    return image.pixelColor(r.center() + QPoint(1, 1)).lightness();
}

// On the dark windows the chosen option shows a light mark in a dark ring,
// the others an empty dark ring.
void ExpectChosenOptionFilled(const std::vector<QRadioButton*>& options)
{
    // The two limits leave a gap: a lightness from 110 to 150 fails for a chosen and for an
    // unchosen option alike, so a half-drawn mark cannot pass as either. EXPECT is used so that
    // one wrong option does not hide the others.
    for (QRadioButton* o : options) {
        if (o->isChecked())
            EXPECT_GT(IndicatorLightness(o), 150) << o->objectName().toStdString();
        else
            EXPECT_LT(IndicatorLightness(o), 110) << o->objectName().toStdString();
    }
}

// Fixture of the window tests. The viewer and the scene editor are built directly and owned here;
// the other windows are opened and closed by name through forms. Windows take their settings from
// globals, not from arguments, so the Open methods set the category, level, caller and scene first
// and construct the window last.
class WindowLayout : public test::WindowFixture {
protected:
    // googletest destroys the fixture only after TearDown, so windows left in the members would
    // outlive whatever the base class takes down. They are therefore destroyed first and the base
    // class runs last.
    void TearDown() override
    {
        viewer.reset();
        editor.reset();
        WindowFixture::TearDown();
    }

    // The scene editor opened as the main menu's direct entry (level 0, the
    // category's own scene) or from the data selection (level 1, the small
    // test scene).
    frmAnimationMake* OpenEditor(short category, bool direct)
    {
        // The old editor has to go before the board state is reset. Without this line the
        // assignment below would construct the new window while the old one still lived, and the
        // old one's destructor would run against the state prepared for its successor.
        editor.reset();
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = category;
        gSceneOpenMode = 2;
        if (direct) {
            gEditorCaller = QStringLiteral("frmMainMenu");
            gOperationLevel = 0;
            gPitchView.gPitchOrientation = 1;
        } else {
            gEditorCaller = QStringLiteral("frmTacticsSubMenu");
            gOperationLevel = 1;
            test::MakeBoardTestScene();
            // Set a second time because the scene is built in between; the mode then holds
            // whatever the scene builder leaves in it.
            gSceneOpenMode = 2;
        }
        // The constructor takes no arguments, so every global above must hold its final value by
        // now. After show the pending events are processed once, so that callers get a window
        // whose posted layout and show events have been handled. The returned pointer is borrowed
        // and ends with the next OpenEditor, a reset of the member or TearDown.
        editor = std::make_unique<frmAnimationMake>();
        editor->show();
        QCoreApplication::processEvents();
        return editor.get();
    }
    // Owns the open editor, null when there is none. A test that goes on to another kind of window
    // resets it itself, because the board windows work on the same globals.
    std::unique_ptr<frmAnimationMake> editor;

    // A viewer opened on one road: the main menu's direct entry (level 0) or
    // the data selection at a level, with the small test scene.
    frmAnimationPitch* OpenViewer(short category, short level, bool direct)
    {
        // Same order as in OpenEditor: destroy the old viewer, reset the state, set the globals,
        // then construct. Tests call this in loops, so each pass starts from a fresh window and
        // not from the slider, panels or orientation of the pass before.
        viewer.reset();
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = category;
        // Unlike OpenEditor, the level comes from the caller for both roads; the tests pair 0 with
        // the direct entry and 1 to 3 with the data selection.
        gOperationLevel = level;
        gSceneOpenMode = 2;
        if (direct) {
            gPitchViewerCaller = QStringLiteral("frmMainMenu");
            gPitchView.gPitchOrientation = 1;
        } else {
            gPitchViewerCaller = QStringLiteral(" ");
            test::MakeBoardTestScene();
            gSceneOpenMode = 2;
        }
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        QCoreApplication::processEvents();
        return viewer.get();
    }

    // Owns the open viewer. Lambdas in the tests capture the raw pointer, so they must not be used
    // after this member is reset or OpenViewer is called again.
    std::unique_ptr<frmAnimationPitch> viewer;
};

// The right penalty area of the board's pitch as drawn now (horizontal), in
// the board's pixels: its depth from the goal line and its width across in
// metres by game category (the beach pitch's reaches across the whole width).
QRect RightPenaltyArea(BoardForm* b, short category)
{
    // The eleven-a-side measures are the default. The width follows from the goal: 7.32 m between
    // the posts plus 16.5 m on each side gives 40.32 m.
    float depth = 16.5f;
    float width = 40.32f;
    switch (category) {
    case 8: depth = 12.0f; width = 29.0f; break;
    case 5: depth = 6.0f; width = 15.0f; break;
    // A width of 0 is a marker and not a measure: the rectangle below then takes the top and the
    // full span of the pitch instead of a strip around its centre line.
    case 3: depth = 9.0f; width = 0.0f; break;
    default: break;
    }
    const PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    // Metres become pixels by the scale, measured back from the right goal line. With a scale of 6
    // the eleven-a-side area is 99 pixels deep and 241.92 wide, starting 99 to the left of
    // gPitchRight and 120.96 above gPitchCentreY. The values are those of the moment, so call this
    // after the pitch has its final step and orientation.
    const QRectF area(v.gPitchRight - depth * s, width > 0 ? v.gPitchCentreY - width * s / 2 : v.gPitchTop, depth * s,
                      width > 0 ? width * s : v.gPitchSpanY);
    // The result is in the form's coordinates, because callers intersect it with the geometry of
    // panels lying on the form. mapTo also takes in any scrolling of the picture, but needs the
    // form to be an ancestor of Picture1.
    return {b->Picture1->mapTo(b->Form(), area.topLeft().toPoint()), area.size().toSize()};
}

// Writes a rectangle for a failure message as corner and size: a corner of 10,20 with a size of
// 300 by 40 reads "10,20 300x40".
std::string RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

}  // namespace

// Walks from the main menu through the theme menu to the data selection by clicking the buttons a
// user would click, and checks each window on arrival, with its help open, and with a row chosen
// in both grid views.
TEST_F(WindowLayout, MenusAndDataSelectionShowEveryControlWhole)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    EXPECT_EQ(Lines(test::LayoutProblems(menu)), "") << "main menu";
    ExpectChosenOptionFilled({menu->optCateg.begin(), menu->optCateg.end()});
    // A help panel floats over its window; its own controls are whole.
    menu->btnHelp[0]->click();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(menu->fraHelp)), "") << "main menu help";
    // The second click on the same button puts the help away again, so that it does not lie over
    // the controls used next.
    menu->btnHelp[0]->click();

    // The theme menu and the data selection of each level that reaches them.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        // Level 1 is entered through the btnTmake buttons. Levels 2 and 3 use btnTactics with the
        // index one below the level, so level 3 clicks btnTactics[2].
        if (level == 1)
            menu->btnTmake[1]->click();
        else
            menu->btnTactics[level - 1]->click();
        settle();
        auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
        // The checks on pointers are ASSERTs throughout, because the lines after them dereference
        // the window; a missing one ends the test here instead of crashing it.
        ASSERT_TRUE(themes);
        EXPECT_EQ(Lines(test::LayoutProblems(themes)), "") << "theme menu";
        themes->btnHelp[0]->click();
        EXPECT_EQ(Lines(test::PanelLayoutProblems(themes->fraHelp)), "") << "theme menu help";
        themes->btnHelp[0]->click();

        themes->btnScene[1]->click();
        settle();
        auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        ASSERT_TRUE(list);
        EXPECT_EQ(Lines(test::LayoutProblems(list)), "") << "data selection";
        ASSERT_GT(list->Grid().Rows(), 1);
        // Making a cell current from code does not emit the grid's click signal, so the click
        // handler is called by hand on the next line. The cell must be set first for the handler
        // to find a chosen row.
        list->grdScene->setCurrentCell(0, 0);
        list->grdScene_Click();
        settle();
        for (int mode : {0, 1}) {
            list->optGrid[mode]->setChecked(true);
            settle();
            EXPECT_EQ(Lines(test::LayoutProblems(list)), "") << "data selection, a row chosen, view " << mode;
            ExpectChosenOptionFilled({list->optGrid[0], list->optGrid[1]});
        }
        list->btnHelp[0]->click();
        EXPECT_EQ(Lines(test::PanelLayoutProblems(list->fraHelp)), "") << "data selection help";
        list->btnHelp[0]->click();
        // Both windows are unloaded before the next level. Otherwise FindAs could return the
        // window of the level just checked, and the next pass would test that one again.
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        forms::Unload(QStringLiteral("frmTacticsMenu"));
        settle();
    }
}

// Opens the viewer 16 times, for four categories on four roads, and takes each through two
// orientations and six steps, which makes 192 states besides the views as opened. Each state is
// named in its message, since the loops go on after a failure.
TEST_F(WindowLayout, ViewerShowsEveryControlWholeOnEveryRoadLevelStepAndOrientation)
{
    // One way into the viewer. Level 0 goes with the direct entry only; the data selection serves
    // levels 1 to 3.
    struct Road {
        short level;
        bool direct;
    };
    const Road roads[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (short category : {3, 5, 8, 11}) {
        for (const Road& road : roads) {
            frmAnimationPitch* v = OpenViewer(category, road.level, road.direct);
            const std::string where = "category " + std::to_string(category) + ", level " + std::to_string(road.level) +
                                      (road.direct ? ", direct entry" : ", from the data selection");
            EXPECT_EQ(Lines(test::LayoutProblems(v)), "") << where << ", as opened";
            for (int o = 0; o < 2; ++o) {
                v->optPitch[o]->setChecked(true);
                // The window is kept from step to step, so each state is reached by a change from
                // the one before. The vertical round begins by going from step 6 back to step 1,
                // which covers shrinking as well as growing.
                for (int step = 1; step <= 6; ++step) {
                    v->hsPitchSize->setValue(step);
                    QCoreApplication::processEvents();
                    const std::string state = where + ", " + (o == 0 ? "horizontal" : "vertical") + " step " +
                                              std::to_string(step);
                    EXPECT_EQ(Lines(test::LayoutProblems(v)), "") << state;
                    // The picture fills its viewport: no band of the form shows beside it.
                    const QRect picture = v->Picture1->geometry();
                    // Both rectangles are in the viewport's coordinates, as the picture is its
                    // child. For a viewport of 800 x 500 a picture scrolled to (-100,-50) must
                    // measure at least 900 x 550, or a strip on the right or below would stay
                    // bare.
                    EXPECT_TRUE(picture.contains(v->picViewport->rect())) << state;
                }
            }
            // The direct entry's own switch.
            if (road.direct) {
                // The sequence ends where it began, so the way back to the first orientation is
                // checked too, and not only the way out.
                for (int o : {0, 1, 0}) {
                    v->opPitch[o]->setChecked(true);
                    EXPECT_EQ(Lines(test::LayoutProblems(v)), "") << where << ", switch " << o;
                }
            }
        }
    }
}

// Opens the tool panels of the viewer one at a time and checks the controls inside each. Only the
// panel is examined here, not what it covers.
TEST_F(WindowLayout, ToolPanelsOpenWholeOnTheViewer)
{
    for (short category : {8, 11}) {
        frmAnimationPitch* v = OpenViewer(category, 3, false);
        struct Tool {
            QPushButton* button;
            QFrame* panel;
        };
        const Tool tools[] = {{v->btnLine[0], v->fraDisp}, {v->btnFraSpace[0], v->fraSpace},
                              {v->btnFraLink[0], v->fraLink}, {v->btnFraArea[0], v->fraArea}};
        for (const Tool& t : tools) {
            // A tool that is not offered for the category is passed over. Both conditions count:
            // the button may be hidden, or shown but disabled, and a click on a disabled button
            // does nothing.
            if (t.button->isHidden() || !t.button->isEnabled())
                continue;
            t.button->click();
            ASSERT_TRUE(t.panel->isVisible()) << t.panel->objectName().toStdString();
            EXPECT_EQ(Lines(test::PanelLayoutProblems(t.panel)), "") << category << " " << t.panel->objectName().toStdString();
            // Hidden at once, so that the next panel is not checked with this one lying over it.
            t.panel->hide();
        }
    }
}

// Opens each panel of the viewer alone and checks three things: it starts below the bars, its own
// controls are whole, and the rest of the window is still reachable with it open.
TEST_F(WindowLayout, ViewerPanelsOpenWholeBelowTheBarsAndCoverNoControl)
{
    for (short category : {8, 11}) {
        frmAnimationPitch* v = OpenViewer(category, 3, false);
        // The starting layout must be free of problems, otherwise a finding reported later could
        // not be put down to the panel just opened.
        ASSERT_EQ(Lines(test::LayoutProblems(v)), "") << category << ", as opened";
        // The opening step is a function because the panels open in different ways: by a button,
        // by calling a handler, or, for the last three, by the test placing the panel at (300,300)
        // and showing it itself.
        struct Tool {
            std::function<void()> open;
            QFrame* panel;
        };
        const std::vector<Tool> tools = {
            {[v] { v->btnFraData[0]->click(); }, v->fraData},
            {[v] { v->btnfraCoach[0]->click(); }, v->fraCoach},
            {[v] { v->btnfraInfo[0]->click(); }, v->fraInfo},
            {[v] { v->btnFraDraw[0]->click(); }, v->fraDraw},
            {[v] { v->btnGazo[0]->click(); }, v->fraGazo},
            {[v] { v->lblAnime_Click(); }, v->fraAnime},
            {[v] { v->btnMove->click(); }, v->fraMove},
            {[v] { v->fraCurve->move(300, 300); v->fraCurve->show(); }, v->fraCurve},
            {[v] { v->FraPosData->move(300, 300); v->FraPosData->show(); }, v->FraPosData},
            {[v] { v->fraBall->move(300, 300); v->fraBall->show(); }, v->fraBall},
        };
        for (const Tool& t : tools) {
            const std::string name = std::to_string(category) + " " + t.panel->objectName().toStdString();
            // Only fraInfo and fraDraw may be missing for a category, so only they get an opener
            // to look at. For the other panels a hidden button is no excuse: they have to become
            // visible or the test stops.
            QPushButton* opener = nullptr;
            if (t.panel == v->fraInfo || t.panel == v->fraDraw)
                opener = t.panel == v->fraInfo ? v->btnfraInfo[0] : v->btnFraDraw[0];
            if (opener && opener->isHidden())
                continue;  // offered for eleven-a-side only
            t.open();
            QCoreApplication::processEvents();
            ASSERT_TRUE(t.panel->isVisible()) << name;
            EXPECT_GE(t.panel->y(), gPictureTop) << name;
            EXPECT_EQ(Lines(test::PanelLayoutProblems(t.panel)), "") << name;
            // Over the pitch only: every control of the bars stays reachable.
            EXPECT_EQ(Lines(test::LayoutProblems(v)), "") << name;
            if (t.panel == v->fraGazo) {
                // The photo bar has two more rules: it must not touch the position read-out, nor
                // the right penalty area as drawn while the bar is open.
                EXPECT_FALSE(v->fraCursor->geometry().intersects(v->fraGazo->geometry())) << name;
                const QRect area = RightPenaltyArea(v, category);
                EXPECT_FALSE(v->fraGazo->geometry().intersects(area))
                    << name << ": photo bar " << RectText(v->fraGazo->geometry()) << " over the penalty area "
                    << RectText(area);
                // The photo bar is closed by its own button and not by hide, so the window runs
                // its own closing steps before the next panel is opened.
                v->btnGazo[1]->click();
            }
            else
                t.panel->hide();
        }
        // The matching assistant and the digitise management take the bars
        // while they are open; their own controls are whole.
        v->btnGazo[0]->click();
        // The panel is shown without going through a photo, and raised so that no sibling lies
        // over its controls when they are looked up by position.
        v->fraGazoFile->show();
        v->fraGazoFile->raise();
        EXPECT_EQ(Lines(test::PanelLayoutProblems(v->fraGazoFile)), "") << category << " fraGazoFile";
        v->fraGazoFile->hide();
        v->btnImage_Click(0);
        ASSERT_TRUE(v->Frame7->isVisible());
        EXPECT_EQ(Lines(test::PanelLayoutProblems(v->Frame7)), "") << category << " Frame7";
        v->btnImage_Click(1);
        EXPECT_FALSE(v->Frame7->isVisible());
        v->btnGazo[1]->click();
    }
}

// Scrolls an enlarged picture, goes back to a step at which it fits, and checks that nothing of
// the scrolling remains. A leftover offset would show as a bare band beside the picture.
TEST_F(WindowLayout, GoingBackToASmallerStepLaysThePictureOutAfresh)
{
    frmAnimationPitch* v = OpenViewer(11, 2, false);
    v->optPitch[0]->setChecked(true);
    v->hsPitchSize->setValue(3);
    v->HScroll1->setValue(100);
    v->VScroll1->setValue(100);
    // Scrolling moves the picture to negative coordinates inside its viewport. Both must be below
    // zero here, or the return to (0,0) checked further down would prove nothing.
    ASSERT_LT(v->Picture1->x(), 0);
    ASSERT_LT(v->Picture1->y(), 0);
    // The picture moves inside its viewport: the bars above it stay free.
    EXPECT_EQ(v->Picture1->parentWidget(), v->picViewport);
    EXPECT_EQ(v->picViewport->geometry(), QRect(0, gPictureTop, kVisiblePitchWidth, kVisiblePitchHeight));
    // PictureOrigin gives the picture's corner on the form: its position in the viewport plus the
    // viewport's own offset. A picture at (-30,-40) has its origin at (-30, gPictureTop - 40).
    EXPECT_EQ(v->PictureOrigin(v->Picture1), v->Picture1->pos() + QPoint(0, gPictureTop));

    // Horizontal step 2 is the size at which the picture fills the visible area exactly, so there
    // is nothing to scroll and both bars must disappear.
    v->hsPitchSize->setValue(2);
    EXPECT_EQ(v->Picture1->pos(), QPoint(0, 0));
    EXPECT_EQ(v->Picture1->size(), QSize(kVisiblePitchWidth, kVisiblePitchHeight));
    EXPECT_FALSE(v->HScroll1->isVisible());
    EXPECT_FALSE(v->VScroll1->isVisible());
    // Vertical step 2 scrolls only up and down; left stays at the edge.
    v->optPitch[1]->setChecked(true);
    EXPECT_EQ(v->Picture1->x(), 0);
    EXPECT_TRUE(v->VScroll1->isVisible());
}

// The pointer over the pitch, as the mouse moves it there.
void MovePointer(QWidget* picture, QPoint at)
{
    // The event is built with matching local and global positions and without buttons, so it reads
    // as a plain move and not as a drag. sendEvent delivers it to the picture before returning; no
    // events need processing afterwards, and the real pointer stays where it is.
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
}

// The position read-out lies over the pitch only with a position in it:
// hidden while the pointer has not crossed the pitch, shown with the
// position once it has, on the viewer, the scene editor and the strategy
// board.
TEST_F(WindowLayout, ThePositionReadoutIsNeverAnEmptyBox)
{
    // Takes the base class BoardForm, so that one check serves all three windows. The first
    // condition accepts a hidden read-out as well as a shown one with text; only shown and empty
    // is wrong. After the move it must be visible with both texts filled.
    const auto expectReadout = [](BoardForm* b, const char* board) {
        SCOPED_TRACE(board);
        EXPECT_FALSE(b->fraCursor->isVisible() && b->lblTate->text().isEmpty() && b->lblYoko->text().isEmpty())
            << "an empty read-out lies over the pitch";
        // Over the middle of the pitch.
        MovePointer(b->Picture1, b->Picture1->rect().center());
        EXPECT_TRUE(b->fraCursor->isVisible());
        EXPECT_FALSE(b->lblTate->text().isEmpty());
        EXPECT_FALSE(b->lblYoko->text().isEmpty());
    };
    frmAnimationPitch* v = OpenViewer(11, 2, false);
    v->optPitch[0]->setChecked(true);
    expectReadout(v, "viewer");
    // The viewer is destroyed before the editor opens, as both work on the same global board state
    // and OpenEditor resets only its own member.
    viewer.reset();
    expectReadout(OpenEditor(11, false), "editor");
    editor.reset();

    // The strategy board from its direct entry on the main menu.
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    menu->btnTboard[3]->click();
    settle();
    auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(board);
    expectReadout(board, "strategy board");
    forms::Unload(QStringLiteral("frmSimpleTboard"));
    settle();
}

// During play another picture, picPitch, is shown over the pitch. The help and the read-out must
// stay in front of it, which is tested by looking up what lies at their centres, since isVisible
// stays true for a covered widget.
TEST_F(WindowLayout, PanelsOverThePitchStayInFrontDuringPlay)
{
    frmAnimationPitch* v = OpenViewer(11, 2, false);
    v->optPitch[0]->setChecked(true);
    v->hsPitchSize->setValue(1);
    ASSERT_TRUE(v->fraHelp->isVisible());
    // The read-out shows once the pointer has crossed the pitch.
    MovePointer(v->Picture1, QPoint(200, 150));
    v->btnPlay[0]->click();
    ASSERT_TRUE(v->IsPlaying());
    EXPECT_TRUE(v->picPitch->isVisible());
    EXPECT_TRUE(v->fraHelp->isVisible());
    EXPECT_TRUE(v->fraCursor->isVisible());
    for (QWidget* panel : {static_cast<QWidget*>(v->fraHelp), static_cast<QWidget*>(v->fraCursor)}) {
        const QPoint centre = panel->geometry().center();
        // childAt returns the innermost widget on top at that point. This may be a label or button
        // inside the panel, so a descendant of the panel counts as a hit just as the panel itself
        // does.
        QWidget* hit = v->childAt(centre);
        EXPECT_TRUE(hit == panel || panel->isAncestorOf(hit)) << panel->objectName().toStdString();
    }
    EXPECT_EQ(Lines(test::LayoutProblems(v)), "");
    // The play is stopped before the test ends, so it is not still running when the viewer is
    // destroyed.
    v->StopPlay();
}

// Compares the still picture before, during and after a play by counting pure blue pixels. The
// count stands for the triangles, which works as long as nothing else on this pitch is drawn in
// exactly that blue.
TEST_F(WindowLayout, TrianglesOfTheStartPointAreNotLeftUnderThePlay)
{
    frmAnimationPitch* v = OpenViewer(11, 3, false);
    v->btnLine[0]->click();
    v->chkTriangle[0]->setChecked(true);
    // Makes sure that the check box has reached the overlay flag, so that a failure further down
    // concerns the drawing and not the switch.
    ASSERT_EQ(gOverlayFlags.gTriangleOn1, 1);
    auto bluePixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
        return n;
    };
    // Triangles must be there to begin with; otherwise the zero expected during play would hold
    // for a pitch that never had any.
    ASSERT_GT(bluePixels(v->Picture1->Canvas().Image()), 0);
    v->btnPlay[1]->click();
    ASSERT_TRUE(v->IsPlaying());
    // The play draws each instant's triangles over a pitch without them.
    EXPECT_EQ(bluePixels(v->Picture1->Canvas().Image()), 0);
    v->StopPlay();
    // Afterwards the still pitch shows the triangles of the point reached.
    EXPECT_GT(bluePixels(v->Picture1->Canvas().Image()), 0);
}

TEST_F(WindowLayout, TeamColouredSwitchesShowTheTeamColourBehindTheirCaption)
{
    frmAnimationPitch* v = OpenViewer(11, 3, false);
    QCoreApplication::processEvents();
    // The team colours are packed numbers with red in the lowest byte, then green, then blue. The
    // value 0xFF8000, for example, gives red 0, green 128 and blue 255.
    const QColor team1(gTeamColor1 & 0xFF, (gTeamColor1 >> 8) & 0xFF, (gTeamColor1 >> 16) & 0xFF);
    const QColor team2(gTeamColor2 & 0xFF, (gTeamColor2 >> 8) & 0xFF, (gTeamColor2 >> 16) & 0xFF);
    // The first entry spells out the pair type, which the loop needs to deduce the type of the
    // list; the entries after it can then be bare braces.
    for (auto [box, colour] : {std::pair<QWidget*, QColor>{v->chkTeam1, team1}, {v->chkTeam2, team2},
                               {v->chkTriangle[0], team1}, {v->optArDsp[1], team2}}) {
        // The widget is rendered on its own, so the colour read is the one the box paints,
        // whatever lies over it in the window. The sample is taken two pixels from the right edge
        // at half height.
        const QImage image = box->grab().toImage();
        // The right end of the box, past its caption, shows the back colour.
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() / 2), colour) << box->objectName().toStdString();
    }
}

TEST_F(WindowLayout, EyeCheckWindowShowsEveryControlWholeForEachCheck)
{
    for (short type : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "eye check " << type);
        // The window gets no argument for the kind of check, so the global has to be set before
        // Show.
        gExerciseType = type;
        QWidget* w = forms::Show(QStringLiteral("frmOpticalVisionTest"));
        settle();
        ASSERT_TRUE(w);
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "");
        // The moving ring while it runs.
        if (auto* start = w->findChild<QPushButton*>(QStringLiteral("btnStart")); start && start->isVisible()) {
            // Start is looked up by name and used only if present and visible. A check without it
            // is examined at rest only.
            start->click();
            settle();
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "during a run";
        }
        w->close();
        settle();
    }
}

TEST_F(WindowLayout, KanjiTrainingsShowEveryControlWholeInEveryModeTableAndSize)
{
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. The
    // helper emits it by hand, so that handlers waiting for a user's choice run too, even if the
    // entry was current already.
    const auto pick = [](QComboBox* list, int entry) {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    };
    for (short mode : {0, 1, 2, 10}) {
        SCOPED_TRACE(testing::Message() << "speed reading, mode " << mode);
        gExerciseType = mode;
        auto* w = qobject_cast<frmSokudokuKanji*>(forms::Show(QStringLiteral("frmSokudokuKanji")));
        ASSERT_TRUE(w);
        settle();
        // The number of tables is read from the list and not fixed, so a table added to the window
        // is covered without a change here.
        for (int table = 0; table < w->cmbTraining->count(); ++table) {
            pick(w->cmbTraining, table);
            w->btnMoji[0]->click();
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "table " << table;
        }
        // The sizes and the shift are gone through for mode 10 only. Four sizes with four clicks
        // each give 16 more states, checked with the table that the loop above chose last.
        if (mode == 10) {
            w->chkShisen->setChecked(true);
            for (int size = 0; size < 4; ++size) {
                pick(w->cmbSize, size);
                for (int step = 0; step < 4; ++step) {
                    w->btnMoji[0]->click();
                    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "size " << size << ", shift " << step;
                }
            }
        }
        w->close();
        settle();
    }

    gExerciseType = 3;
    auto* w = qobject_cast<frmVisionKanji*>(forms::Show(QStringLiteral("frmVisionKanji")));
    ASSERT_TRUE(w);
    settle();
    for (int mode = 0; mode < 4; ++mode) {
        for (int table = 0; table < w->cmbTraining->count(); ++table) {
            pick(w->cmbTraining, table);
            w->btnStart[mode]->click();
            // The timer's handler is called directly, which moves the exercise on by four steps
            // without waiting for real time to pass.
            for (int step = 0; step < 4; ++step)
                w->Timer1_Timer();
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "easy training, mode " << mode << ", table " << table;
        }
    }
    w->close();
    settle();
}


// Goes through the sports-vision windows by opening each by name instead of clicking through the
// menu, and switches the variants inside each window where it has them.
TEST_F(WindowLayout, SportsVisionWindowsShowEveryControlWhole)
{
    auto* menu = qobject_cast<frmVisionMenu*>(forms::Show(QStringLiteral("frmVisionMenu")));
    ASSERT_TRUE(menu);
    settle();
    EXPECT_EQ(Lines(test::LayoutProblems(menu)), "") << "sports-vision menu";
    menu->btnHelp[0]->click();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(menu->fraHelp)), "") << "sports-vision menu help";
    menu->btnHelp[0]->click();

    auto* reflexes = qobject_cast<frmReflexesTest1*>(forms::Show(QStringLiteral("frmReflexesTest1")));
    ASSERT_TRUE(reflexes);
    for (int test = 0; test < 6; ++test) {
        reflexes->optTest[test]->click();
        settle();
        EXPECT_EQ(Lines(test::LayoutProblems(reflexes)), "") << "reaction test " << test + 1;
    }
    // The loop above ends on the sixth test, so optTest[5] must show the filled mark and the five
    // before it an empty ring.
    ExpectChosenOptionFilled({reflexes->optTest.begin(), reflexes->optTest.end()});

    auto* gaze = qobject_cast<frmPlayViewGame1*>(forms::Show(QStringLiteral("frmPlayViewGame1")));
    ASSERT_TRUE(gaze);
    for (int variant : {0, 1}) {
        gaze->cmbTest->setCurrentIndex(variant);
        // The handler is called by hand, because setting the index from code does not count as a
        // user's choice.
        gaze->cmbTest_Click();
        settle();
        EXPECT_EQ(Lines(test::LayoutProblems(gaze)), "") << "gaze test, variant " << variant + 1;
    }

    for (short test : {0, 2, 3}) {
        // Unloaded before the type is changed, so that each pass builds a new window for its type
        // instead of getting back the one from the pass before.
        forms::Unload(QStringLiteral("frmSportsVisionTest"));
        gExerciseType = test;
        auto* vision = qobject_cast<frmSportsVisionTest*>(forms::Show(QStringLiteral("frmSportsVisionTest")));
        ASSERT_TRUE(vision);
        settle();
        EXPECT_EQ(Lines(test::LayoutProblems(vision)), "") << "vision test " << test;
    }
}

// Opens the list of strategy diagrams at each level and checks it as opened, scrolled, with a row
// chosen and with its help open. The captions of the grid get a check of their own.
TEST_F(WindowLayout, StrategyDiagramListShowsEveryControlWhole)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        menu->btnTboard[size_t(level - 1)]->click();
        settle();
        auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        ASSERT_TRUE(list);
        EXPECT_EQ(Lines(test::LayoutProblems(list)), "") << "strategy-diagram list";
        // The captions are read whole, also that of a column the grid's
        // edge cuts, before and after a scroll to the right.
        EXPECT_EQ(Lines(test::CutCaptions(list->grdScene)), "") << "strategy-diagram list captions";
        // A third of the way leaves columns cut at the edges of the grid, where the ends of the
        // range might not. With a maximum of 300 the bar goes to 100; with nothing to scroll it
        // stays at 0.
        list->grdScene->horizontalScrollBar()->setValue(list->grdScene->horizontalScrollBar()->maximum() / 3);
        settle();
        EXPECT_EQ(Lines(test::CutCaptions(list->grdScene)), "") << "strategy-diagram list captions, scrolled";
        // Scrolled back before the row is clicked, so that the remaining checks see the list as a
        // user first meets it.
        list->grdScene->horizontalScrollBar()->setValue(0);
        settle();
        ASSERT_GT(list->Grid().Rows(), 1);
        list->ClickRow(1);
        settle();
        EXPECT_FALSE(list->fraScene->isHidden());
        EXPECT_EQ(Lines(test::LayoutProblems(list)), "") << "strategy-diagram list, a row chosen";
        list->btnHelp[0]->click();
        EXPECT_EQ(Lines(test::PanelLayoutProblems(list->fraHelp)), "") << "strategy-diagram list help";
        list->btnHelp[0]->click();
        forms::Unload(QStringLiteral("frmTboardCtrl"));
        settle();
        // The next pass clicks a button of the menu, so the menu is brought back on show after the
        // list is gone.
        menu->show();
        settle();
    }
}

// Reaches the board by eight roads: entries 0 to 2 go through the diagram list, each with its two
// pictures, and entries 3 and 4 open it directly. On each road the panels are shown one after the
// other and checked.
TEST_F(WindowLayout, StrategyBoardShowsEveryControlWholeOnEveryEntry)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    for (int entry = 0; entry <= 4; ++entry) {
        for (int layout : {0, 1}) {
            if (entry >= 3 && layout == 1)
                continue;  // the direct entries have one road
            SCOPED_TRACE(testing::Message() << "entry " << entry << " layout " << layout);
            menu->btnTboard[size_t(entry)]->click();
            settle();
            if (entry <= 2) {
                auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
                ASSERT_TRUE(list);
                list->ClickRow(1);
                if (layout == 0)
                    list->Picture1_Click();
                else
                    list->Picture2_Click();
                settle();
            }
            auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
            ASSERT_TRUE(board);
            EXPECT_EQ(Lines(test::LayoutProblems(board)), "") << "strategy board";
            // The cast on the second entry gives the list one element type: fraInfo is of a class
            // derived from QFrame, and the loop could not deduce a type from mixed pointers.
            for (QFrame* panel : {board->fraAnime, static_cast<QFrame*>(board->fraInfo), board->fraDisp, board->fraArea,
                                  board->fraLink, board->fraDraw, board->fraSpace, board->fraGazo, board->FraPosData,
                                  board->fraImage}) {
                // fraImage is shown together with Frame7, since a widget does not become visible
                // while its parent is hidden. For the same reason hiding Frame7 afterwards is
                // enough to put both away.
                if (panel == board->fraImage) {
                    board->Frame7->show();
                    board->Frame7->raise();
                }
                panel->show();
                panel->raise();
                EXPECT_EQ(Lines(test::PanelLayoutProblems(panel)), "") << panel->objectName().toStdString();
                if (panel == board->fraImage)
                    board->Frame7->hide();
                else
                    panel->hide();
            }
            board->btnHelp[0]->click();
            EXPECT_EQ(Lines(test::PanelLayoutProblems(board->fraHelp)), "") << "strategy board help";
            forms::Unload(QStringLiteral("frmSimpleTboard"));
            forms::Unload(QStringLiteral("frmTboardCtrl"));
            settle();
            menu->show();
            settle();
        }
    }
}

// The editor's counterpart of the viewer test above. Each category gives 17 layout checks: 4 on
// the direct entry (as opened and three switches) and 13 from the data selection (as opened and
// two orientations of six steps).
TEST_F(WindowLayout, EditorShowsEveryControlWholeOnBothRoadsAtEveryStepAndOrientation)
{
    for (short category : {3, 5, 8, 11}) {
        for (bool direct : {true, false}) {
            frmAnimationMake* e = OpenEditor(category, direct);
            const std::string where =
                "category " + std::to_string(category) + (direct ? ", direct entry" : ", from the data selection");
            EXPECT_EQ(Lines(test::LayoutProblems(e)), "") << where << ", as opened";
            // The rows of the key points: 101 marks and buttons, each whole and reached.
            for (int p = 0; p <= 100; ++p) {
                // The geometry of the buttons and marks is relative to fraSlider, so it is
                // compared with the frame's own rect, which starts at (0,0), and not with its
                // geometry on the form.
                EXPECT_TRUE(e->fraSlider->rect().contains(e->btnKeyFr5[p]->geometry())) << where << " " << p;
                EXPECT_TRUE(e->fraSlider->rect().contains(e->lblKeyFr1[p]->geometry())) << where << " " << p;
            }
            if (direct) {
                for (int o : {0, 1, 0}) {
                    e->opPitch[o]->setChecked(true);
                    EXPECT_EQ(Lines(test::LayoutProblems(e)), "") << where << ", switch " << o;
                }
                // The direct entry is exercised through its own switch only; the orientation
                // options and steps below are gone through on the other road.
                continue;
            }
            for (int o = 0; o < 2; ++o) {
                e->optPitch[o]->setChecked(true);
                for (int step = 1; step <= 6; ++step) {
                    e->hsPitchSize->setValue(step);
                    QCoreApplication::processEvents();
                    const std::string state = where + ", " + (o == 0 ? "horizontal" : "vertical") + " step " +
                                              std::to_string(step);
                    EXPECT_EQ(Lines(test::LayoutProblems(e)), "") << state;
                    EXPECT_TRUE(e->Picture1->geometry().contains(e->picViewport->rect())) << state;
                }
            }
        }
    }
}

TEST_F(WindowLayout, EditorPanelsOpenWhole)
{
    frmAnimationMake* e = OpenEditor(11, false);
    e->btnfraAnime[0]->click();
    ASSERT_TRUE(e->fraAnime->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraAnime)), "");
    e->btnfraAnime[1]->click();
    EXPECT_FALSE(e->fraAnime->isVisible());
    e->btnHelp[0]->click();
    ASSERT_TRUE(e->fraHelp->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraHelp)), "");
    e->btnHelp[0]->click();
    e->btnMove->click();
    ASSERT_TRUE(e->fraMove->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraMove)), "");
    e->btnMove->click();
    // The ball's panel is opened by emitting the signal of a right-button press on the ball, at
    // the point (3,3) in it.
    emit e->imgBall->MouseDown(Qt::RightButton, Qt::NoModifier, 3, 3);
    ASSERT_TRUE(e->fraBall->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraBall)), "");
}

TEST_F(WindowLayout, DigitiserShowsEveryControlWholeForEveryPitchKindAndStep)
{
    // The digitiser's state lives outside its window, so it is reset before the window is loaded
    // and again after it is unloaded. Neither earlier tests nor later ones then see clicks or
    // photos from this one.
    ResetDigitiserState();
    auto* w = forms::LoadAs<frmDigitizer>(QStringLiteral("frmDigitizer"));
    ASSERT_TRUE(w);
    w->show();
    settle();
    // It fits a screen of 1024 x 768 with its frame (borders of up to 4
    // pixels, a title bar of up to 26), as the menu and the other tools do.
    EXPECT_LE(w->width(), 1024 - 8);
    EXPECT_LE(w->height(), 768 - 34);
    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "digitiser at rest";
    for (int kind = 0; kind < 4; ++kind) {
        w->btnPitch[kind]->click();
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "pitch kind " << kind;
    }
    // Back to the first kind, on which the correspondence clicks below are then made.
    w->btnPitch[0]->click();
    w->btnHelp[0]->click();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraHelp)), "") << "digitiser help";
    w->btnHelp[0]->click();

    // A photo loaded: the correspondence clicks and the check view.
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(90, 120, 160));
    const QString path = QDir(roots.dataRoot()).filePath(QStringLiteral("layout.bmp"));
    ASSERT_TRUE(photo.save(path, "BMP"));
    // The answer for the file dialog is queued before the click that asks for it, because the
    // click returns only after the dialog has been answered.
    dialogs.fileAnswers.push_back(path);
    w->btnGazoButton->click();
    settle();
    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "digitiser with a photo";
    w->Command1->click();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(w->Frame5)), "") << "check view";
    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "digitiser with the check view";
    w->Command1->click();

    // The placement panel after the eighth click, in every mode.
    const PitchView& v = gPitchView;
    // Four corners in the photo and the same four on the pitch, index by index: the photo's upper
    // left (200,100) belongs to 40 m left and 20 m up from the centre. A different order in one
    // table would match wrong corners.
    const float photoPts[4][2] = {{200, 100}, {800, 110}, {850, 500}, {150, 480}};
    const float metres[4][2] = {{-40, 20}, {40, 20}, {40, -20}, {-40, -20}};
    // Queued before the clicks, for a question that may come up while they are made.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    // Each round makes two clicks, first in the photo and then at the matching place on the pitch.
    // Metres run upwards and pixels downwards, hence the minus: with the origin at (500,300) and a
    // scale of 8, (-40,20) lands on (180,140).
    for (int k = 0; k < 4; ++k) {
        w->Picture1_MouseDown(photoPts[k][0], photoPts[k][1]);
        w->Picture1_MouseDown(v.gOriginX + v.gPitchScale * metres[k][0], v.gOriginY - v.gPitchScale * metres[k][1]);
    }
    ASSERT_TRUE(w->fraData->isVisible());
    for (int mode : {0, 1, 3}) {
        w->optPitchGazo[mode]->click();
        settle();
        EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraData)), "") << "placement panel, mode " << mode;
    }
    // The rows of the measured pairs with their longest texts.
    for (int k = 0; k < 4; ++k) {
        // The texts are set directly on the labels, so that the check is made with wide values and
        // does not depend on what the clicks above happened to measure.
        w->lblPos1[k]->setText(QStringLiteral("下：33.3 左：52.5"));
        w->lblPos2[k]->setText(QStringLiteral("上：34.0 右：105.0"));
        w->lblKyori[k]->setText(QStringLiteral("125.9"));
        w->lblAngle[k]->setText(QStringLiteral("359.9"));
        w->chkKyori[k]->setChecked(true);
        w->chkKyori[k]->show();
    }
    EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraData)), "") << "placement panel with the pairs";
    // The two-picture comparison, its table full.
    w->optGazo[1]->setChecked(true);
    for (int row = 0; row < 8; ++row) {
        w->lblPos3[row]->setText(QStringLiteral("下：33.3 左：52.5"));
        w->lblPos4[row]->setText(QStringLiteral("上：34.0 右：105.0"));
        for (QLabel* l : {w->lblKyori2[row], w->lblAngle2[row], w->lblSpeed1[row], w->lblSpeed2[row]})
            l->setText(QStringLiteral("1234.5"));
    }
    settle();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraDataComp)), "") << "comparison";
    w->optGazo[0]->setChecked(true);
    settle();
    // The placement panel lies over the instructions of the clicks, as it
    // does once a correspondence is solved; the bars and lists stay whole.
    for (QWidget* panel : {static_cast<QWidget*>(w->fraData), static_cast<QWidget*>(w->Frame1),
                           static_cast<QWidget*>(w->Frame3), static_cast<QWidget*>(w->Frame4)})
        EXPECT_EQ(Lines(test::PanelLayoutProblems(panel)), "") << "after the comparison: " << panel->objectName().toStdString();
    // "やり直し" and "中止" serve while the placement panel is shown.
    for (QWidget* b : {static_cast<QWidget*>(w->Command2), static_cast<QWidget*>(w->Command3)})
        EXPECT_EQ(w->childAt(b->mapTo(w, b->rect().center())), b) << b->objectName().toStdString();
    // The window is unloaded first and the state reset after it, so that an open window never
    // works on a state cleared under it.
    forms::Unload(QStringLiteral("frmDigitizer"));
    settle();
    ResetDigitiserState();
}
TEST_F(WindowLayout, PlayerSetupShowsEveryControlWholeForEachOpener)
{
    for (const QString& caller : {QStringLiteral("frmAnimationPitch"), QStringLiteral("frmTacticsSubMenu"),
                                  QStringLiteral("frmTboardCtrl"), QStringLiteral("frmAnimationMake"),
                                  QStringLiteral("frmSimpleTboard")}) {
        SCOPED_TRACE(caller.toStdString());
        // The window learns its opener from this global, so it is set before Show.
        gGamePlayerCaller = caller;
        QWidget* w = forms::Show(QStringLiteral("frmGamePlayer"));
        settle();
        ASSERT_TRUE(w);
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "");
        // Before the unload the name is replaced by one that is none of the five openers, so the
        // window does not close with the opener's name still set.
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
        forms::Unload(QStringLiteral("frmGamePlayer"));
        settle();
    }
}

// Goes through the editor's two bars in the order of use: free space, then photo, correspondence
// and image panel. The final check makes sure that closing them leaves the window as whole as
// before.
TEST_F(WindowLayout, EditorPhotoAndFreeSpaceBarsOpenWhole)
{
    frmAnimationMake* e = OpenEditor(11, false);
    e->btnFraSpace[0]->click();
    ASSERT_TRUE(e->fraSpace->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraSpace)), "") << "free-space bar";
    e->optSpace[4]->click();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraSpace)), "") << "free-space bar, a space chosen";
    e->btnFraSpace[1]->click();

    e->btnGazo[0]->click();
    ASSERT_TRUE(e->fraGazo->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraGazo)), "") << "photo bar";
    // The position read-out and the photo bar never lie over each other.
    EXPECT_FALSE(e->fraCursor->geometry().intersects(e->fraGazo->geometry())) << "read-out under the photo bar";
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 40));
    // A path longer than the panel's path labels.
    const QString folder = roots.dataRoot() + QStringLiteral("/試合写真_") + QString(80, u'x');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/match.png");
    ASSERT_TRUE(photo.save(path));
    dialogs.fileAnswers.push_back(path);
    e->btnGazo[2]->click();
    ASSERT_TRUE(e->fraGazoFile->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraGazoFile)), "") << "correspondence panel";
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraGazo)), "") << "photo bar with a photo";
    e->optPitchGazo[3]->click();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraGazoFile)), "") << "correspondence by marks";
    e->btnGazo[5]->click();
    e->btnImage[0]->click();
    ASSERT_TRUE(e->Frame7->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(e->fraImage)), "") << "image panel";
    e->btnImage[1]->click();
    e->btnGazo[1]->click();
    EXPECT_EQ(Lines(test::LayoutProblems(e)), "") << "all closed again";
}

namespace {

// Each "ピッチ" and "芝目" box of a photo bar lies on the row of the placement
// mode whose drawing it switches, after that mode and before the other one:
// box 0 (the pitch projected onto the photo) with "画像で配置", box 1 (the
// plain pitch) with "ピッチで配置".
void ExpectBoxesBesideTheirMode(BoardForm* b, const std::string& where)
{
    // For each box the loop finds the mode standing nearest to its left on the same row. With
    // modes at x 10 and 200, a box at 300 finds the one at 200 and a box at 150 the one at 10. The
    // same row means an equal centre height, so one pixel of difference already counts as another
    // row.
    for (int i = 0; i < 2; ++i)
        for (QCheckBox* box : {b->chkPitchDisp[i], b->chkShibame[i]}) {
            QRadioButton* before = nullptr;
            for (int j = 0; j < 4; ++j) {
                QRadioButton* o = b->optPitchGazo[j];
                if (o->geometry().center().y() == box->geometry().center().y() && o->x() < box->x()
                    && (!before || o->x() > before->x()))
                    before = o;
            }
            // Boxes of index i must find mode i. The captions are compared instead of the
            // pointers, so a failure names both modes, and a box with nothing to its left reads
            // "no mode".
            EXPECT_EQ(before ? before->text().toStdString() : "no mode", b->optPitchGazo[i]->text().toStdString())
                << where << ": " << box->objectName().toStdString() << " " << box->text().toStdString();
        }
}

}  // namespace

// Checks the same arrangement on the three windows that have a photo bar. Each window is closed
// before the next opens, as they share the board's globals.
TEST_F(WindowLayout, PhotoBarBoxesStandBesideTheModeTheyDrawFor)
{
    frmAnimationMake* e = OpenEditor(11, false);
    e->btnGazo[0]->click();
    ExpectBoxesBesideTheirMode(e, "scene editor");
    e->btnGazo[1]->click();
    editor.reset();
    settle();

    frmAnimationPitch* v = OpenViewer(11, 3, false);
    v->btnGazo[0]->click();
    ExpectBoxesBesideTheirMode(v, "viewer");
    v->btnGazo[1]->click();
    viewer.reset();
    settle();

    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    // The board is reached through the list of the third level, as its photo bar is not offered at
    // the first; the visible button is asserted before it is clicked.
    menu->btnTboard[2]->click();
    settle();
    auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    ASSERT_TRUE(list);
    list->ClickRow(1);
    list->Picture1_Click();
    settle();
    auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->btnGazo[0]->isVisible());
    board->btnGazo[0]->click();
    ASSERT_TRUE(board->fraGazo->isVisible());
    ExpectBoxesBesideTheirMode(board, "strategy board");
    forms::Unload(QStringLiteral("frmSimpleTboard"));
    forms::Unload(QStringLiteral("frmTboardCtrl"));
    settle();
}

// The strategy board's photo bar, which sets the pitch horizontal at step 2,
// leaves the right penalty area of every game category's pitch free; the
// position read-out keeps clear of the bar and of the tactic settings panel
// at every pitch-size step and orientation the board offers.
TEST_F(WindowLayout, StrategyBoardPanelsLeaveThePenaltyAreaAndTheReadoutFree)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    // Pairs the position of an option on the menu with the category it stands for. The two orders
    // differ: option 0 is category 5, while category 3 is option 3.
    struct Pitch {
        int option;  // the menu's category option
        short category;
    };
    const Pitch pitches[] = {{2, 11}, {1, 8}, {0, 5}, {3, 3}};
    for (const Pitch& p : pitches) {
        // Counts the entries of this category on which the bar was really opened, for the check at
        // the end of the round.
        int photoBars = 0;
        for (int entry : {1, 2, 3, 4}) {
            const std::string where =
                "category " + std::to_string(p.category) + ", entry " + std::to_string(entry);
            menu->show();
            menu->optCateg[size_t(p.option)]->click();
            if (!menu->btnTboard[size_t(entry)]->isEnabled())
                continue;  // the levels are offered for eleven-a-side only
            menu->btnTboard[size_t(entry)]->click();
            settle();
            if (entry <= 2) {
                auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
                ASSERT_TRUE(list) << where;
                list->ClickRow(1);
                list->Picture1_Click();
                settle();
            }
            auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
            ASSERT_TRUE(board) << where;
            // The click on the option must have taken effect, because the penalty area below is
            // measured by p.category; a board of another category would be compared with the wrong
            // rectangle.
            ASSERT_EQ(gGameCategory, p.category) << where;

            // The tactic settings at each step and orientation.
            const auto readoutClearOf = [&](QWidget* panel, const std::string& state) {
                // Two conditions belong together here: a read-out pushed off the window would also
                // not touch the panel, so it must lie inside the board as well.
                EXPECT_FALSE(board->fraCursor->geometry().intersects(panel->geometry()))
                    << where << ", " << state << ": read-out under " << panel->objectName().toStdString();
                EXPECT_TRUE(board->rect().contains(board->fraCursor->geometry())) << where << ", " << state;
            };
            for (int o : {0, 1}) {
                if (!board->optPitch[o]->isEnabled() || board->optPitch[o]->isHidden())
                    continue;
                board->optPitch[o]->setChecked(true);
                for (int step = board->hsPitchSize->minimum(); step <= board->hsPitchSize->maximum(); ++step) {
                    // With the slider disabled the step cannot be chosen, and the rounds repeat
                    // the check at the present step. This is why the message takes the step from
                    // the slider and not from the loop.
                    if (board->hsPitchSize->isEnabled())
                        board->hsPitchSize->setValue(step);
                    settle();
                    // The panel is opened and closed anew in each state, so the read-out is placed
                    // for the present step and not left over from the last one.
                    board->btnfraAnime[0]->click();
                    ASSERT_TRUE(board->fraAnime->isVisible()) << where;
                    readoutClearOf(board->fraAnime, "orientation " + std::to_string(o) + ", step " +
                                                        std::to_string(board->hsPitchSize->value()));
                    board->btnfraAnime[1]->click();
                }
            }

            // An entry without a photo bar ends here. Its windows are unloaded just as at the end
            // of a full round, so the next entry does not find the old board.
            if (!board->btnGazo[0]->isVisible()) {
                forms::Unload(QStringLiteral("frmSimpleTboard"));
                forms::Unload(QStringLiteral("frmTboardCtrl"));
                settle();
                continue;
            }
            ++photoBars;
            board->btnGazo[0]->click();
            settle();
            ASSERT_TRUE(board->fraGazo->isVisible()) << where;
            EXPECT_EQ(Lines(test::PanelLayoutProblems(board->fraGazo)), "") << where;
            EXPECT_EQ(Lines(test::LayoutProblems(board)), "") << where << ", photo bar open";
            // Measured only now, with the bar open, since opening it changes step and orientation
            // and with them the scale and position that the rectangle is computed from.
            const QRect area = RightPenaltyArea(board, p.category);
            EXPECT_FALSE(board->fraGazo->geometry().intersects(area))
                << where << ": photo bar " << RectText(board->fraGazo->geometry()) << " over the penalty area "
                << RectText(area);
            readoutClearOf(board->fraGazo, "photo bar");
            // Both open: the read-out clear of both.
            board->btnfraAnime[0]->click();
            // The read-out is compared with each panel in turn, because making room for the one
            // opened last must not push it under the other.
            readoutClearOf(board->fraAnime, "photo bar and settings");
            readoutClearOf(board->fraGazo, "photo bar and settings");
            board->btnfraAnime[1]->click();
            board->btnGazo[1]->click();
            forms::Unload(QStringLiteral("frmSimpleTboard"));
            forms::Unload(QStringLiteral("frmTboardCtrl"));
            settle();
        }
        // The photo bar is offered from the second level up, which only
        // eleven-a-side has.
        if (p.category == 11) {
            // Without this a board that never showed its photo bar would skip the checks on every
            // entry and the test would still pass.
            EXPECT_GT(photoBars, 0);
        }
    }
}
