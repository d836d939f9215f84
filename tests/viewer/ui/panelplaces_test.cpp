// The panels a user opens on the tactics viewer, the scene editor and the
// strategy board lie over the pitch or the photo, never over an enabled
// control of the bars around them nor over the position read-out, and show
// their own controls and captions whole: on every
// road, operation level, game category, pitch-size step and orientation. One
// window per road serves the whole sweep.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/LayoutCheck.h"
#include "support/TestBoard.h"
#include "support/WindowFixture.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <functional>
#include <map>
#include <memory>

using namespace kv;

using test::ShownPanels;

namespace {

// Joins the problems with line feeds. An empty list gives an empty string, which is what the tests
// compare with, so a failed comparison prints the problems one below the other.
std::string Lines(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

// The buttons of the bars that open a panel; each board offers some of them.
const char* const kOpeners[] = {"btnHelp_0",     "btnLine_0",     "btnFraSpace_0", "btnFraLink_0",
                                "btnFraArea_0",  "btnFraData_0",  "btnfraCoach_0", "btnfraInfo_0",
                                "btnFraDraw_0",  "btnMove",       "btnfraAnime_0", "btnGazo_0"};

// Problems found over a sweep, each once, with the first state it was seen in.
class Findings {
public:
    // Keeps a problem under its bare text, without the state. If the same line is found at step 1
    // and again at step 4, it is reported once, marked with step 1; the later state is dropped, so
    // a fix should be checked over the whole sweep and not just in the state named.
    void Add(const QStringList& lines, const QString& state)
    {
        for (const QString& l : lines)
            if (!m_seen.contains(l)) {
                // The key must be the line before the state is appended. With the state in it, one
                // covered button would be listed again for each step and orientation.
                m_seen.insert(l);
                m_out << l + QStringLiteral("  [") + state + u']';
            }
    }
    // Empty as long as Add was given no lines, so a sweep passes exactly when this equals "".
    std::string Text() const { return Lines(m_out); }

private:
    // m_seen holds the bare lines for the lookup; m_out holds the lines with their state, in the
    // order they were found, since a QSet keeps no order.
    QSet<QString> m_seen;
    QStringList m_out;
};

// The text of a read-only box or label that tells the user what to do,
// readable as a whole.
void CheckWholeText(QWidget* box, Findings& found, const QString& state)
{
    found.Add(test::ScrolledText(box), state);
}

// The position read-out (the words 上/下 and 左/右 with their metres) lies
// over the pitch beside an open panel, never under it, and inside the
// window: one line when the panel covers it.
QStringList CoveredReadout(BoardForm* board, QWidget* panel)
{
    // Panel and read-out are compared by geometry(), which is relative to the parent widget. The
    // rectangles can only be compared when both have the same parent, so another parent, a hidden
    // panel or a board without a read-out yields no problem.
    QFrame* readout = board->fraCursor;
    if (!readout || !panel->isVisible() || panel->parentWidget() != readout->parentWidget())
        return {};
    QStringList out;
    for (QLabel* word : {board->lblTate, board->lblYoko}) {
        // The words are mapped from their own place into the coordinates of the shared parent,
        // where the panel's geometry also lies. Testing the two words and not the whole frame lets
        // a panel overlap an empty part of the read-out.
        const QRect place(word->mapTo(readout->parentWidget(), QPoint(0, 0)), word->size());
        if (place.intersects(panel->geometry()))
            out << QStringLiteral("the read-out's %1 (%2,%3 %4x%5) lies under %6")
                       .arg(word->objectName())
                       .arg(place.x())
                       .arg(place.y())
                       .arg(place.width())
                       .arg(place.height())
                       .arg(panel->objectName());
    }
    // Must hold completely: a read-out that sticks out of its parent by one pixel is reported too.
    if (!readout->parentWidget()->rect().contains(readout->geometry()))
        out << QStringLiteral("the read-out lies outside the window beside %1").arg(panel->objectName());
    return out;
}

// Opens every panel the board's bars offer, one at a time, in each
// orientation and pitch-size step the board has, and collects what an open
// panel covers and what it cuts of its own, and the position read-out
// under it. A second press of an opener that fetches its panel elsewhere is
// checked too.
void SweepPanels(QWidget* form, BoardForm* board, Findings& found, const QString& where, bool steps)
{
    // Handles the pending events, so that moves, resizes and layouts posted by a click are done
    // before any geometry is read.
    const auto settle = [] { QCoreApplication::processEvents(); };
    const auto setView = [&](int o, int step) {
        board->optPitch[o]->setChecked(true);
        board->hsPitchSize->setValue(step);
        settle();
    };
    // Without steps there is one pass per orientation index at step 1, and neither optPitch nor
    // hsPitchSize is touched, here or after a panel is closed.
    const int lastStep = steps ? 6 : 1;
    for (int o = 0; o < 2; ++o) {
        for (int step = 1; step <= lastStep; ++step) {
            // The two-argument arg() fills %1 and %2 in one go, then the step fills %3, giving for
            // example "viewer, category 11, level 2, vertical step 4".
            const QString view = QStringLiteral("%1, %2 step %3").arg(where, o == 0 ? QStringLiteral("horizontal") : QStringLiteral("vertical")).arg(step);
            if (steps)
                setView(o, step);
            // Checked before the openers of this view are pressed, so that a fault of the bars
            // themselves is reported apart from those a panel causes.
            found.Add(test::LayoutProblems(form), view + QStringLiteral(", no panel"));
            for (const char* name : kOpeners) {
                // The openers are looked up by object name because the boards differ in which they
                // have. A missing, hidden or disabled one is skipped: click() does nothing on a
                // disabled button, and it would otherwise be reported as opening no panel.
                auto* opener = form->findChild<QPushButton*>(QString::fromLatin1(name));
                if (!opener || !opener->isVisible() || !opener->isEnabled())
                    continue;
                // The panels shown before the press. What the press opened is found as the
                // difference to this set, so no table of openers and their panels is needed; it is
                // taken anew for each opener.
                const QSet<QWidget*> before = ShownPanels(form);
                const QString state = view + QStringLiteral(", ") + QString::fromLatin1(name);
                const int presses = QString::fromLatin1(name) == QStringLiteral("btnFraLink_0") ? 2 : 1;
                // Lives outside the loop over the presses: one press that shows a panel is enough,
                // even if the second press of btnFraLink_0 closes it again.
                bool opened = false;
                for (int press = 0; press < presses; ++press) {
                    opener->click();
                    settle();
                    // Measured against the state before the first press, not the previous one, so
                    // a panel that stays open through the second press is checked again at its new
                    // place.
                    QSet<QWidget*> shown = ShownPanels(form) - before;
                    if (const QSet<QWidget*> closed = before - ShownPanels(form); shown.isEmpty() && !closed.isEmpty()) {
                        // It was open already (the help of the first start): the
                        // press closed it, a second one opens it again.
                        opener->click();
                        settle();
                        // Takes just the panels that the first click closed and the second brought
                        // back. With panel P open beforehand, the first click leaves nothing new
                        // and closed = {P}; after the second, P is shown again and is checked like
                        // a freshly opened one.
                        shown = closed & ShownPanels(form);
                    }
                    for (QWidget* panel : shown) {
                        opened = true;
                        found.Add(test::CoveredControls(panel), state);
                        found.Add(test::PanelLayoutProblems(panel), state);
                        found.Add(CoveredReadout(board, panel), state);
                    }
                }
                if (!opened)
                    found.Add({QStringLiteral("%1 opened no panel").arg(QString::fromLatin1(name))}, state);
                // Closed as the user closes it: the photo bar by its own button.
                if (auto* close = form->findChild<QPushButton*>(QStringLiteral("btnGazo_1"));
                    QString::fromLatin1(name) == QStringLiteral("btnGazo_0") && close && close->isVisible())
                    close->click();
                // Hides what this opener left open, so that the next one starts from the same
                // picture. Panels that were open before the press are left alone.
                for (QWidget* panel : ShownPanels(form) - before)
                    panel->hide();
                settle();
                // An opener or its panel may have changed the orientation or the pitch size. The
                // view is put back before the next opener, or its problems would be recorded under
                // the wrong state.
                if (steps && (board->optPitch[o]->isChecked() != true || board->hsPitchSize->value() != step))
                    setView(o, step);
            }
        }
    }
}

// The photo work of a board: the photo bar opened, a photo loaded (the
// matching assistant shows), then the marks and the digitise management.
void SweepPhotoWork(QWidget* form, BoardForm* board, test::ScriptedDialogs& dialogs, const QString& photo, Findings& found,
                    const QString& where)
{
    const auto settle = [] { QCoreApplication::processEvents(); };
    // A board that does not show the photo button has no photo work to check, and that is no
    // problem.
    auto* open = form->findChild<QPushButton*>(QStringLiteral("btnGazo_0"));
    if (!open || !open->isVisible())
        return;
    open->click();
    settle();
    // A failed ASSERT here leaves just this helper; the calling test goes on with its next window.
    ASSERT_TRUE(board->fraGazo->isVisible()) << where.toStdString();
    // The answer is queued before the click, because click() runs the button's work at once and
    // the file dialog asks for its answer during it.
    dialogs.fileAnswers.push_back(photo);
    board->btnGazo[2]->click();
    settle();
    ASSERT_TRUE(board->fraGazoFile->isVisible()) << where.toStdString();
    for (int mode : {2, 3}) {
        board->optPitchGazo[mode]->click();
        settle();
        const QString state = where + QStringLiteral(", matching, mode %1").arg(mode);
        // Both panels are checked again in each mode, since the mode may change what they show.
        // The casts give the braced list one element type.
        for (QWidget* panel : {static_cast<QWidget*>(board->fraGazo), static_cast<QWidget*>(board->fraGazoFile)}) {
            found.Add(test::CoveredControls(panel), state);
            found.Add(test::PanelLayoutProblems(panel), state);
        }
        CheckWholeText(board->txtTaiou, found, state);
    }
    board->btnGazo[5]->click();
    settle();
    // The digitise management is checked only where its button is enabled and Frame7 then appears;
    // otherwise the sweep passes on without a problem.
    if (board->btnImage[0]->isEnabled()) {
        board->btnImage[0]->click();
        settle();
        if (board->Frame7->isVisible()) {
            // The preview is a picture that may be larger than its panel and
            // moves inside it; the controls above it are whole.
            found.Add(test::PanelLayoutProblems(board->fraImage), where + QStringLiteral(", digitise management"));
        }
        board->btnImage[1]->click();
        settle();
    }
    // The photo bar is closed by its own button, and only while it is still shown, so that the
    // next sweep does not start with it open.
    if (board->fraGazo->isVisible())
        board->btnGazo[1]->click();
    settle();
}

// Fixture of the sweeps. It builds viewer and editor windows directly from the global state that a
// menu would set, one of each kind at a time; the roads that go through the menus use the forms
// found by name instead.
class PanelPlaces : public test::WindowFixture {
protected:
    // The windows are destroyed before the base class tears down, so none of them outlives what
    // the fixture set up for it.
    void TearDown() override
    {
        viewer.reset();
        editor.reset();
        WindowFixture::TearDown();
    }

    // Writes a plain picture of 640 by 480 pixels into the test's own data root and returns its
    // path, for the file dialog to answer with. The fill is needed because a new QImage holds
    // undefined pixels.
    QString Photo()
    {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 40));
        const QString path = QDir(roots.dataRoot()).filePath(QStringLiteral("panels.png"));
        photo.save(path);
        return path;
    }

