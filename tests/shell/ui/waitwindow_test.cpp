// The wait window's look and the cost of its face: its captions ask for the
// rounded Gothic face; where that face is not installed they ask straight for
// the program's usual face, the one a search for the missing face ends with,
// so the window looks the same without the search.
//
// And what turns while it is up: only what it needs to be drawn. The timers
// wait until the work it stands for is done; the user's input made while it
// is up is dropped, never delivered afterwards to what the work leads to.
#include "shell/ui/frmWait.h"

#include "app/AppState.h"
#include "app/ShellHooks.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtDialogs.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/DataSelectWorld.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "support/WindowSystemInput.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <cstdio>
#include <sys/time.h>

using namespace kv;

void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

const QString kWaitFace = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");

QImage shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(WaitWindow, CaptionsAskForAnInstalledFaceAndLookAsTheNamedFace)
{
    frmWait wait;
    const QImage drawn = shot(wait);

    // The same window with its captions in the named face, as the window
    // has always asked for it.
    frmWait named;
    QFont asked(kWaitFace);
    asked.setPointSizeF(21.75);
    asked.setBold(true);
    for (QLabel* l : {named.Label1, named.Label2})
        l->setFont(asked);
    const QImage expected = shot(named);

    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_TRUE(drawn == expected) << "the wait window's pixels differ from the named face's";

    for (QLabel* l : {wait.Label1, wait.Label2}) {
        SCOPED_TRACE(l->objectName().toStdString());
        const QFont f = l->font();
        EXPECT_TRUE(f.bold());
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 21.75);
        if (QFontDatabase::hasFamily(kWaitFace)) {
            EXPECT_EQ(f.family(), kWaitFace);
        } else {
            // No face that neither the font database nor the program's usual
            // font has: Qt would search for it at every new size and script.
            QStringList usual = QApplication::font().families();
            usual << QApplication::font().family();
            QStringList asks = f.families();
            asks << f.family();
            for (const QString& family : asks)
                EXPECT_TRUE(usual.contains(family) || QFontDatabase::hasFamily(family)) << family.toStdString();
        }
    }
}

namespace {

// A window whose press starts long work with the wait window up (`work`);
// it notes what reached it during that work and after it.
class BusyOnPress : public QWidget {
public:
    std::function<void()> work;
    QStringList within;
    QStringList after;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        note(QStringLiteral("press"));
        // A timer due before the work begins (a zero interval would be a
        // posted call, not a timer).
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { note(QStringLiteral("timer")); });
        QThread::msleep(5);
        m_working = true;
        work();
        m_working = false;
    }
    void mouseReleaseEvent(QMouseEvent*) override { note(QStringLiteral("release")); }
    void keyPressEvent(QKeyEvent*) override { note(QStringLiteral("key")); }

private:
    void note(const QString& what) { (m_working ? within : after) << what; }
    bool m_working = false;
};

}  // namespace

// A press, its release and a key come from the window system together; the
// press's handler shows the wait window (and keeps it painted on) over its
// work, then hides it. The
// release (the end of the press that started the work) and a timer due
// meanwhile arrive after the work, once each, in their order; the key, made
// while the window was up, never arrives.
TEST(WaitWindow, TheReleaseOfTheStartingPressAndTheTimersWaitUntilTheWorkIsDone)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    forms::ResetForTest();
    forms::Register(QStringLiteral("frmWait"), [] { return new frmWait; });
    const auto unload = qScopeGuard([] {
        HideWait();
        forms::ResetForTest();
    });
    const struct {
        const char* what;
        std::function<void()> work;
    } works[] = {
        {"shown, then hidden",
         [] {
             ShowWait();
             HideWait();
         }},
        {"shown, then kept painted, then hidden",
         [] {
             ShowWait();
             // Past the keeper's pause between two paints.
             QThread::msleep(50);
             KeepWaitPainted();
             HideWait();
         }},
    };
    for (const auto& c : works) {
        SCOPED_TRACE(c.what);
        HideWait();
        BusyOnPress w;
        w.work = c.work;
        w.setFocusPolicy(Qt::StrongFocus);
        w.resize(200, 120);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        w.setFocus();
        QWindow* window = w.windowHandle();
        test::WindowSystemInput::MouseButton(window, QPoint(60, 50), QEvent::MouseButtonPress);
        test::WindowSystemInput::MouseButton(window, QPoint(60, 50), QEvent::MouseButtonRelease);
        test::WindowSystemInput::KeyPress(window, Qt::Key_A, QStringLiteral("a"));
        for (int turn = 0; turn < 200 && w.after.size() < 3; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(w.within, QStringList{});
        EXPECT_EQ(w.after,
                  (QStringList{QStringLiteral("press"), QStringLiteral("release"), QStringLiteral("timer")}));
    }
}

