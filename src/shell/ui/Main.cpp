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

// Qt's raster painter hands every fill of more than about a hundred rows to
// the worker threads of the global thread pool and waits for them. The
// program's fills are of window size: for them a thread per core means
// starting those threads on the first large paint of a window (the first
// opening of a window paid for them) and a few hundred hand-overs a paint,
// which cost more than the fills themselves, the more so on a busy machine.
// Main limits the pool to one worker for the program's whole run; the
// board's frames, pitch pictures and photos draw as fast with it.
void LimitPaintThreads()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace

bool Main()
{
    LimitPaintThreads();
    PreloadStyleImages();
    CaptureStartDate();
    ShowWait();
    MakeFolderPaths();
    try {
        CreateFolders();
    } catch (const AppError& e) {
        HideWait();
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
    HideWait();
    return true;
}

}  // namespace kv