    // The globals must stand before the window is built and shown. The returned pointer belongs to
    // the fixture and is valid until the next OpenViewer, a reset of viewer or TearDown.
    frmAnimationPitch* OpenViewer(short category, short level, bool direct)
    {
        // Destroyed first, because the make_unique below would otherwise build the new window
        // while the old one still exists, and the state would be reset under a living window.
        viewer.reset();
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = category;
        gOperationLevel = level;
        gSceneOpenMode = 2;
        if (direct) {
            gPitchViewerCaller = QStringLiteral("frmMainMenu");
            gPitchView.gPitchOrientation = 1;
        } else {
            gPitchViewerCaller = QStringLiteral(" ");
            test::MakeBoardTestScene();
            // Set again after the scene is made, so that the value holds whatever the helper
            // leaves there.
            gSceneOpenMode = 2;
        }
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        QCoreApplication::processEvents();
        return viewer.get();
    }

    // The same order as in OpenViewer: old window away, state reset, globals set, window built.
    // The operation level is no parameter here but follows from the road: 0 for the direct entry,
    // 1 from the data selection.
    frmAnimationMake* OpenEditor(short category, bool direct)
    {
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
            gSceneOpenMode = 2;
        }
        editor = std::make_unique<frmAnimationMake>();
        editor->show();
        QCoreApplication::processEvents();
        return editor.get();
    }

    // These two windows belong to the fixture. Forms opened through a menu do not: they have to be
    // closed with forms::Unload, and resetting these pointers does not touch them.
    std::unique_ptr<frmAnimationPitch> viewer;
    std::unique_ptr<frmAnimationMake> editor;
};

}  // namespace

