// No dead controls: every enabled, visible button of the built windows does
// something a user can see when it is pressed. Each window is walked button by
// button (the buttons of a panel that a press opens join the walk), with the
// dialog answers left at their safe defaults. A press counts as acting when
// afterwards a box was asked for, or some visible widget of a shown window
// changed: shown or hidden, moved, enabled or disabled, its text, value,
// choice or picture. A press that leaves the window opens it afresh for the
// rest of the walk.
#include "analysis/ui/frmShootShutter.h"
#include "app/NavState.h"
#include "board/ui/BoardControls.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "editor/ui/frmAnimationMake.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "app/NavState.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "vision/ui/frmVisionKanji.h"


#include "vision/ui/frmPlayViewGame1.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

#include <QAbstractSlider>
#include <QElapsedTimer>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kv;

namespace {

QString PathOf(const QWidget* w, const QWidget* top)
{
    QStringList names;
    for (const QWidget* p = w; p && p != top; p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(u'/');
}

QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a user sees of one widget besides its place.
QString Content(const QWidget* w);

QString Looks(const QWidget* w)
{
    QString looks = Content(w);
    if (auto* piece = qobject_cast<const PieceLabel*>(w))
        looks += u' ' + piece->BackColor().name();
    if (w->autoFillBackground())
        looks += u' ' + w->palette().color(w->backgroundRole()).name();
    return looks;
}

QString Content(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text() + (b->isChecked() ? QStringLiteral(" [x]") : QString());
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text() + QString::number(l->pixmap().cacheKey());
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return QStringLiteral("%1/%2 %3").arg(c->currentIndex()).arg(c->count()).arg(c->currentText());
    if (auto* s = qobject_cast<const QAbstractSlider*>(w))
        return QStringLiteral("%1 in %2..%3").arg(s->value()).arg(s->minimum()).arg(s->maximum());
    if (auto* g = qobject_cast<const QTableWidget*>(w)) {
        QString cells = QStringLiteral("%1 rows, row %2:").arg(g->rowCount()).arg(g->currentRow());
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem* item = g->item(r, c))
                    cells += u'|' + item->text();
        return cells;
    }
    if (auto* p = qobject_cast<const PictureBox*>(w)) {
        const QImage& img = p->Canvas().Image();
        return QString::number(qHash(QByteArrayView(img.constBits(), img.sizeInBytes())));
    }
    return {};
}

struct Snapshot {
    QStringList lines;
    qsizetype asked = 0;
    bool operator==(const Snapshot& o) const { return lines == o.lines && asked == o.asked; }
};

qsizetype Asked(const test::ScriptedDialogs& d) { return d.messages.size() + d.prompts.size(); }

QList<QWidget*> ShownWindows()
{
    QList<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            shown << top;
    return shown;
}

Snapshot Take(const test::ScriptedDialogs& dialogs)
{
    Snapshot s;
    s.asked = Asked(dialogs);
    for (QWidget* top : ShownWindows()) {
        s.lines << QStringLiteral("window ") + top->objectName() + u' ' + RectText(top->geometry());
        for (QWidget* c : top->findChildren<QWidget*>()) {
            if (!c->isVisible())
                continue;
            s.lines << PathOf(c, top) + u' ' + RectText(c->geometry()) + (c->isEnabled() ? u' ' : u'-') + Looks(c);
        }
    }
    return s;
}

// Buttons that may rightly show nothing at once, with the reason.
using AllowList = std::map<QString, QString>;

class DeadControls : public ::testing::Test {
protected:
    // Walks every enabled, visible push button of the window that open()
    // returns; fails on each one whose press shows nothing.
    void ExpectNoDeadButtons(const QString& what, const std::function<QWidget*()>& open,
                             const AllowList& allow = {}, const std::function<void()>& afterPress = {})
    {
        SCOPED_TRACE(what.toStdString());
        QPointer<QWidget> window = open();
        ASSERT_TRUE(window);
        QStringList tested;
        QStringList dead;
        for (int guard = 0; guard < 400; ++guard) {
            QPushButton* next = nullptr;
            QString key;
            for (QPushButton* b : window->findChildren<QPushButton*>()) {
                if (!b->isVisible() || !b->isEnabled())
                    continue;
                key = PathOf(b, window);
                if (!tested.contains(key)) {
                    next = b;
                    break;
                }
            }
            if (!next)
                break;
            tested << key;
            if (allow.count(key))
                continue;
            const QString caption = next->text();
            const QList<QWidget*> windowsBefore = ShownWindows();
            const Snapshot before = Take(dialogs);
            next->click();
            test::WindowRoad::Settle();
            const Snapshot after = Take(dialogs);
            if (afterPress)
                afterPress();
            if (before == after)
                dead << key + QStringLiteral(" \"") + caption + u'"';
            // A press that left the window: the rest of the walk starts afresh.
            if (!window || !window->isVisible() || ShownWindows() != windowsBefore) {
                window = open();
                ASSERT_TRUE(window) << "could not open the window again after " << key.toStdString();
            }
        }
        EXPECT_FALSE(tested.isEmpty());
        EXPECT_TRUE(dead.isEmpty()) << "buttons that act on nothing: " << dead.join(QStringLiteral(", ")).toStdString();
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// Every press on the viewer starts from rest at a plain point in the middle
// of the scene, where each step, key-point and start button has a way to go.
void ViewerAtRest()
{
    auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    if (!v || !v->isVisible())
        return;
    v->StopPlay();
    // The middle of the scene, off its key points, so that "始点" there makes
    // a new key point whichever lesson is open.
    short rest = 50;
    while (rest < 100 && gTimePoints[rest].dt002 == 1)
        ++rest;
    gCurrentPoint = rest;
    ShowCurrentFrame();
    v->ShowKeyPosition(rest);
}

frmAnimationPitch* AtRest(frmAnimationPitch* v)
{
    if (v)
        ViewerAtRest();
    return v;
}

// Buttons of the viewer whose work shows nowhere at once.
const AllowList kViewerAllowed = {
    {QStringLiteral("fraDisp/btnLine_2"),
     QStringLiteral("\"登録\" stores the analysis-line switches in the scene; the save question on closing shows it")},
    {QStringLiteral("fraArea/btnFraArea_2"),
     QStringLiteral("\"登録\" stores the compact-area switch in the scene; the save question on closing shows it")},
    {QStringLiteral("fraPlayerDisp/btnStart_1"),
     QStringLiteral("\"▶|\" goes to the next section start; from the middle of a lesson there is none (\"|◀\" shares its work)")},
    {QStringLiteral("fraPlayerDisp/btnKeyFr_4"),
     QStringLiteral("\"▶▶\" goes to the next key point; a category's default scene has none after the middle (\"◀◀\" shares its work)")},
    {QStringLiteral("fraPlayerDisp/btnKeyFr_1"),
     QStringLiteral("\"設定\" after \"始点\" on the same point only clears its section-start flag (\"始点\" shares its work)")},
    {QStringLiteral("fraPlayerDisp/btnKeyFr_2"),
     QStringLiteral("\"消去\" takes back the work point's key point; at rest the work point is a plain point the board "
                    "already stands on and marks as one (\"設定\" and \"消去\" are tested at key points)")},
    {QStringLiteral("fraSpace/btnSpace_0"),
     QStringLiteral("\"コピー\" copies the free spaces to the chosen point; they show when that point is shown")},
    {QStringLiteral("fraSpace/btnSpace_1"),
     QStringLiteral("\"目印消\" clears the work point's free-space marks; a scene without marks has none to clear")},
    {QStringLiteral("fraInfo/btnInfo"),
     QStringLiteral("\"設定\" stores the note lines in the scene; the save question on closing shows it")},
    {QStringLiteral("fraDraw/btnPicClear_1"),
     QStringLiteral("\"消去\" clears drawn figures and trails; at rest none are drawn (\"選手軌跡\" draws them)")},
};

// Every press on the scene editor starts from rest at a plain point in the
// middle of the scene.
void EditorAtRest()
{
    auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
    if (!e || !e->isVisible())
        return;
    e->StopPlay();
    short rest = 50;
    while (rest < 100 && gTimePoints[rest].dt002 == 1)
        ++rest;
    gCurrentPoint = rest;
    ShowCurrentFrame();
    e->ShowKeyPosition(rest);
}

frmAnimationMake* AtRest(frmAnimationMake* e)
{
    if (e)
        EditorAtRest();
    return e;
}

// Buttons of the scene editor whose work shows nowhere at once.
const AllowList kEditorAllowed = {
    {QStringLiteral("Frame1/btnKeyFr_4"),
     QStringLiteral("\"▶▶\" goes to the next key point; a scene may have none after the middle (\"◀◀\" shares its work)")},
    {QStringLiteral("Frame1/btnKeyFr_2"),
     QStringLiteral("\"消去\" at a plain point has no key point to clear; at a key point it shows (the register buttons show it)")},
    {QStringLiteral("fraPlayerDisp/btnPicClear"),
     QStringLiteral("\"消去\" clears the trails \"選手軌跡\" drew; on a pitch without trails there is nothing to clear")},
    {QStringLiteral("fraSpace/btnSpace_0"),
     QStringLiteral("\"コピー\" copies the free spaces to the chosen key point; they show when that point is shown")},
};

}  // namespace

TEST_F(DeadControls, MainMenu)
{
    ExpectNoDeadButtons(QStringLiteral("main menu"), [this] {
        road.Reset();
        return road.MainMenu(11);
    });
}

TEST_F(DeadControls, PassAnalysis)
{
    const AllowList allowed = {
        {QStringLiteral("fraControl/btnClear"),
         QStringLiteral("\"クリア\" at rest clears a view that is already clear; after a slider frame it clears that frame")},
    };
    ExpectNoDeadButtons(QStringLiteral("pass analysis"), [this] {
        road.Reset();
        road.MainMenu(11)->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        test::WindowRoad::Settle();
        return forms::Find(QStringLiteral("frmPassAnalysis"));
    }, allowed);
}

TEST_F(DeadControls, PassAnalysisWithTheAnimationPaused)
{
    ExpectNoDeadButtons(QStringLiteral("pass analysis, automatic animation paused"), [this] {
        road.Reset();
        road.MainMenu(11)->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        test::WindowRoad::Settle();
        auto* w = forms::Find(QStringLiteral("frmPassAnalysis"));
        auto* play = w ? w->findChild<QPushButton*>(QStringLiteral("btnPlay")) : nullptr;
        if (play) {
            play->click();  // runs
            play->click();  // paused
        }
        return w;
    });
}

TEST_F(DeadControls, ThemeMenu)
{
    for (short level : {2, 3}) {
        ExpectNoDeadButtons(QStringLiteral("theme menu, level %1").arg(level), [this, level] {
            road.Reset();
            return road.ThemeMenu(level);
        });
    }
}

TEST_F(DeadControls, DataSelectionOnABuiltInAndOnAnOwnScene)
{
    for (short level : {1, 2, 3}) {
        ExpectNoDeadButtons(QStringLiteral("data selection, level %1").arg(level), [this, level] {
            road.Reset();
            return road.DataSelection(level);
        });
    }
    // The user's own scene: its copy, which the window selects.
    ExpectNoDeadButtons(QStringLiteral("data selection, own scene"), [this]() -> QWidget* {
        road.Reset();
        frmTacticsSubMenu* list = road.DataSelection(2);
        if (!list)
            return nullptr;
        if (!list->btnChange->isEnabled()) {
            dialogs.inputAnswers.push_back(QStringLiteral("自作の場面"));
            list->btnCopy->click();
        }
        if (!list->btnChange->isEnabled())
            return nullptr;
        // A text typed, so that "変更" has something to store.
        list->txtScene->setText(list->txtScene->text() + QStringLiteral("改"));
        return list;
    });
}

TEST_F(DeadControls, ViewerOnBothRoadsInEveryCategory)
{
    for (short category : {3, 5, 8, 11}) {
        ExpectNoDeadButtons(QStringLiteral("viewer, direct entry, category %1").arg(category),
                            [this, category] {
                                road.Reset();
                                return AtRest(road.DirectViewer(category));
                            },
                            kViewerAllowed, ViewerAtRest);
        for (short level : {2, 3}) {
            road.Reset();
            if (!road.ListViewer(level, category))
                continue;  // no scene of the category to open from a list
            ExpectNoDeadButtons(QStringLiteral("viewer from the data selection, category %1, level %2").arg(category).arg(level),
                                [this, category, level] {
                                    road.Reset();
                                    return AtRest(road.ListViewer(level, category));
                                },
                                kViewerAllowed, ViewerAtRest);
        }
    }
}

TEST_F(DeadControls, ViewerWithTheSectionSettingsAndTheCoachingPanelOpen)
{
    // The section settings open from the section title and the scene length,
    // not from a button, and "削除" closes the coaching panel before the walk
    // reaches its "戻る": the walk keeps both open before every press.
    const auto open = [] {
        ViewerAtRest();
        auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
        if (!v || !v->isVisible())
            return;
        v->lblAnime_Click();
        if (!v->fraCoach->isVisible())
            v->btnfraCoach_Click(0);
    };
    ExpectNoDeadButtons(QStringLiteral("viewer with the section settings and the coaching panel"),
                        [this, open]() -> QWidget* {
                            road.Reset();
                            frmAnimationPitch* v = road.ListViewer(3, 11);
                            open();
                            return v;
                        },
                        kViewerAllowed, open);
}

TEST_F(DeadControls, EditorOnBothRoads)
{
    for (short category : {3, 5, 8, 11}) {
        ExpectNoDeadButtons(QStringLiteral("editor, direct entry, category %1").arg(category),
                            [this, category] {
                                road.Reset();
                                return AtRest(road.DirectEditor(category));
                            },
                            kEditorAllowed, EditorAtRest);
    }
    for (short category : {5, 11}) {
        road.Reset();
        if (!road.ListEditor(category))
            continue;  // no scene of the category to open from a list
        ExpectNoDeadButtons(QStringLiteral("editor from the data selection, category %1").arg(category),
                            [this, category] {
                                road.Reset();
                                return AtRest(road.ListEditor(category));
                            },
                            kEditorAllowed, EditorAtRest);
    }
}

TEST_F(DeadControls, EditorPhotoWorkWithAPhotoLoaded)
{
    const QString photo = roots.dataRoot() + QStringLiteral("/match.png");
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 40));
    ASSERT_TRUE(image.save(photo));
    // The photo bar open and a photo loaded: the correspondence panel is
    // shown and the image panel can be opened.
    ExpectNoDeadButtons(QStringLiteral("editor photo work"), [this, photo]() -> QWidget* {
        road.Reset();
        frmAnimationMake* e = road.ListEditor(11);
        if (!e)
            return nullptr;
        e->btnGazo[0]->click();
        dialogs.fileAnswers.push_back(photo);
        e->btnGazo[2]->click();
        test::WindowRoad::Settle();
        return e->fraGazoFile->isVisible() ? AtRest(e) : nullptr;
    }, kEditorAllowed, EditorAtRest);
}

