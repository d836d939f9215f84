/*
 * Tests the main menu window: its captions and layout, the state it leaves after loading, which
 * entries are enabled, what opening an entry does, and how it deals with the help panel,
 * activation, closing and the databases. The fixture rebuilds the window registry for a test and
 * keeps program and data roots in a temporary folder. A test builds the menu through the registry,
 * and loading then means Form_Load followed by a wait until the server steps have ended. Much of
 * the outcome is read from program-wide globals such as gGameCategory, gOperationLevel and
 * gActiveFormName, so tests often set these to other values first, to prove that the menu wrote
 * them. Where the windows behind the entries don't matter, registerAreas puts TestArea widgets in
 * their place before the menu loads.
 */
#include "platform/Settings.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "shell/MenuNavigation.h"
#include "app/NavState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/HttpTestServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using namespace kv;

namespace {
// An area window that notes whether the menu was visible when it appeared.
class TestArea : public QWidget {
public:
    // Stays false both for a window that was never shown and for one shown after the menu was
    // hidden, so a check on it needs a check that the area is visible beside it.
    bool menuVisibleAtShow = false;
protected:
    // Runs inside the call that shows the area, which is the only moment that tells a menu hidden
    // before its target from one hidden just after. Looking once the click has returned would find
    // the menu hidden in both cases.
    void showEvent(QShowEvent* e) override
    {
        if (QWidget* menu = forms::Find(QStringLiteral("frmMainMenu")))
            menuVisibleAtShow = menu->isVisible();
        QWidget::showEvent(e);
    }
};

// Program and data roots in a temporary folder, the program's windows, a
// service address where nothing listens, and every area window of the menu
// registered as a test window (or none of them).
class MainMenuTest : public ::testing::Test {
protected:
    // Members are already constructed here, so the temporary roots exist before any window is
    // registered. The service override has to be in place before Form_Load, which starts the
    // server steps.
    void SetUp() override
    {
        forms::ResetForTest();
        RegisterForms();
        // Nothing listens on port 9 of this machine: the start-up request is refused at once.
        settings::OverrideService(QStringLiteral("http://127.0.0.1:9/korvanta/jpn/sysctrl/"),
                                  QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("KV"));
    }
    // Windows go first and program state second. The temporary roots and scripted dialogs are
    // fixture members, destroyed only after this returns, so they still exist while windows are
    // being torn down.
    void TearDown() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
    }
    void registerAreas()
    {
        // Stand-ins for every area, also for those whose real window exists.
        for (const MenuEntry& e : MenuEntries())
            forms::Register(e.form, [] { return new TestArea; });
    }
    // Returns a menu whose server steps are over, so a test can check state without racing them.
    // Tests that want their own areas or missing windows must change the registry before calling
    // this.
    frmMainMenu* loadMenu()
    {
        auto* m = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
        m->Form_Load();
        waitForServerSteps(m);
        return m;
    }
    // The server steps run after the menu is shown: waits until they have
    // ended.
    static void waitForServerSteps(frmMainMenu* m)
    {
        // The limit is 15000 ms. Running out of time is recorded as a failure but does not stop
        // the test, so later checks may then fail as a consequence.
        EXPECT_TRUE(test::PumpUntil([m] { return !m->ServerStepsRunning(); }, 15000));
    }
    // Looks a widget up by object name and type together, so a widget of the right name but
    // another class also counts as missing. That records a failure and returns null, which is why
    // the loops test the pointer before using it.
    template <class T>
    T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Both live as long as the test object: made before SetUp, destroyed after TearDown.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};
}  // namespace

