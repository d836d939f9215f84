// The wait window's look and the cost of its face: its captions ask for the
// rounded Gothic face; where that face is not installed they ask straight for
// the program's usual face, the one a search for the missing face ends with,
// so the window looks the same without the search.
//
// And what turns while it is up: only what it needs to be drawn. The user's
// input and the timers wait until the work it stands for is done.
#include "shell/ui/frmWait.h"

#include "app/AppState.h"
#include "app/ShellHooks.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "support/DataSelectWorld.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowSystemInput.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <cstdio>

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
// press's handler shows the wait window (and keeps it painted on). The
// release, the key and a timer due meanwhile arrive after the work, once
// each, in their order.
TEST(WaitWindow, InputAndTimersWaitUntilTheWorkIsDone)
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
        {"shown", [] { ShowWait(); }},
        {"shown, then kept painted",
         [] {
             ShowWait();
             // Past the keeper's pause between two paints.
             QThread::msleep(50);
             KeepWaitPainted();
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
        for (int turn = 0; turn < 200 && w.after.size() < 4; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(w.within, QStringList{});
        EXPECT_EQ(w.after, (QStringList{QStringLiteral("press"), QStringLiteral("release"), QStringLiteral("key"),
                                        QStringLiteral("timer")}));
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