TEST_F(DeadControls, PitchPreviewsOfferOnlyABoardThatExists)
{
    // Level 1 opens the scene editor, level 2 the viewer.
    frmTacticsSubMenu* list = road.DataSelection(1);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->fraPitch->isHidden());
    for (PictureBox* p : {list->Picture1, list->Picture2})
        EXPECT_TRUE(p->isEnabled()) << p->objectName().toStdString();
    road.Reset();
    list = road.DataSelection(2);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->fraPitch->isHidden());
    EXPECT_TRUE(list->Picture1->isEnabled());
    EXPECT_TRUE(list->Picture2->isEnabled());
}

TEST_F(DeadControls, SceneLengthLabelOpensTheSectionSettings)
{
    frmAnimationPitch* viewer = road.DirectViewer(11);
    ASSERT_TRUE(viewer);
    for (const char* name : {"lblSceneLength", "lblAnime"}) {
        QWidget* label = viewer->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(label) << name;
        viewer->fraAnime->hide();
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
        ASSERT_TRUE(viewer->fraAnime->isVisible()) << name;
        // The panel holds the section's play time, ready to change.
        EXPECT_TRUE(viewer->txtTimeTime3->isVisible());
        EXPECT_TRUE(viewer->Command4->isEnabled());
        EXPECT_EQ(viewer->txtTimeTime3->text(), viewer->lblSceneLength->text()) << name;
        EXPECT_TRUE(viewer->btnPlay[0]->isVisible());
    }
}