// Builds the menu without running Form_Load, so what is checked here is the window as constructed,
// including the groups that stay disabled until loading.
TEST_F(MainMenuTest, EveryControlHasItsNameAndCaption)
{
    auto* m = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("メニュー"));
    // Integer division gives 1016 by 709 pixels.
    EXPECT_EQ(m->size(), QSize(15240 / 15, 10635 / 15));
    struct Case {
        const char* name;
        const char* text;
    };
    // Members of button arrays carry their index after an underscore: btnTboard_3 is the widget
    // the other tests reach as btnTboard[3]. The texts hold full-width characters and spaces,
    // which must match exactly.
    const Case buttons[] = {
        {"btnEnd", "終了"}, {"btnHelp_0", "ヘルプ"}, {"btnHelp_1", "消す"},
        {"Command2", "シュート分析"}, {"Command3", "パス危険度分析"}, {"Command4", "反射神経"},
        {"Command6", "スポーツビジョン"}, {"Command5", "簡易デジタイザー"},
        {"btnTboard_3", "入門　１"}, {"btnTboard_4", "入門　２"}, {"btnTboard_0", "簡単操作"},
        {"btnTboard_1", "普通操作"}, {"btnTboard_2", "上級操作"},
        {"btnTmake_0", "入門　１"}, {"btnTactics_0", "入門　２"}, {"btnTmake_1", "簡単操作"},
        {"btnTactics_1", "普通操作"}, {"btnTactics_2", "上級操作"},
        {"btnUpdate", "システム更新"}, {"btnCompress", "データベース最適化"}, {"Command7", "漢字学習（おまけ）"},
        {"Command8", "ＤＢチェック"}, {"btnDownClear", "画面消去"},
        {"btnPgmGet", "更新"}, {"btnDataGet", "更新"}, {"btnHelpGet", "更新"},
    };
    for (const Case& c : buttons) {
        if (auto* b = child<QPushButton>(m, c.name)) {
            EXPECT_EQ(b->text(), QString::fromUtf8(c.text)) << c.name;
        }
    }
    const Case options[] = {{"optCateg_2", "11人制サッカー"}, {"optCateg_1", "８人制サッカー"},
                            {"optCateg_0", "フットサル"}, {"optCateg_3", "ビーチサッカー"}};
    // Starting at -1 lets the first option sit at x = 0. Each later one must be strictly further
    // right, so two options at the same x fail too.
    int lastX = -1;
    for (const Case& c : options)
        if (auto* o = child<QRadioButton>(m, c.name)) {
            EXPECT_EQ(o->text(), QString::fromUtf8(c.text));
            EXPECT_GT(o->x(), lastX) << "options run left to right in this order";
            lastX = o->x();
        }
    const Case frames[] = {{"Frame2", "サポート機能"}, {"Frame5", "作戦図"}, {"Frame1", "戦術分析"}, {"Frame3", "管理"}};
    // Begins again at -1, since the frames are a row of their own and are not compared with the
    // options.
    lastX = -1;
    for (const Case& c : frames)
        if (auto* f = child<QGroupBox>(m, c.name)) {
            EXPECT_EQ(f->title(), QString::fromUtf8(c.text));
            EXPECT_GT(f->x(), lastX);
            lastX = f->x();
        }
    // Top to bottom inside the strategy-board and tactics groups.
    for (const QStringList& column : {QStringList{"btnTboard_3", "btnTboard_4", "btnTboard_0", "btnTboard_1", "btnTboard_2"},
                                      QStringList{"btnTmake_0", "btnTactics_0", "btnTmake_1", "btnTactics_1", "btnTactics_2"}}) {
        // Restarts for each column, so the two groups are never compared with each other.
        int lastY = -1;
        for (const QString& name : column) {
            auto* b = m->findChild<QPushButton*>(name);
            ASSERT_NE(b, nullptr);
            EXPECT_GT(b->y(), lastY) << name.toStdString();
            lastY = b->y();
        }
    }
    EXPECT_EQ(child<QLabel>(m, "lblHead")->text(), QStringLiteral(" コルヴァンタ "));
    EXPECT_EQ(child<QLabel>(m, "lblVersion")->text(), QStringLiteral("Ver. 4.00"));
    EXPECT_EQ(child<QLabel>(m, "lblMessageHead")->text(), QStringLiteral("メッセージ："));
    EXPECT_EQ(child<QCheckBox>(m, "checkTriangle")->text(), QStringLiteral("トライアングルを無効化"));
    EXPECT_EQ(child<QPushButton>(m, "btnTmake_0")->toolTip(), QStringLiteral("１つのデータで１つのアニメーションを扱います。"));
    EXPECT_EQ(child<QPushButton>(m, "btnTactics_2")->toolTip(), QStringLiteral("１つのデータで複数のアニメーションが可能です。"));
    // Plain text makes the label show the server's message literally; with automatic detection, Qt
    // could render markup in it.
    EXPECT_EQ(child<QLabel>(m, "lblSvMessage")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(child<QTextEdit>(m, "rtfSetumei")->isReadOnly());
    EXPECT_NE(child<QComboBox>(m, "cmbHelp"), nullptr);
    // Update panel headings.
    QStringList texts;
    // findChildren searches the whole subtree, so labels nested deeper in the panel are found as
    // well, in no order the test relies on.
    for (QLabel* l : child<QFrame>(m, "fraDownLoad")->findChildren<QLabel*>())
        texts << l->text();
    for (const char* t : {"システム更新", "プログラム", "サンプルデータ", "ヘルプ", "サーバーのバージョン",
                          "ご使用中のバージョン", "ダウンロードして更新"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Before the load: three groups disabled, the panels and the hidden buttons not shown.
    for (const char* f : {"Frame1", "Frame5", "Frame2"})
        EXPECT_FALSE(child<QGroupBox>(m, f)->isEnabled()) << f;
    EXPECT_TRUE(child<QGroupBox>(m, "Frame3")->isEnabled());
    // isHidden rather than a negated isVisible: the menu itself is not shown yet, so isVisible
    // would be false for every child and prove nothing.
    for (const char* w : {"fraHelp", "fraDownLoad", "Command8"})
        EXPECT_TRUE(child<QWidget>(m, w)->isHidden()) << w;
}

TEST_F(MainMenuTest, LoadEndsUsableWithElevenASide)
{
    registerAreas();
    // These values differ from the ones expected after loading (11, 17, 100 and the start
    // colours), so the checks below can pass only if loading really writes them.
    gGameCategory = 5;
    gTeam1Size = 3;
    gEndPoint = 9;
    gPitchColors = {QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3), QColor(4, 4, 4)};
    auto* m = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    // The option already set still runs its handler.
    m->optCateg[2]->blockSignals(true);
    // With signals blocked the option becomes checked while gGameCategory stays 5. Checking it
    // again during the load changes no state and so emits no toggled signal; the category can
    // reach 11 only if the load runs the handler in some other way.
    m->optCateg[2]->setChecked(true);
    m->optCateg[2]->blockSignals(false);
    m->Form_Load();
    waitForServerSteps(m);
    // Start pitch colours.
    EXPECT_EQ(gPitchColors.gPitchOliveColor, QColor(200, 200, 0));
    EXPECT_EQ(gPitchColors.gPitchGreenColor, QColor(0, 176, 0));
    EXPECT_EQ(gPitchColors.gPitchStripeColor, QColor(0, 192, 0));
    // Scene model at its start-up defaults.
    EXPECT_EQ(gTeam1Size, 17);
    EXPECT_EQ(gEndPoint, 100);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->pos(), QPoint(0, 0));
    EXPECT_TRUE(m->optCateg[2]->isChecked());
    EXPECT_EQ(gGameCategory, 11);
    EXPECT_EQ(gPitchName, QStringLiteral("標準ピッチ"));
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmMainMenu"));
    EXPECT_EQ(gWebOwner, 1);
    // The casts give the list a single element type, which deduction needs for a mix of group
    // boxes and a button.
    for (QWidget* w : {static_cast<QWidget*>(m->Frame1), static_cast<QWidget*>(m->Frame5),
                       static_cast<QWidget*>(m->Frame2), static_cast<QWidget*>(m->btnTactics[2])})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(m->btnUpdate->isVisible());
    EXPECT_TRUE(m->checkTriangle->isVisible());
    EXPECT_FALSE(m->fraHelp->isVisible());
    // The help panel is centred in the menu.
    EXPECT_EQ(m->fraHelp->geometry().center().x(), m->rect().center().x());
}

