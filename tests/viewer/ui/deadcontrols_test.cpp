// No dead controls: every enabled, visible button of the built windows does
// something a user can see when it is pressed. Each window is walked button by
// button (the buttons of a panel that a press opens join the walk), with the
// dialog answers left at their safe defaults. A press counts as acting when
// afterwards a box was asked for, or some visible widget of a shown window
// changed: shown or hidden, moved, enabled or disabled, its text, value,
// choice or picture. A press that leaves the window opens it afresh for the
// rest of the walk.
#include "analysis/ui/frmShootShutter.h"
#include "board/ui/BoardControls.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "editor/ui/frmAnimationMake.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QAbstractSlider>
#include <QElapsedTimer>
#include <QApplication>
#include <QComboBox>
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
    {QStringLiteral("fraSpace/btnSpace_0"),
     QStringLiteral("\"コピー\" copies the free spaces to the chosen point; they show when that point is shown")},
    {QStringLiteral("fraSpace/btnSpace_1"),
     QStringLiteral("\"目印消\" clears the work point's free-space marks; a scene without marks has none to clear")},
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

TEST_F(DeadControls, SceneLengthLabelOpensNoEmptyPanel)
{
    frmAnimationPitch* viewer = road.DirectViewer(11);
    ASSERT_TRUE(viewer);
    QWidget* label = viewer->findChild<QWidget*>(QStringLiteral("lblSceneLength"));
    ASSERT_TRUE(label);
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QApplication::sendEvent(label, &release);
    EXPECT_TRUE(viewer->fraAnime->isHidden());
    EXPECT_TRUE(viewer->btnPlay[0]->isVisible());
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
