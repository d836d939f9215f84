// A coach's work on the program's own roads, driven like a user: the team
// and player setup window on its first opening, the boards' close question
// for a changed scene, a clean error log when the scene editor opens, the
// active window's name after every main-menu entry, and a scene saved in the
// editor coming back exactly as saved.
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/ui/BoardControls.h"
#include "board/ui/frmGamePlayer.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/MenuNavigation.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneList.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class WorkKept : public ::testing::Test {
protected:
    void TearDown() override { SetClockForTest({}); }

    static QString Log()
    {
        QFile f(ErrorLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    // Events handled for a while, as between a user's actions.
    static void Pause(int ms = 150)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            test::WindowRoad::Settle();
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// A left click in the middle of a widget, as the mouse gives it.
void Click(QWidget* w, QPoint at = {})
{
    const QPointF p = at.isNull() ? QPointF(w->rect().center()) : QPointF(at);
    const QPointF g = w->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        Key(w, 0, Qt::NoModifier, QString(c));
}

// A player marker dragged by the mouse.
void Drag(PieceImage* marker, int dx, int dy)
{
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 5 + dx, 5 + dy);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5 + dx, 5 + dy);
}

// Columns of a box's picture holding the dark pixels of its text.
int FirstInkColumn(QWidget* box)
{
    const QImage img = box->grab().toImage();
    for (int x = 0; x < img.width(); ++x)
        for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y)
            if (img.pixelColor(x, y).lightness() < 100)
                return x;
    return -1;
}

}  // namespace

// ---- The team and player setup window on its first opening ----------------------------

TEST_F(WorkKept, TheSetupWindowShowsTheScenesNamesOnItsFirstOpeningAndATypedNameReplacesThem)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    // The scene's roster as stored: every text blank-padded to its width.
    const QString name1 = Trim(gTeam1Header[1].dt006);
    const QString short2 = Trim(gTeam1Header[2].dt007);
    ASSERT_FALSE(name1.isEmpty());
    ASSERT_EQ(gTeam1Header[1].dt006.size(), 40);
    ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmGamePlayer")));

    e->btnPlayer->click();
    Pause();
    auto* w = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->txtName1[size_t(i)]->text(), Trim(gTeam1Header[i + 1].dt006));
        EXPECT_EQ(w->txtNamae2[size_t(i)]->text(), Trim(gTeam2Header[i + 1].dt007));
        EXPECT_EQ(w->cmbPos1[size_t(i)]->currentText(), Trim(gTeam1Header[i + 1].dt008));
    }
    // What the user sees: the text from its first character.
    for (QWidget* box : std::initializer_list<QWidget*>{w->txtName1[0], w->txtNamae1[1], w->cmbPos1[0]}) {
        const int ink = FirstInkColumn(box);
        EXPECT_GE(ink, 0) << box->objectName().toStdString();
        EXPECT_LT(ink, 16) << box->objectName().toStdString();
    }

    // The user clicks into the name box, selects what it shows and types.
    QLineEdit* box = w->txtName1[0];
    Click(box);
    Key(box, Qt::Key_A, Qt::ControlModifier);
    Type(box, QStringLiteral("Suzuki"));
    EXPECT_EQ(box->text(), QStringLiteral("Suzuki"));
    // A short name typed at the end of what the box shows.
    QLineEdit* shortBox = w->txtNamae1[1];
    Click(shortBox);
    Key(shortBox, Qt::Key_End);
    Type(shortBox, QStringLiteral("X"));
    w->btnFraPlayer->click();
    Pause();

    EXPECT_EQ(gTeam1Header[1].dt006, PadTo(QStringLiteral("Suzuki"), 40));
    EXPECT_EQ(gTeam1Header[2].dt007, PadTo(short2 + QStringLiteral("X"), 20));
    // Rows left alone keep their texts at the fields' widths.
    EXPECT_EQ(gTeam1Header[3].dt006.size(), 40);
    EXPECT_EQ(gTeam2Header[17].dt008.size(), 20);
    EXPECT_TRUE(e->isVisible());
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    e->Command2->click();
    test::WindowRoad::Settle();
}

// ---- The close question of a changed scene -----------------------------------------