TEST_F(MainMenuTest, CategoryChoiceEnablesTheLevelEntriesForElevenASideOnly)
{
    registerAreas();
    frmMainMenu* m = loadMenu();
    // The entries tied to eleven-a-side; the list after it holds those that must stay enabled
    // whatever the category.
    const QList<QPushButton*> levels = {m->btnTboard[0], m->btnTboard[1], m->btnTboard[2],
                                        m->btnTmake[1], m->btnTactics[1], m->btnTactics[2]};
    const QList<QPushButton*> always = {m->btnTboard[3], m->btnTboard[4], m->btnTmake[0], m->btnTactics[0],
                                        m->Command2, m->Command3, m->Command4, m->Command5, m->Command6};
    struct Case {
        int option;
        short category;
    };
    // The order takes the level entries through off, on, off, off and on again, so both directions
    // of the switch are covered, and so is a return to 11 after another category.
    for (const Case c : {Case{0, 5}, Case{2, 11}, Case{1, 8}, Case{3, 3}, Case{2, 11}}) {
        SCOPED_TRACE(c.option);
        // click() goes through the button's signals, so the wiring to the handler is tested along
        // with the handler.
        m->optCateg[c.option]->click();
        EXPECT_EQ(gGameCategory, c.category);
        for (QPushButton* b : levels)
            EXPECT_EQ(b->isEnabled(), c.category == 11) << b->objectName().toStdString();
        for (QPushButton* b : always)
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST_F(MainMenuTest, EntriesWithoutAWindowAreDisabled)
{
    forms::Register(QStringLiteral("frmAnimationPitch"), [] { return new TestArea; });
    // A program without two of its windows (every entry has one by now).
    for (const char* name : {"frmDigitizer", "frmVisionMenu"})
        forms::Unregister(QString::fromLatin1(name));
    // Loaded only after the two windows were unregistered, so the load itself has to find them
    // missing.
    frmMainMenu* m = loadMenu();
    EXPECT_TRUE(m->btnTactics[0]->isEnabled());
    for (const MenuEntry& e : MenuEntries()) {
        if (forms::IsRegistered(e.form))
            continue;
        QPushButton* b = m->findChild<QPushButton*>(e.control);
        ASSERT_TRUE(b) << e.control.toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    // A window registered later comes alive when the menu refreshes its entries
    // (the first entry whose window the program does not have yet).
    const MenuEntry* later = nullptr;
    // The check on later keeps the first match while the loop runs on over the rest.
    for (const MenuEntry& e : MenuEntries())
        if (!forms::IsRegistered(e.form) && !later)
            later = &e;
    ASSERT_TRUE(later);
    QPushButton* laterButton = m->findChild<QPushButton*>(later->control);
    ASSERT_TRUE(laterButton);
    EXPECT_FALSE(laterButton->isEnabled());
    forms::Register(later->form, [] { return new TestArea; });
    m->RefreshEntries();
    EXPECT_TRUE(laterButton->isEnabled()) << later->control.toStdString();
    // Calling the handler of an entry whose window is still missing opens nothing.
    const MenuEntry* missing = nullptr;
    // Two windows were unregistered and one has just been given back, so this search lands on an
    // entry of the other.
    for (const MenuEntry& e : MenuEntries())
        if (!forms::IsRegistered(e.form) && !missing)
            missing = &e;
    ASSERT_TRUE(missing);
    // Sets the global and the expected value together to 7. A handler that set its entry's state
    // before noticing the missing window would change the global and fail the check below.
    const short level = gOperationLevel = 7;
    const QString control = missing->control;
    // "btnTmake_1" gives 1. A name without an underscore, such as "Command5", gives an empty
    // section and so 0, which its branch doesn't use.
    const int index = control.section(u'_', 1).toInt();
    // Handlers are called directly because click() on a disabled button does nothing, so the
    // handler's own guard would never be reached.
    if (control.startsWith(u"btnTmake_"))
        m->btnTmake_Click(index);
    else if (control.startsWith(u"btnTactics_"))
        m->btnTactics_Click(index);
    else if (control.startsWith(u"btnTboard_"))
        m->btnTboard_Click(index);
    else {
        // Maps control names to member functions. at() throws for a name not listed, so an entry
        // unknown here fails the test instead of being passed over.
        const std::map<QString, void (frmMainMenu::*)()> handlers = {
                {QStringLiteral("Command2"), &frmMainMenu::Command2_Click}, {QStringLiteral("Command3"), &frmMainMenu::Command3_Click},
                {QStringLiteral("Command4"), &frmMainMenu::Command4_Click}, {QStringLiteral("Command5"), &frmMainMenu::Command5_Click},
                {QStringLiteral("Command6"), &frmMainMenu::Command6_Click}, {QStringLiteral("Command7"), &frmMainMenu::Command7_Click},
                {QStringLiteral("Command8"), &frmMainMenu::Command8_Click}};
        (m->*handlers.at(control))();
    }
    EXPECT_EQ(gOperationLevel, level) << control.toStdString();
    EXPECT_TRUE(m->isVisible()) << control.toStdString();
}

TEST_F(MainMenuTest, EachEntryOpensItsWindowAndHidesTheMenu)
{
    registerAreas();
    frmMainMenu* m = loadMenu();
    for (const MenuEntry& e : MenuEntries()) {
        SCOPED_TRACE(e.control.toStdString());
        // Drops any window left from an earlier entry, so that the click creates a new TestArea
        // whose menuVisibleAtShow is false again.
        forms::Unload(e.form);
        // The entry before may have hidden the menu. It must be visible again or menuVisibleAtShow
        // would say nothing about this entry's order.
        m->show();
        gOperationLevel = 9;
        if (e.control == u"Command8")
            m->Command8_Click();
        else
            m->findChild<QPushButton*>(e.control)->click();
        // The cast relies on registerAreas having registered a TestArea under the form name of
        // every menu entry.
        auto* area = static_cast<TestArea*>(forms::Find(e.form));
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isVisible());
        // With MenuHide::BeforeTarget the area must find the menu already hidden. With any other
        // value the menu is still visible as the area appears, and the next check tells whether it
        // is hidden afterwards or, for MenuHide::Never, stays.
        EXPECT_EQ(area->menuVisibleAtShow, e.hide != MenuHide::BeforeTarget);
        EXPECT_EQ(m->isVisible(), e.hide == MenuHide::Never);
        // The prefix covers btnTboard, btnTmake and btnTactics, the entries expected to replace
        // the 9 set above; the Command entries are not checked for it.
        if (e.control.startsWith(u"btnT")) {
            EXPECT_NE(gOperationLevel, 9);  // the entry's state was set
        }
    }
}

TEST_F(MainMenuTest, TriangleSwitchAndHelpPanel)
{
    frmMainMenu* m = loadMenu();
    m->checkTriangle->click();
    EXPECT_EQ(gTriangleDisabled, 1);
    m->checkTriangle->click();
    EXPECT_EQ(gTriangleDisabled, 0);

    // The first help button toggles: one click shows the panel and a second hides it. The other
    // button only hides.
    m->btnHelp[0]->click();
    EXPECT_TRUE(m->fraHelp->isVisible());
    m->btnHelp[0]->click();
    EXPECT_FALSE(m->fraHelp->isVisible());
    m->btnHelp[0]->click();
    m->btnHelp[1]->click();
    EXPECT_FALSE(m->fraHelp->isVisible());
    m->btnHelp_Click(1);  // "消す" on a hidden panel keeps it hidden
    EXPECT_FALSE(m->fraHelp->isVisible());

    // Dragging the panel moves it by exactly the mouse's way; a move after
    // the release does nothing.
    m->btnHelp[0]->click();
    const QPoint start = m->fraHelp->pos();
    // Positions are relative to the panel. The global position is worked out as each event is
    // sent, so it follows the panel after it has moved. sendEvent delivers at once, so the result
    // can be checked on the next line.
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, m->fraHelp->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m->fraHelp, &e);
    };
    mouse(QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {57, -3}, Qt::NoButton, Qt::LeftButton);
    // From the press at (20, 10) to (57, -3) is 57 - 20 = 37 across and -3 - 10 = -13 down, so the
    // panel goes right and up.
    EXPECT_EQ(m->fraHelp->pos(), start + QPoint(37, -13));
    // The same local point as the press: once the panel has followed the mouse, the pointer is
    // again over the spot where it was gripped.
    mouse(QEvent::MouseButtonRelease, {20, 10}, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m->fraHelp->pos(), start + QPoint(37, -13));
}