// Four categories on four roads make 16 windows, each swept in 2 orientations and 6 steps. The
// problems are gathered and compared once at the end, so one run lists them together and not just
// the first.
TEST_F(PanelPlaces, ViewerPanelsCoverNoControlOnAnyRoadLevelCategoryStepOrOrientation)
{
    struct Road {
        short level;
        bool direct;
    };
    const Road roads[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    const QString photo = Photo();
    Findings found;
    for (short category : {3, 5, 8, 11}) {
        for (const Road& road : roads) {
            frmAnimationPitch* v = OpenViewer(category, road.level, road.direct);
            const QString where = QStringLiteral("viewer, category %1, level %2%3")
                                      .arg(category)
                                      .arg(road.level)
                                      .arg(road.direct ? QStringLiteral(", direct entry") : QString());
            // The window is passed twice: as the widget whose children are searched, and as the
            // BoardForm whose controls are used.
            SweepPanels(v, v, found, where, true);
            // The settings of a section, opened from the slider bar.
            v->lblAnime_Click();
            QCoreApplication::processEvents();
            found.Add(test::CoveredControls(v->fraAnime), where + QStringLiteral(", section settings"));
            found.Add(test::PanelLayoutProblems(v->fraAnime), where + QStringLiteral(", section settings"));
            // Hidden by hand, so that the photo work below is not checked with the section
            // settings still open.
            v->fraAnime->hide();
            SweepPhotoWork(v, v, dialogs, photo, found, where);
        }
    }
    EXPECT_EQ(found.Text(), "");
}

TEST_F(PanelPlaces, EditorPanelsCoverNoControlOnEitherRoadCategoryStepOrOrientation)
{
    const QString photo = Photo();
    Findings found;
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    // Indexed by the category number: category 8 reads entry 8, which is 1, so optCateg[1] is
    // chosen. Of the swept categories 5 really means option 0; the other zeros are unused places.
    // The comparison of gGameCategory after the click proves the mapping.
    const int categoryOption[12] = {0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 2};  // the option of each game category
    for (short category : {3, 5, 8, 11}) {
        for (bool direct : {true, false}) {
            frmAnimationMake* e = nullptr;
            if (direct) {
                // The main menu's direct entry.
                forms::Unload(QStringLiteral("frmAnimationMake"));
                settle();
                menu->show();
                menu->optCateg[categoryOption[category]]->setChecked(true);
                menu->btnTmake[0]->click();
                settle();
                e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
                ASSERT_TRUE(e);
                ASSERT_EQ(gGameCategory, category);
            } else {
                forms::Unload(QStringLiteral("frmAnimationMake"));
                // The editor of the direct road was opened by the menu, so OpenEditor's own reset
                // would not remove it; it is unloaded first and the events are handled.
                settle();
                e = OpenEditor(category, false);
            }
            const QString where = QStringLiteral("editor, category %1%2")
                                      .arg(category)
                                      .arg(direct ? QStringLiteral(", direct entry") : QStringLiteral(", from the data selection"));
            // The direct editor has its orientation on opPitch, not on the optPitch that the sweep
            // sets, so its view is left as it opened.
            SweepPanels(e, e, found, where, !direct);
            SweepPhotoWork(e, e, dialogs, photo, found, where);
        }
    }
    EXPECT_EQ(found.Text(), "");
}

// Option 2 goes through entries 0 to 4, the other three options through 3 and 4 only, which makes
// 11 boards. Entries 0 to 2 lead to the diagram list, where a row is chosen and its picture
// clicked; 3 and 4 lead straight to the board.
TEST_F(PanelPlaces, StrategyBoardPanelsCoverNoControlOnAnyEntryStepOrOrientation)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    const QString photo = Photo();
    Findings found;
    for (int c : {2, 1, 0, 3}) {
        menu->Form_Load();
        menu->optCateg[c]->setChecked(true);
        menu->show();
        settle();
        for (int entry = 0; entry <= 4; ++entry) {
            if (c != 2 && entry < 3)
                continue;  // the diagram list serves eleven-a-side
            menu->btnTboard[size_t(entry)]->click();
            settle();
            if (entry <= 2) {
                auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
                ASSERT_TRUE(list);
                list->ClickRow(1);
                list->Picture1_Click();
                settle();
            }
            auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
            // A failed ASSERT in the test body ends the test at once, so the problems gathered
            // until then are not printed.
            ASSERT_TRUE(board) << entry;
            const QString where = QStringLiteral("strategy board, category %1, entry %2").arg(gGameCategory).arg(entry);
            SweepPanels(board, board, found, where, true);
            SweepPhotoWork(board, board, dialogs, photo, found, where);
            forms::Unload(QStringLiteral("frmSimpleTboard"));
            forms::Unload(QStringLiteral("frmTboardCtrl"));
            settle();
            // The next entry is pressed on the menu, so it is shown again once the board and the
            // list are gone.
            menu->show();
            settle();
        }
    }
    EXPECT_EQ(found.Text(), "");
}