TEST_F(WorkKept, ClosingTheEditorOnAChangedBuiltInSceneAsksAndKeepsItAsANewScene)
{
    const QString close = QStringLiteral("終了しますか？");
    const QString save = QStringLiteral("データは変更されています。保存しますか？");
    const QString asNew = QStringLiteral("新しい戦術分析データとして登録しますか？");
    struct Case {
        bool change;
        std::deque<MsgResult> answers;
        QStringList asked;
        bool saved;
    };
    const Case cases[] = {
        {false, {MsgResult::Yes}, {close}, false},
        {true, {MsgResult::Yes, MsgResult::No}, {close, save}, false},
        {true, {MsgResult::Yes, MsgResult::Yes, MsgResult::No}, {close, save, asNew}, false},
        {true, {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}, {close, save, asNew}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        road.Reset();
        frmAnimationMake* e = road.DirectEditor(11);
        ASSERT_TRUE(e);
        ASSERT_GT(gDataSource, 10);  // a built-in scene
        if (c.change)
            Drag(e->imgPly1[5], 20, 10);
        dialogs.messages.clear();
        dialogs.messageAnswers = c.answers;
        const QString name = QStringLiteral("残した場面%1").arg(n++);
        dialogs.inputAnswers = {name};
        e->Command2->click();
        test::WindowRoad::Settle();
        EXPECT_EQ(dialogs.messages, c.asked);
        EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationMake")));
        LoadSceneList();
        bool listed = false;
        for (int i = 1; i <= gSceneCount; ++i)
            listed = listed || Trim(gSceneList[i].dt023) == name;
        EXPECT_EQ(listed, c.saved);
    }
}

TEST_F(WorkKept, ClosingTheStrategyBoardOnAChangedBuiltInDiagramAsks)
{
    frmMainMenu* menu = road.MainMenu(11);
    menu->findChild<QPushButton*>(QStringLiteral("btnTboard_3"))->click();
    test::WindowRoad::Settle();
    auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(b);
    ASSERT_GT(gDataSource, 10);
    // A note typed for the tactic and taken over.
    b->txtInfo1->setText(QStringLiteral("ここで数的優位"));
    b->btnInfo->click();
    ASSERT_EQ(gSceneDirty, 1);
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("残した作戦図")};
    b->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("終了しますか？"),
                                             QStringLiteral("データは変更されています。保存しますか？"),
                                             QStringLiteral("新しい作戦図として登録しますか？")}));
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));
    EXPECT_EQ(gDataSource, 1);
}

TEST_F(WorkKept, ClosingTheViewerOnAChangedBuiltInSceneAsks)
{
    auto* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    ASSERT_GT(gDataSource, 10);
    Drag(v->imgPly1[5], 20, 10);
    ASSERT_EQ(gSceneDirty, 1);
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    v->Command2->click();
    test::WindowRoad::Settle();
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("終了しますか？"),
                                             QStringLiteral("データは変更されています。保存しますか？")}));
}

// ---- The error log when the scene editor opens --------------------------------------

TEST_F(WorkKept, OpeningTheSceneEditorOnEveryRoadLogsNothing)
{
    for (const short category : {short(11), short(8), short(5), short(3)}) {
        SCOPED_TRACE(category);
        road.Reset();
        frmAnimationMake* e = road.DirectEditor(category);
        ASSERT_TRUE(e);
        Pause();
        // The user's first steps on the board.
        e->btnKeyFr[4]->click();
        e->btnKeyFr[3]->click();
        EXPECT_EQ(Log().toStdString(), "");
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
        e->Command2->click();
        for (const short layout : {short(0), short(1)}) {
            SCOPED_TRACE(layout);
            road.Reset();
            if (frmAnimationMake* l = road.ListEditor(category, layout)) {
                Pause();
                EXPECT_TRUE(l->isVisible());
                l->btnKeyFr[4]->click();
                l->btnKeyFr[3]->click();
                dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
                l->Command2->click();
            }
            EXPECT_EQ(Log().toStdString(), "");
        }
    }
}