TEST_F(MainMenuTest, ActivationMakesTheMenuTheReceiver)
{
    frmMainMenu* m = loadMenu();
    // Stands for another window having been active, so both globals must be rewritten by the
    // activation itself.
    gActiveFormName = QStringLiteral("frmTacticsMenu");
    gWebOwner = 0;
    // Sent straight to the widget, so the test does not depend on the platform giving the window
    // focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m, &activate);
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmMainMenu"));
    EXPECT_EQ(gWebOwner, 1);

    // An area showing the menu again through the registry.
    m->hide();
    gActiveFormName = QStringLiteral("frmAnimationPitch");
    gWebOwner = 0;
    forms::Show(QStringLiteral("frmMainMenu"));
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmMainMenu"));
    EXPECT_EQ(gWebOwner, 1);
}

TEST_F(MainMenuTest, ClosingTheMenuUnloadsEveryOtherWindow)
{
    registerAreas();
    frmMainMenu* m = loadMenu();
    m->btnTactics[0]->click();
    m->show();
    m->Command4->click();
    m->show();
    // A precondition for the final check: unless other windows are loaded now, finding only the
    // menu left at the end would prove nothing.
    ASSERT_EQ(forms::LoadedNames().size(), 4);  // menu, icon store and two areas
    // "終了" inside the running program: the event loop ends with exit code 0.
    QTimer::singleShot(0, m->btnEnd, &QPushButton::click);
    // exec() blocks until the application quits, so the click is queued beforehand with a zero
    // timer and fires once the loop runs.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(forms::LoadedNames(), QStringList{QStringLiteral("frmMainMenu")});
    EXPECT_EQ(gGamePlayerCaller, QStringLiteral("FormUnloadProc"));
}