namespace {

// A caption, label or button text shown inside panel.
bool Shows(QWidget* panel, const QString& text)
{
    // The text must match as a whole. isHidden() is asked and not isVisible(), because it is true
    // only for a widget hidden itself: a label in a panel that is still closed counts as shown,
    // and the captions can be checked without opening the panel.
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->text() == text && !l->isHidden())
            return true;
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->text() == text && !b->isHidden())
            return true;
    return false;
}

// Uses EXPECT, so one run names each missing caption. The texts are UTF-8 literals and have to be
// converted before they are compared.
void ExpectCaptions(QWidget* panel, std::initializer_list<const char*> texts, const std::string& where)
{
    for (const char* t : texts)
        EXPECT_TRUE(Shows(panel, QString::fromUtf8(t))) << where << ": " << panel->objectName().toStdString() << " lacks " << t;
}

// Lightness at the middle of an option button's indicator as drawn.
int IndicatorLightness(QRadioButton* option)
{
    QStyleOptionButton opt;
    opt.initFrom(option);
    // The style is asked where it draws the indicator, so the place follows the style and the size
    // of the button. The grabbed image is read at widget coordinates, which fits a device pixel
    // ratio of 1.
    const QRect r = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option);
    const QImage image = option->grab().toImage();
    // QRect::center() rounds down for an even size: from left 0 and width 14 it gives 6, and the
    // added pixel gives 7. The result runs from 0 for black to 255 for white.
    return image.pixelColor(r.center() + QPoint(1, 1)).lightness();
}

}  // namespace