TEST_F(WorkKept, OpeningTheSceneEditorAgainAfterOtherBoardsLogsNothing)
{
    // One session: the editor, the viewer and the strategy board opened
    // and closed in turn from the main menu, then the editor from the list.
    const char* entries[] = {"btnTmake_0", "btnTactics_0", "btnTmake_0", "btnTboard_3", "btnTmake_0"};
    for (const short category : {short(11), short(8)}) {
        for (const char* control : entries) {
            SCOPED_TRACE(control);
            frmMainMenu* menu = road.MainMenu(category);
            Pause();
            Click(menu->findChild<QPushButton*>(QString::fromLatin1(control)));
            Pause();
            QWidget* board = QApplication::activeWindow();
            ASSERT_TRUE(board);
            if (auto* e = qobject_cast<frmAnimationMake*>(board)) {
                e->btnKeyFr[4]->click();
                e->btnPlayer->click();
                Pause();
                if (auto* w = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer")))
                    w->btnFraPlayer->click();
                Pause();
            }
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
            board->close();
            Pause();
            EXPECT_EQ(Log().toStdString(), "");
        }
        frmAnimationMake* l = road.ListEditor(category, 1);
        ASSERT_TRUE(l);
        Pause();
        l->btnPlayer->click();
        Pause();
        EXPECT_EQ(Log().toStdString(), "");
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
        l->close();
        Pause();
    }
}

// ---- The active window after the main menu's entries ------------------------------

TEST_F(WorkKept, TheActiveNameIsTheWindowInFrontAfterEveryMainMenuEntry)
{
    for (const MenuEntry& entry : MenuEntries()) {
        SCOPED_TRACE(entry.control.toStdString());
        // The menu clicked as soon as it shows (its activation still on its
        // way) and clicked after it has settled as the active window.
        for (const bool settled : {false, true}) {
            SCOPED_TRACE(settled);
            road.Reset();
            frmMainMenu* menu = road.MainMenu(11);
            if (settled) {
                menu->activateWindow();
                Pause();
            }
            auto* button = menu->findChild<QPushButton*>(entry.control);
            ASSERT_TRUE(button);
            if (!button->isEnabled() || !button->isVisibleTo(menu))
                continue;
            Click(button);
            Pause(300);
            QWidget* front = forms::Find(entry.form);
            ASSERT_TRUE(front);
            EXPECT_TRUE(front->isVisible());
            EXPECT_EQ(gActiveFormName.toStdString(), entry.form.toStdString());
            if (QWidget* active = QApplication::activeWindow()) {
                EXPECT_EQ(active->objectName().toStdString(), entry.form.toStdString());
            }
        }
    }
}

// ---- A scene saved in the editor comes back exactly --------------------------------

TEST_F(WorkKept, AMovedPlayerSavedInTheEditorReopensFloatExactWhateverCameBefore)
{
    // Every save draws the stored scaling factors from the clock: each round
    // saves under other factors.
    qint64 ms = 1'700'000'000'000;
    SetClockForTest([&ms] { return QDateTime::fromMSecsSinceEpoch(ms); });
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    QStringList builtIn;
    for (int i = 0; i < e->cmbTheme->count(); ++i)
        builtIn << e->cmbTheme->itemText(i);
    ASSERT_GE(builtIn.size(), 2);
    auto pick = [e](const QString& text) {
        const int i = e->cmbTheme->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        e->cmbTheme->setCurrentIndex(i);
        e->cmbTheme_Click();
    };
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        ms += 7919 * (round + 1);
        // Another scene before, each round a different one.
        pick(builtIn[round % builtIn.size()]);
        e->txtPoint->setText(QStringLiteral("60"));
        e->txtPoint_KeyDown(13);
        Drag(e->imgPly1[1 + round % 11], 7 + round, 3 + 2 * round % 13);
        e->btnKeyFr[1]->click();
        const PlayerMotionRec moved = gTeam1Motion(1 + round % 11, 60);
        auto t1 = gTeam1Motion;
        auto t2 = gTeam2Motion;
        const QString name = QStringLiteral("保存%1").arg(round);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {name};
        e->btnDataProc[0]->click();
        ASSERT_EQ(Trim(gSceneHeader.dt023), name);
        pick(builtIn[(round + 1) % builtIn.size()]);
        pick(name);
        ASSERT_EQ(Trim(gSceneHeader.dt023), name);
        EXPECT_EQ(gTeam1Motion(1 + round % 11, 60).dt007, moved.dt007);
        EXPECT_EQ(gTeam1Motion(1 + round % 11, 60).dt008, moved.dt008);
        int differing = 0;
        for (int p = 1; p <= 17; ++p)
            for (int j = 0; j <= 100; ++j) {
                differing += gTeam1Motion(p, j).dt007 != t1(p, j).dt007 || gTeam1Motion(p, j).dt008 != t1(p, j).dt008;
                differing += gTeam2Motion(p, j).dt007 != t2(p, j).dt007 || gTeam2Motion(p, j).dt008 != t2(p, j).dt008;
            }
        EXPECT_EQ(differing, 0);
    }
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    e->Command2->click();
}
