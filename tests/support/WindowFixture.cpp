#include "support/WindowFixture.h"
#include "support/ProgramState.h"

#include "app/NavState.h"
#include "platform/Settings.h"
#include "platform/ui/Forms.h"
#include "store/BuiltinRegistry.h"
#include "shell/ui/FormCatalog.h"
#include "store/StoreState.h"
#include "support/TestBoard.h"
#include "viewer/DataSelect.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"

#include <QCoreApplication>

namespace kv::test {

void WindowFixture::SetUp()
{
    ResetBoardTestState();
    forms::ResetForTest();
    ClearBuiltinRegistry();
    RegisterForms();
    // Nothing listens on port 9 of this machine: the start-up request is refused at once.
    settings::OverrideService(QStringLiteral("http://127.0.0.1:9/korvanta/jpn/sysctrl/"),
                              QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("KV"));
}

void WindowFixture::TearDown()
{
    // As at shutdown: no window asks as it closes and the player setup
    // window unloads without routing.
    gProgramEnding = 1;
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    forms::ResetForTest();
    settings::ClearOverrides();
    ResetProgramState();
}

void WindowFixture::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace kv::test