// Writes a picture of the loaded menu to $KORVANTA_SCREENSHOT_DIR (when set),
// with every entry available, so a person can check the captions.
TEST_F(MainMenuTest, Screenshot)
{
    // An unset variable and an empty one both give an empty string, and both skip the test.
    const QString dir = qEnvironmentVariable("KORVANTA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "KORVANTA_SCREENSHOT_DIR not set";
    registerAreas();
    frmMainMenu* m = loadMenu();
    // grab() renders the widget itself, so nothing lying over the window on screen gets into the
    // picture. save() returns false when the file can't be written, for example because the folder
    // does not exist.
    ASSERT_TRUE(m->grab().save(dir + QStringLiteral("/mainmenu.png")));
    m->btnUpdate->click();
    ASSERT_TRUE(m->grab().save(dir + QStringLiteral("/mainmenu_update.png")));
    m->btnDownClear->click();
    m->btnHelp[0]->click();
    ASSERT_TRUE(m->grab().save(dir + QStringLiteral("/mainmenu_help.png")));
}

namespace {
// A log file that can't be opened, such as one never written, reads as empty text, so an empty
// result means that nothing was logged or that there is no log.
QString readLog()
{
    QFile f(gProgramRoot + QStringLiteral("/logfile.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// What must hold after a load whether or not the databases opened. It uses only EXPECT checks, so
// the caller goes on to its own checks after a failure here.
void expectUsableElevenASide(frmMainMenu* m)
{
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(m->optCateg[2]->isChecked());
    EXPECT_EQ(gGameCategory, 11);
    for (QGroupBox* f : {m->Frame1, m->Frame5, m->Frame2, m->Frame3})
        EXPECT_TRUE(f->isEnabled()) << f->objectName().toStdString();
}
}  // namespace

TEST_F(MainMenuTest, LoadCreatesTheUserDatabaseAndOpensAPresentSampleDatabase)
{
    {
        // The inner block destroys this object before the menu loads, so the test no longer holds
        // the sample file through it when the menu opens it.
        SceneDatabase sample;
        CreateMotionDatabase(sample, gDatabaseFolder + QStringLiteral("/PwData06.mdb"));
    }
    frmMainMenu* m = loadMenu();
    expectUsableElevenASide(m);
    EXPECT_TRUE(gUserDb.IsOpen());
    EXPECT_TRUE(QFileInfo(gDatabaseFolder + QStringLiteral("/PwData05.mdb")).isFile());
    EXPECT_TRUE(gSampleDb.IsOpen());
    // The sample database is opened for reading only, unlike the user database, which the load
    // creates when it is absent.
    EXPECT_TRUE(gSampleDb.IsReadOnly());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(readLog().isEmpty());

    // Closing the menu closes both databases.
    m->btnEnd->click();
    EXPECT_FALSE(gUserDb.IsOpen());
    EXPECT_FALSE(gSampleDb.IsOpen());
}

TEST_F(MainMenuTest, UserDatabaseThatCannotBeOpenedIsShownOnceAndTheMenuStillWorks)
{
    // A folder where the database file should be: it can be neither opened nor created.
    ASSERT_TRUE(QDir().mkpath(gDatabaseFolder + QStringLiteral("/PwData05.mdb")));
    registerAreas();
    frmMainMenu* m = loadMenu();
    expectUsableElevenASide(m);
    EXPECT_FALSE(gUserDb.IsOpen());
    // An ASSERT, because the next line reads messages[0], which must not be touched when the list
    // is empty. Exactly one message also proves that the failure isn't reported twice.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("データベースを開くことができませんでした。")));
    EXPECT_TRUE(readLog().contains(QStringLiteral("f0100-0010-020")));
    EXPECT_TRUE(m->btnTactics[2]->isEnabled());
}

TEST_F(MainMenuTest, TheDataSelectionUsesOnlyTypefacesTheMenusBeforeItHaveSetUp)
{
    // Every typeface a window uses is set up once per run, the first time
    // it draws: the data selection, reached through the main menu and the
    // theme menu, draws in typefaces those two have set up already, so its
    // first opening sets up none.
    frmMainMenu* m = loadMenu();
    ASSERT_TRUE(m->btnTactics[2]->isEnabled());
    // registerAreas is not called in this test, so the click opens the program's real window and
    // its real fonts are compared.
    m->btnTactics[2]->click();
    QWidget* themes = forms::Find(QStringLiteral("frmTacticsMenu"));
    ASSERT_NE(themes, nullptr);
    // Searched for inside the theme menu; the main menu has a button of the same name that does
    // something else.
    auto* all = themes->findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(all, nullptr);
    all->click();
    QWidget* selection = forms::Find(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(selection && selection->isVisible());
    // Gathers the font keys of a window and all its descendants. A key describes the whole font,
    // size and weight included, so the same family at a new size counts as a different one.
    const auto faces = [](QWidget* top) {
        QSet<QString> keys{top->font().key()};
        for (const QWidget* w : top->findChildren<QWidget*>())
            keys.insert(w->font().key());
        return keys;
    };
    // The plus forms the union of both sets: a font is accepted if either of the two earlier
    // windows uses it.
    const QSet<QString> before = faces(m) + faces(themes);
    for (const QString& key : faces(selection))
        EXPECT_TRUE(before.contains(key)) << key.toStdString();
}