TEST_F(DeadControls, ShotAnalysis)
{
    // Each shot flies to its end before the next press.
    const auto shotEnds = [] {
        auto* w = forms::FindAs<frmShootShutter>(QStringLiteral("frmShootShutter"));
        QElapsedTimer t;
        t.start();
        while (w && w->ShotRunning() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The walk starts on a window with one shot played: a shot's first
    // visible move comes with the clock's first tick, 10 ms after the press,
    // and on a fresh window Clear has nothing to clear.
    ExpectNoDeadButtons(QStringLiteral("shot analysis"),
                        [this, shotEnds] {
                            road.Reset();
                            road.MainMenu(11)->Command2->click();
                            test::WindowRoad::Settle();
                            auto* w = forms::FindAs<frmShootShutter>(QStringLiteral("frmShootShutter"));
                            if (w) {
                                w->btnCalc[0]->click();
                                shotEnds();
                            }
                            return w;
                        },
                        {}, shotEnds);
}

TEST_F(DeadControls, EyeChecks)
{
    // Opened as the vision menu opens it, once for each check.
    for (short type : {0, 1, 2, 3}) {
        ExpectNoDeadButtons(QStringLiteral("eye check %1").arg(type), [this, type] {
            road.Reset();
            gExerciseType = type;
            forms::Show(QStringLiteral("frmOpticalVisionTest"));
            test::WindowRoad::Settle();
            return forms::Find(QStringLiteral("frmOpticalVisionTest"));
        });
    }
}

TEST_F(DeadControls, KanjiTrainings)
{
    // The speed reading in each of its modes, opened as its menus open it.
    const AllowList speedReading = {
        {QStringLiteral("fraTool/btnStart"), QStringLiteral("\"開始\" shows the first character one interval later")},
        {QStringLiteral("fraTool/btnStop"),
         QStringLiteral("\"停止\" at rest goes on from the current character one interval later")},
    };
    for (short mode : {0, 1, 2, 10}) {
        ExpectNoDeadButtons(QStringLiteral("kanji speed reading, mode %1").arg(mode), [this, mode] {
            road.Reset();
            gExerciseType = mode;
            QWidget* w = forms::Show(QStringLiteral("frmSokudokuKanji"));
            test::WindowRoad::Settle();
            return w;
        }, speedReading);
    }
    const AllowList easyTraining = {
        {QStringLiteral("fraTool/btnStart_0"),
         QStringLiteral("\"眼球運動\" shows its first character one interval later (\"周辺視野\" lays out its grid at once)")},
        {QStringLiteral("fraTool/btnStart_3"),
         QStringLiteral("\"視線移動\" shows its first character one interval later (\"瞬間視\" lays out its row at once)")},
        {QStringLiteral("fraTool/btnStop"), QStringLiteral("\"停止\" stops the display; the characters on show stay")},
    };
    ExpectNoDeadButtons(QStringLiteral("kanji easy training"), [this] {
        road.Reset();
        gExerciseType = 3;
        QWidget* w = forms::Show(QStringLiteral("frmVisionKanji"));
        test::WindowRoad::Settle();
        return w;
    }, easyTraining);
}


TEST_F(DeadControls, SportsVisionMenuAndTests)
{
    ExpectNoDeadButtons(QStringLiteral("sports-vision menu"), [this] {
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        return forms::Find(QStringLiteral("frmVisionMenu"));
    });
    // The reaction tests open with one trial answered, so that a new start
    // has a result row to empty (on a fresh window it only starts the
    // foreperiod, whose stimulus follows after a second).
    ExpectNoDeadButtons(QStringLiteral("reaction tests"), [this]() -> QWidget* {
        road.Reset();
        road.MainMenu(11)->Command4->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmReflexesTest1>(QStringLiteral("frmReflexesTest1"));
        if (w) {
            w->btnStart->click();
            w->Timer1_Timer();
            w->lblTest1_MouseDown(0, 1);
        }
        return w;
    });
    ExpectNoDeadButtons(QStringLiteral("gaze test"), [this]() -> QWidget* {
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        if (!menu)
            return nullptr;
        menu->btnTest[4]->click();
        test::WindowRoad::Settle();
        return forms::Find(QStringLiteral("frmPlayViewGame1"));
    });
    // The vision tests open with one trial answered, so that a new start has
    // a result row to empty (its first stimulus follows 1.5 s later).
    for (int test : {0, 2, 3}) {
        ExpectNoDeadButtons(QStringLiteral("vision test %1").arg(test), [this, test]() -> QWidget* {
            road.Reset();
            road.MainMenu(11)->Command6->click();
            test::WindowRoad::Settle();
            auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
            if (!menu)
                return nullptr;
            menu->btnTest[test]->click();
            test::WindowRoad::Settle();
            auto* w = forms::FindAs<frmSportsVisionTest>(QStringLiteral("frmSportsVisionTest"));
            if (w) {
                w->btnStart->click();
                w->Timer1_Timer();
                w->TakeMouseAnswer(1);
            }
            return w;
        });
    }
}

TEST_F(DeadControls, StrategyDiagramListOnABuiltInAndOnAnOwnDiagram)
{
    // The list of each level, with the first diagram chosen.
    const auto openList = [this](short level) -> frmTboardCtrl* {
        road.Reset();
        road.MainMenu(11)->btnTboard[size_t(level - 1)]->click();
        test::WindowRoad::Settle();
        auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        if (list && list->Grid().Rows() > 1)
            list->ClickRow(1);
        return list;
    };
    for (short level : {1, 2, 3})
        ExpectNoDeadButtons(QStringLiteral("strategy-diagram list, level %1").arg(level), [&] { return openList(level); });
    // The user's own diagram: a copy of the first one, which the list selects.
    ExpectNoDeadButtons(QStringLiteral("strategy-diagram list, own diagram"), [&]() -> QWidget* {
        frmTboardCtrl* list = openList(2);
        if (!list)
            return nullptr;
        dialogs.inputAnswers.push_back(QStringLiteral("自作の作戦図"));
        list->btnCopy->click();
        if (!list->btnChange->isEnabled())
            return nullptr;
        // A text typed, so that "変更" has something to store.
        list->txtScene->setText(list->txtScene->text() + QStringLiteral("改"));
        return list;
    });
}

TEST_F(DeadControls, StrategyBoardOnEveryEntry)
{
    // Buttons of the board whose work shows nowhere at once.
    const AllowList allowed = {
        {QStringLiteral("fraSlider/btnKeyFr_0"),
         QStringLiteral("\"配置1\" loads the first placement, which the board shows on opening")},
        {QStringLiteral("Frame1/btnKeyFr3_1"),
         QStringLiteral("\"▶\" with no later stored placement finds none: nothing to show")},
        {QStringLiteral("Frame1/btnKeyFr3_0"),
         QStringLiteral("\"◀\" on the first placement reloads it as shown: nothing to show")},
        {QStringLiteral("fraInfo/btnInfo"),
         QStringLiteral("\"設定\" stores the typed placement texts in the scene; the boxes show them already")},
        {QStringLiteral("fraSlider/btnKeyFr1_0"),
         QStringLiteral("\"設定\" stores the first placement as the board shows it; its button is white already")},
        {QStringLiteral("fraDisp/btnLine_2"),
         QStringLiteral("\"登録\" stores the analysis-line switches in the scene; the save question on closing shows it")},
        {QStringLiteral("fraArea/btnFraArea_2"),
         QStringLiteral("\"登録\" stores the compact-area switch in the scene; the save question on closing shows it")},
        {QStringLiteral("fraLink/btnFraLink_2"),
         QStringLiteral("\"登録\" stores the link-line display switch in the scene; the save question on closing shows it")},
        {QStringLiteral("fraSpace/btnSpace_0"),
         QStringLiteral("\"コピー\" copies the free spaces to the chosen placement; they show when that placement is shown")},
        {QStringLiteral("fraPitchTool/btnKiseki"),
         QStringLiteral("\"選手軌跡\" draws the trails into the pitch picture, whose pixels the walk does not compare")},
        {QStringLiteral("fraPitchTool/btnPicClear_1"),
         QStringLiteral("\"消去\" clears drawn figures and trails; at rest none are drawn (\"選手軌跡\" draws them)")},
        {QStringLiteral("fraDraw/btnPicClear_0"),
         QStringLiteral("\"消去\" clears drawn figures and trails; at rest none are drawn (\"選手軌跡\" draws them)")},
    };
    // The board of each entry: the direct ones, and through the list.
    const auto openBoard = [this](int entry) -> QWidget* {
        road.Reset();
        road.MainMenu(11)->btnTboard[size_t(entry)]->click();
        test::WindowRoad::Settle();
        if (entry <= 2) {
            auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
            if (!list || list->Grid().Rows() < 2)
                return nullptr;
            list->ClickRow(1);
            list->Picture1_Click();
            test::WindowRoad::Settle();
        }
        return forms::Find(QStringLiteral("frmSimpleTboard"));
    };
    for (int entry : {0, 2, 3, 4})
        ExpectNoDeadButtons(QStringLiteral("strategy board, entry %1").arg(entry), [&] { return openBoard(entry); },
                            allowed);
}

TEST_F(DeadControls, Digitiser)
{
    // Every photo choice of the walk names a real photo, and the size boxes
    // hold a size other than the pitch shown, so "変更" has work to show.
    QImage photo(800, 450, QImage::Format_RGB32);
    photo.fill(QColor(90, 120, 160));
    const QString path = QDir(roots.dataRoot()).filePath(QStringLiteral("walk.jpg"));
    ASSERT_TRUE(photo.save(path, "JPG"));
    for (int i = 0; i < 20; ++i) {
        dialogs.fileAnswers.push_back(path);
        dialogs.colorAnswers.push_back(QColor(255, 255, i * 10));
    }
    const AllowList allowed = {
        {QStringLiteral("fraGazo/Command2"),
         QStringLiteral("\"やり直し\" restarts the four-point clicks; right after a photo is loaded none was made, so the fresh start looks the same")},
        {QStringLiteral("fraGazo/Command3"),
         QStringLiteral("\"中止\" with a photo restarts the four-point clicks as \"やり直し\" does")},
        {QStringLiteral("Frame3/btnSave_1"),
         QStringLiteral("\"登録\" again stores the working photo under a row that already has it; the stored row changes, the window does not")},
    };
    ExpectNoDeadButtons(QStringLiteral("digitiser"), [this]() -> QWidget* {
        road.Reset();
        ResetDigitiserState();
        frmDigitizer* w = road.Digitiser();
        if (w)
            w->txtWidth->setText(QStringLiteral("90"));
        return w;
    }, allowed);
}
TEST_F(DeadControls, PlayerSetupOverTheViewerAndForANewScene)
{
    // The colour dialog is answered with a colour for each team button.
    dialogs.colorAnswers = {QColor(200, 0, 0), QColor(0, 0, 200)};
    ExpectNoDeadButtons(QStringLiteral("player setup over the viewer"), [this]() -> QWidget* {
        road.Reset();
        frmAnimationPitch* viewer = road.DirectViewer(11);
        if (!viewer)
            return nullptr;
        viewer->btnPlayer->click();
        test::WindowRoad::Settle();
        return forms::Find(QStringLiteral("frmGamePlayer"));
    });
    dialogs.colorAnswers = {QColor(200, 0, 0), QColor(0, 0, 200)};
    ExpectNoDeadButtons(QStringLiteral("player setup for a new scene"), [this]() -> QWidget* {
        road.Reset();
        frmTacticsSubMenu* list = road.DataSelection(2);
        if (!list)
            return nullptr;
        list->btnAdd->click();
        test::WindowRoad::Settle();
        auto* w = forms::Find(QStringLiteral("frmGamePlayer"));
        // A name and a subject, so that the save has what it needs.
        if (auto* name = w ? w->findChild<QLineEdit*>(QStringLiteral("txtName")) : nullptr)
            name->setText(QStringLiteral("新しい場面"));
        if (auto* theme = w ? w->findChild<QLineEdit*>(QStringLiteral("txtTheme")) : nullptr)
            theme->setText(QStringLiteral("テーマ"));
        return w;
    });
}