TEST_F(PanelPlaces, EveryPanelShowsItsCaptionsAndLabels)
{
    const char* const matching[] = {"画像とピッチの対応作業の補助画面", "画像とピッチの位置対応状況", "対応箇所　① 　② 　③ 　④",
                                    "対応作業", "画像", "ピッチ", "やり直し", "中止"};
    // The three boards have to show the same matching assistant, so one list of captions serves
    // them all.
    const auto expectMatching = [&](QWidget* panel, const std::string& where) {
        for (const char* t : matching)
            EXPECT_TRUE(Shows(panel, QString::fromUtf8(t))) << where << " matching assistant lacks " << t;
    };
    frmAnimationPitch* v = OpenViewer(11, 3, false);
    expectMatching(v->fraGazoFile, "viewer");
    viewer.reset();

    frmAnimationMake* e = OpenEditor(11, false);
    expectMatching(e->fraGazoFile, "editor");
    ExpectCaptions(e->fraBall, {"ボールの色"}, "editor");
    ExpectCaptions(e->fraCurve, {"カーブ設定"}, "editor");
    ExpectCaptions(e->FraPosData, {"位置・角度設定"}, "editor");
    ExpectCaptions(e->fraPlayerDisp, {"選手表示"}, "editor");
    editor.reset();

    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    // Entry 3 opens the board without the diagram list, so no row has to be chosen first.
    menu->btnTboard[3]->click();
    settle();
    auto* board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(board);
    expectMatching(board->fraGazoFile, "strategy board");
    ExpectCaptions(board->fraDraw, {"２点指定", "３点指定", "４点指定"}, "strategy board");
    ExpectCaptions(board->fraImage,
                   {"画像の時間ポイント", "表示画像ファイル", "対応作業中の時間ポイント", "画像のある時間ポイント", "位置",
                    "デジタイズファイル", "サイズ 小", "大"},
                   "strategy board");
    ExpectCaptions(board->fraGazo, {"画像", "芝目幅"}, "strategy board");
    forms::Unload(QStringLiteral("frmSimpleTboard"));
    settle();
}