// The user's road: the list of own scenes is open, an older copy of the
// database that lacks a listed scene is put at the name, and the user clicks
// a row: the store meets the other file with the wait window up. A scene
// the copy lacks is refused once, in words, and nothing else is chosen; a
// scene it holds is chosen, without a word.
TEST(WaitWindow, AClickOnARowMetWithAnotherFileAtTheNameIsTakenOnce)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::EnterDataSelectWorld([] { return new QWidget; });
    forms::Register(QStringLiteral("frmWait"), [] { return new frmWait; });
    SetWaitWindow(ShowWait, HideWait);
    SetWaitWindowKeeper(KeepWaitPainted);
    const auto leave = qScopeGuard([] {
        HideWait();
        SetWaitWindow({}, {});
        SetWaitWindowKeeper({});
        test::LeaveDataSelectWorld();
    });

    // Three own copies of a built-in scene; the older copy of the database
    // lacks the second.
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    QStringList ids;
    for (const char* name : {"Scene A", "Scene B", "Scene C"}) {
        test::clickRow(w, test::rowOf(w, QStringLiteral("System25301")));
        dialogs.inputAnswers.push_back(QString::fromUtf8(name));
        w->btnCopy->click();
        ids << test::cell(w, gSelGridRow, 17);
    }
    ASSERT_EQ(ids.size(), 3);
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    const QString newer = roots.base() + QStringLiteral("/newer.mdb");
    const QString older = roots.base() + QStringLiteral("/older.mdb");
    ASSERT_TRUE(QFile::copy(gUserDbPath, newer));
    ASSERT_TRUE(QFile::copy(gUserDbPath, older));
    {
        SceneDatabase db;
        db.Open(older);
        QStringList tables = SceneDetailTables();
        tables << QStringLiteral("PwData05Tbl01") << QStringLiteral("PwData05Tbl03");
        tables.removeDuplicates();
        for (const QString& t : tables)
            db.Exec(QStringLiteral("DELETE FROM %1 WHERE RTRIM(Scene_ID) = ?").arg(t), {ids[1]});
        db.Close();
    }
    const auto renameIn = [&roots](const QString& from) {
        const QString moved = roots.base() + QStringLiteral("/moved.mdb");
        QFile::remove(moved);
        return QFile::copy(from, moved)
               && std::rename(QFile::encodeName(moved).constData(), QFile::encodeName(gUserDbPath).constData()) == 0;
    };

    const struct {
        const char* what;
        QString clicked;
        bool copyHoldsIt;
    } clicks[] = {
        {"a scene the copy lacks", ids[1], false},
        {"a scene the copy holds", ids[2], true},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(renameIn(newer));
        w = test::openDataSelect(0);
        ASSERT_TRUE(w);
        test::clickRow(w, test::rowOf(w, ids[0]));
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), ids[0]);
        for (int turn = 0; turn < 100; ++turn)
            QCoreApplication::processEvents();
        ASSERT_TRUE(renameIn(older));
        dialogs.messages.clear();

        // The press and its release, as the window system hands them over.
        QTableWidget* g = w->grdScene;
        const QModelIndex at = g->model()->index(test::rowOf(w, c.clicked) - 1, 0);
        g->doItemsLayout();
        g->scrollTo(at);
        const QPoint p = g->viewport()->mapTo(w, g->visualRect(at).center());
        test::WindowSystemInput::MouseButton(w->windowHandle(), p, QEvent::MouseButtonPress);
        test::WindowSystemInput::MouseButton(w->windowHandle(), p, QEvent::MouseButtonRelease);
        for (int turn = 0; turn < 100; ++turn)
            QCoreApplication::processEvents();

        if (c.copyHoldsIt) {
            EXPECT_EQ(dialogs.messages, QStringList{});
            EXPECT_EQ(Trim(gSceneHeader.Scene_ID), c.clicked);
            EXPECT_EQ(gSelGridRow, test::rowOf(w, c.clicked));
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{SceneNotStoredMessage(QStringLiteral("場面を開けませんでした。"))});
            EXPECT_EQ(test::rowOf(w, c.clicked), -1);
            EXPECT_EQ(gSelGridRow, 0);
        }
        EXPECT_EQ(test::rowOf(w, ids[1]), -1);
        EXPECT_EQ(test::highlighted(w), gSelGridRow);
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

