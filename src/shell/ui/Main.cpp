#include "shell/ui/Main.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "app/HelpText.h"
#include "shell/Startup.h"
#include "shell/ui/frmMainMenu.h"
#include "shell/ui/frmWait.h"

#include <QThreadPool>

namespace kv {

namespace {
// The pool's worker count before the hold; 0 while there is no hold.
int gHeldPaintThreads = 0;
}  // namespace

void HoldPaintThreadsForStartup()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (gHeldPaintThreads == 0)
        gHeldPaintThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
}

void EndStartupPaintThreadHold()
{
    if (gHeldPaintThreads == 0)
        return;
    QThreadPool::globalInstance()->setMaxThreadCount(gHeldPaintThreads);
    gHeldPaintThreads = 0;
}

bool Main()
{
    HoldPaintThreadsForStartup();
    PreloadStyleImages();
    CaptureStartDate();
    ShowWait();
    MakeFolderPaths();
    try {
        CreateFolders();
    } catch (const AppError& e) {
        HideWait();
        EndStartupPaintThreadHold();
        MsgBox(e.description());
        return false;
    }
    SetVersionDefaults();
    // A new installation starts with the help file that ships with the program.
    InstallShippedHelpFile();
    // The menu's load sequence brings the program to its first usable state
    // and ends with the menu shown.
    if (auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu")))
        menu->Form_Load();
    else
        EndStartupPaintThreadHold();
    HideWait();
    return true;
}

}  // namespace kv