TEST_F(PanelPlaces, EditorOrientationOptionsReadOnTheirDarkPanels)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    for (bool direct : {true, false}) {
        frmAnimationMake* e = nullptr;
        if (direct) {
            menu->show();
            menu->optCateg[2]->setChecked(true);
            menu->btnTmake[0]->click();
            settle();
            e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
        } else {
            e = OpenEditor(11, false);
        }
        ASSERT_TRUE(e);
        auto& options = direct ? e->opPitch : e->optPitch;
        // Each option is measured both chosen and not chosen, four readings per road. The limits
        // leave a gap: a lightness of 130 fails in either state, so a mark that hardly differs
        // from its empty ring is caught.
        for (int chosen : {0, 1}) {
            options[chosen]->setChecked(true);
            QCoreApplication::processEvents();
            for (int i : {0, 1}) {
                QRadioButton* o = options[i];
                const std::string name = o->objectName().toStdString() + (direct ? " direct" : " from the list");
                ASSERT_TRUE(o->isVisible()) << name;
                // The chosen one shows a light mark, the other an empty dark ring.
                if (o->isChecked())
                    EXPECT_GT(IndicatorLightness(o), 150) << name;
                else
                    EXPECT_LT(IndicatorLightness(o), 110) << name;
                // Light text on the dark panel.
                const QColor text = o->palette().color(QPalette::WindowText);
                const QColor back = o->parentWidget()->palette().color(QPalette::Window);
                // The difference is taken without its sign and from the palettes, not from pixels:
                // text at 240 on a panel at 40 gives 200 and passes, text at 120 gives 80 and
                // fails.
                EXPECT_GT(std::abs(text.lightness() - back.lightness()), 100) << name;
            }
        }
        if (direct) {
            forms::Unload(QStringLiteral("frmAnimationMake"));
            settle();
        }
    }
}

TEST_F(PanelPlaces, NameMarkersAreALineOfTheirFontHigh)
{
    frmAnimationPitch* v = OpenViewer(11, 2, false);
    v->cmbDisp->setCurrentIndex(7);  // "□名前"
    for (int step = 1; step <= 6; ++step) {
        v->hsPitchSize->setValue(step);
        QCoreApplication::processEvents();
        for (auto* team : {&v->lblPly1, &v->lblPly2})
            for (int i = 1; i <= 11; ++i) {
                QLabel* l = team->At(i);
                ASSERT_TRUE(l);
                // A marker that is hidden or has no text has nothing that could be cut off.
                if (l->isHidden() || l->text().isEmpty())
                    continue;
                // Measured with the label's own font, so the required height follows if the font
                // changes with the pitch size.
                EXPECT_GE(l->height(), l->fontMetrics().height()) << "step " << step << " " << l->text().toStdString();
            }
    }
}

TEST_F(PanelPlaces, DataSelectionNumberColumnsShowTheirNumbersWhole)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    menu->show();
    settle();
    menu->btnTactics[1]->click();
    settle();
    auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
    ASSERT_TRUE(themes);
    themes->btnScene[1]->click();
    settle();
    auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(list);
    // Row 0 is written to next, so the list must have at least one row.
    ASSERT_GT(list->grdScene->rowCount(), 0);
    // An order with decimals, as the user may give.
    list->grdScene->item(0, 1)->setText(QStringLiteral("1.20"));
    for (int mode : {0, 1}) {
        list->optGrid[mode]->setChecked(true);
        // setChecked() does not send the clicked signal, so the handler is called by hand to
        // switch the view.
        list->optGrid_Click(mode);
        settle();
        const QFontMetrics fm = list->grdScene->fontMetrics();
        for (int c : {0, 1})
            for (int r = 0; r < list->grdScene->rowCount(); ++r) {
                const QString text = list->grdScene->item(r, c)->text();
                // Eight pixels are left for the margins of the cell: a text 30 pixels wide needs a
                // column of at least 38.
                EXPECT_LE(fm.horizontalAdvance(text) + 8, list->grdScene->columnWidth(c))
                    << "view " << mode << ", column " << c << ", row " << r << ": " << text.toStdString();
            }
    }
    // The help panel of the window shows its controls whole (the window has
    // no pitch to lie over: the help floats over the list while it is read).
    list->btnHelp[0]->click();
    settle();
    EXPECT_EQ(Lines(test::PanelLayoutProblems(list->fraHelp)), "");
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    forms::Unload(QStringLiteral("frmTacticsMenu"));
    settle();
}