namespace {

using test::WindowSystemInput;

// The program's wait window, with what the user does while it is up done
// once, just after it is shown (`during`): queued as the window system
// queues it, handled whenever the program next handles events.
class WaitWithInput {
public:
    WaitWithInput()
    {
        forms::Register(QStringLiteral("frmWait"), [] { return new frmWait; });
        SetWaitWindow(
            [this] {
                ShowWait();
                ++shown;
                if (during)
                    std::exchange(during, nullptr)();
            },
            HideWait);
        SetWaitWindowKeeper(KeepWaitPainted);
    }
    ~WaitWithInput()
    {
        HideWaitWindow();
        SetWaitWindow({}, {});
        SetWaitWindowKeeper({});
    }
    WaitWithInput(const WaitWithInput&) = delete;
    WaitWithInput& operator=(const WaitWithInput&) = delete;

    std::function<void()> during;
    int shown = 0;
};

// A key pressed and let go as the window system hands it over: to the
// window, or without one to the window that has the focus when it is
// handled.
void typeKey(Qt::Key key, QWindow* window = nullptr)
{
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                       : key == Qt::Key_Space  ? QStringLiteral(" ")
                                               : QString();
    WindowSystemInput::KeyClick(window, key, text);
}

// The message boxes on the real dialogs, looked at by the user: a box still
// open once its own loop has turned a few times (the input queued before it
// has been handled then) was seen unanswered, and the user closes it without
// a choice. The other dialogs are the scripted ones.
class LookedAtBoxes final : public DialogService {
public:
    explicit LookedAtBoxes(test::ScriptedDialogs& scripted) : m_scripted(scripted) { SetDialogs(this); }
    ~LookedAtBoxes() override { SetDialogs(&m_scripted); }
    LookedAtBoxes(const LookedAtBoxes&) = delete;
    LookedAtBoxes& operator=(const LookedAtBoxes&) = delete;

    QStringList asked;
    QStringList unanswered;

    MsgResult Message(const QString& text, MsgButtons buttons, const QString& title) override
    {
        asked << text;
        QTimer look;
        int turns = 0;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (++turns < 5)
                return;
            look.stop();
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                unanswered << text;
                box->reject();
            }
        });
        look.start(5);
        return m_real.Message(text, buttons, title);
    }
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return m_scripted.Input(prompt, title, defaultText);
    }
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        return m_scripted.OpenFileName(title, folder, filter);
    }
    QString SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter) override
    {
        return m_scripted.SaveFileName(title, pathOrFolder, filter);
    }
    std::optional<QColor> Color(const QColor& initial) override { return m_scripted.Color(initial); }

private:
    test::ScriptedDialogs& m_scripted;
    QtDialogs m_real;
};

// Another program's commit into the database file (its change counter
// raised, its time moved on): the store checks the file with the wait
// window up at its next step.
void anotherProgramCommits(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray header = f.read(100);
    ASSERT_EQ(header.size(), 100);
    const auto raised = [&](int at) {
        quint32 v = (quint32(quint8(header[at])) << 24) | (quint32(quint8(header[at + 1])) << 16)
                    | (quint32(quint8(header[at + 2])) << 8) | quint32(quint8(header[at + 3]));
        ++v;
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((v >> (24 - 8 * i)) & 0xff);
    };
    // The counter and the one the header's size is valid for, together.
    raised(24);
    raised(92);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(header), 100);
    f.close();
    struct timeval times[2] {};
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec += seconds;
    times[1] = times[0];
    ASSERT_EQ(utimes(QFile::encodeName(path).constData(), times), 0);
}

void settle()
{
    for (int turn = 0; turn < 50; ++turn)
        QCoreApplication::processEvents();
}

}  // namespace

