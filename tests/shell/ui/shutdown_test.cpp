#include "platform/ui/Forms.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"
#include "shell/ui/Shutdown.h"
#include "shell/ui/frmMainMenu.h"
#include "support/TempRoots.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {
// An area window that records how its close handler saw the caller marker.
class FakeArea : public QWidget {
public:
    explicit FakeArea(QStringList* log) : m_log(log) {}
protected:
    void closeEvent(QCloseEvent* e) override
    {
        *m_log << objectName() + u':' + gGamePlayerCaller;
        QWidget::closeEvent(e);
    }
private:
    QStringList* m_log;
};
}  // namespace

TEST(StartupWindow, MainShowsTheMenuAndEndUnloadsTheRest)
{
    test::TempRoots roots(false);
    forms::ResetForTest();
    RegisterForms();
    QStringList closed;
    // The factory keeps a reference to closed, so the list must outlive the windows it makes.
    forms::Register(QStringLiteral("frmGamePlayer"), [&] { return new FakeArea(&closed); });
    forms::Register(QStringLiteral("frmAnimationPitch"), [&] { return new FakeArea(&closed); });
    bool dbClosed = false;
    SetDatabaseCloser([&] { dbClosed = true; });

    ASSERT_TRUE(Main());
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // Find's result is dereferenced unchecked: frmWait must still be loaded here, merely hidden.
    EXPECT_FALSE(forms::Find(QStringLiteral("frmWait"))->isVisible());
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Ver. 4.00"));
    EXPECT_TRUE(QDir(gHelpFolder).exists());

    forms::Show(QStringLiteral("frmGamePlayer"));
    forms::Show(QStringLiteral("frmAnimationPitch"));
    menu->findChild<QPushButton*>(QStringLiteral("btnEnd"))->click();

    // FakeArea never names itself, so the prefix shows that the forms layer set objectName to the
    // registered name.
    EXPECT_EQ(closed, (QStringList{"frmGamePlayer:FormUnloadProc", "frmAnimationPitch:FormUnloadProc"}));
    EXPECT_TRUE(dbClosed);
    EXPECT_EQ(forms::LoadedNames(), QStringList{QStringLiteral("frmMainMenu")});
    // The closer captures the local dbClosed, so it must be dropped before the test returns.
    SetDatabaseCloser({});
    forms::ResetForTest();
    ResetNavState();
}