// The diagram list of 作戦図 普通操作 with a diagram of the user's chosen;
// another program commits into the database and the user clicks 削除: the store
// checks the file with the wait window up, and the user presses Return,
// Space or Down, or clicks, meanwhile. The question that follows is shown
// and waits for its answer; the diagram stays, in the list and the file.
TEST(WaitWindow, InputDuringTheWaitOfADeletionLeavesItsQuestionUnanswered)
{
    ASSERT_TRUE(WindowSystemInput::Available());
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
    frmTboardCtrl* w = road.StrategyList();
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::CopyDiagram(w, dialogs, QStringLiteral("My diagram")));
    const QString id = Trim(gSceneHeader.Scene_ID);
    const auto listed = [w, &id] {
        for (int r = 1; r < w->Grid().Rows(); ++r)
            if (Trim(w->Grid().TextMatrix(r, 17)) == id)
                return r;
        return -1;
    };
    ASSERT_GT(listed(), 0);
    w->activateWindow();
    w->btnDelete->setFocus();
    settle();

    const struct {
        const char* what;
        std::function<void()> during;
    } cases[] = {
        {"Return", [] { typeKey(Qt::Key_Return); }},
        {"Space", [] { typeKey(Qt::Key_Space); }},
        {"Down, then Return", [] { typeKey(Qt::Key_Down); typeKey(Qt::Key_Return); }},
        {"a click on 削除",
         [w] {
             WindowSystemInput::Click(w->windowHandle(), w->btnDelete->mapTo(w, w->btnDelete->rect().center()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = listed();
        ASSERT_GT(row, 0);
        w->ClickRow(short(row));
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
        settle();
        WaitWithInput wait;
        wait.during = c.during;
        LookedAtBoxes boxes(dialogs);
        anotherProgramCommits(gUserDbPath, 10 + 10 * int(&c - cases));
        w->btnDelete->click();
        settle();
        EXPECT_EQ(wait.shown, 1) << "the store's check showed no wait window";
        ASSERT_EQ(boxes.asked.size(), 1);
        EXPECT_TRUE(boxes.asked[0].endsWith(QStringLiteral("作戦図データを削除してもよろしいですか？")));
        EXPECT_EQ(boxes.unanswered, boxes.asked);
        EXPECT_EQ(listed(), row);
        EXPECT_TRUE(gUserDb.Select(QStringLiteral("SELECT 1 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id}).Next());
    }
}

// The data selection with two scenes of the user's; another program commits into
// the database and the user clicks the second one's row: the store checks
// the file with the wait window up, and meanwhile the user clicks the
// picture on the right, or presses Down twice. Afterwards the clicked row is
// the chosen one and no board has opened.
TEST(WaitWindow, InputDuringTheWaitOfARowClickDoesNothingAfterIt)
{
    ASSERT_TRUE(WindowSystemInput::Available());
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    int boards = 0;
    test::EnterDataSelectWorld([&boards] {
        ++boards;
        return new QWidget;
    });
    const auto leave = qScopeGuard([] { test::LeaveDataSelectWorld(); });
    WaitWithInput wait;

    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    QStringList ids;
    for (const char* name : {"Scene A", "Scene B"}) {
        test::clickRow(w, test::rowOf(w, QStringLiteral("System25301")));
        dialogs.inputAnswers.push_back(QString::fromUtf8(name));
        w->btnCopy->click();
        ids << test::cell(w, gSelGridRow, 17);
    }
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(w->Picture1->isVisible());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // A press and its release on a row, as the window system hands them over.
    const auto clickRow = [w](int row) {
        QTableWidget* g = w->grdScene;
        const QModelIndex at = g->model()->index(row - 1, 0);
        g->doItemsLayout();
        g->scrollTo(at);
        WindowSystemInput::Click(w->windowHandle(), g->viewport()->mapTo(w, g->visualRect(at).center()));
    };
    // The first step after the file was written by another program reads
    // the rows again, and the press that met it chooses nothing (another
    // row may lie under the pointer by then): once before, without input.
    anotherProgramCommits(gUserDbPath, 5);
    clickRow(test::rowOf(w, ids[0]));
    settle();

    const struct {
        const char* what;
        std::function<void()> during;
    } cases[] = {
        {"a click on the picture",
         [w] { WindowSystemInput::Click(w->windowHandle(), w->Picture1->mapTo(w, w->Picture1->rect().center())); }},
        {"Down twice",
         [w] {
             typeKey(Qt::Key_Down, w->windowHandle());
             typeKey(Qt::Key_Down, w->windowHandle());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickRow(test::rowOf(w, ids[0]));
        w->grdScene->setFocus();
        settle();
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), ids[0]);
        wait.shown = 0;
        wait.during = c.during;
        anotherProgramCommits(gUserDbPath, 10 + 10 * int(&c - cases));

        const int row = test::rowOf(w, ids[1]);
        clickRow(row);
        settle();

        EXPECT_EQ(wait.shown, 1) << "the store's check showed no wait window";
        EXPECT_EQ(boards, 0);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), ids[1]);
        EXPECT_EQ(gSelGridRow, row);
        EXPECT_EQ(test::highlighted(w), row);
    }
}

namespace {

// A window with a focused button (taking Return as a box's buttons do) and
// a list, as the program's lists with their buttons are.
class Busy : public QDialog {
public:
    Busy()
    {
        auto* layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("削除"), this);
        list = new QListWidget(this);
        for (const char* row : {"1", "2", "3"})
            list->addItem(QString::fromUtf8(row));
        layout->addWidget(button);
        layout->addWidget(list);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        resize(240, 200);
    }
    QPushButton* button = nullptr;
    QListWidget* list = nullptr;
    int clicks = 0;
};

}  // namespace

// Every way the program holds the wait window up over its work: a store
// step's scope, a long copy that keeps it painted, a transfer awaited in an
// event loop of its own, the start's show and hide. Return and Space on the
// focused button, Down in the list and a click on the button, made while the
// window is up, reach nothing, then or afterwards, and a question asked
// right after the work is shown and waits for its answer.
TEST(WaitWindow, InputMadeWhileTheWindowIsUpIsDroppedOnEveryRoad)
{
    ASSERT_TRUE(WindowSystemInput::Available());
    test::ScriptedDialogs dialogs;
    forms::ResetForTest();
    const auto unload = qScopeGuard([] { forms::ResetForTest(); });
    WaitWithInput wait;

    const struct {
        const char* what;
        std::function<void(const std::function<void()>&)> road;
    } roads[] = {
        {"a store step's scope",
         [](const std::function<void()>& input) {
             const WaitWindowScope scope;
             input();
         }},
        {"a long copy kept painted",
         [](const std::function<void()>& input) {
             const WaitWindowScope scope;
             input();
             // Past the keeper's pause between two paints.
             QThread::msleep(50);
             KeepWaitWindowShown();
         }},
        {"a transfer awaited in an event loop",
         [](const std::function<void()>& input) {
             const WaitWindowScope scope;
             input();
             QEventLoop transfer;
             QTimer::singleShot(20, &transfer, &QEventLoop::quit);
             transfer.exec();
         }},
        {"the start",
         [](const std::function<void()>& input) {
             ShowWait();
             input();
             HideWait();
         }},
    };
    const struct {
        const char* what;
        std::function<void(Busy&)> send;
    } inputs[] = {
        {"Return", [](Busy& w) { typeKey(Qt::Key_Return, w.windowHandle()); }},
        {"Space", [](Busy& w) { typeKey(Qt::Key_Space, w.windowHandle()); }},
        {"Down in the list",
         [](Busy& w) {
             w.list->setFocus();
             typeKey(Qt::Key_Down, w.windowHandle());
         }},
        {"a click",
         [](Busy& w) { WindowSystemInput::Click(w.windowHandle(), w.button->mapTo(&w, w.button->rect().center())); }},
    };
    for (const auto& r : roads) {
        for (const auto& i : inputs) {
            SCOPED_TRACE(std::string(r.what) + ", " + i.what);
            Busy w;
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.button->setFocus();
            w.list->setCurrentRow(0);
            settle();
            LookedAtBoxes boxes(dialogs);
            r.road([&] { i.send(w); });
            settle();
            EXPECT_EQ(w.clicks, 0);
            EXPECT_EQ(w.list->currentRow(), 0);
            // Made during the work, typed ahead of the question asked after it.
            r.road([&] { i.send(w); });
            MsgBox(QStringLiteral("削除してもよろしいですか？"), MsgButtons::YesNo);
            settle();
            EXPECT_EQ(w.clicks, 0);
            EXPECT_EQ(w.list->currentRow(), 0);
            EXPECT_EQ(boxes.unanswered, boxes.asked);
        }
    }
}
