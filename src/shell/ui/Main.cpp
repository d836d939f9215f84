#include "shell/ui/Main.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/DialogScopes.h"
#include "platform/PaintThreads.h"
#include "platform/Settings.h"
#include "platform/ThreadRoom.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "shell/Startup.h"
#include "shell/ui/frmMainMenu.h"
#include "shell/ui/frmWait.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {

// The threads the program runs at most at the same time besides its own:
// the paint worker it keeps (PaintThreads.h), the window system's event
// reader and the session bus connection (kept on a desktop display), and
// for a while the web transfer's two (the transfer and the name lookup)
// and the photo helper (a process of its own, counted with the threads).
constexpr int kThreadsAtOnce = 6;

// Told where no window can be shown (a window's paint would wait for a
// thread): on the standard error and in the error log.
void TellNoThreads()
{
    std::fputs((kNoThreadsMessage + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    if (gProgramRoot.isEmpty())
        gProgramRoot = settings::ProgramRoot();
    ReportError(QStringLiteral("Main"), 0, kNoThreadsMessage);
}

}  // namespace

bool RoomForThreads()
{
    if (ThreadsCanStart(kThreadsAtOnce))
        return true;
    TellNoThreads();
    return false;
}

bool Main()
{
    // Paints use one paint thread, started now and kept (see PaintThreads.h);
    // without it every large paint would wait for ever.
    if (!LimitPaintThreads()) {
        // No window is opened: its paint would wait for that thread. The
        // end is immediate, as the pool would wait at the program's end for
        // the worker that never started.
        TellNoThreads();
        std::_Exit(1);
    }
    PreloadStyleImages();
    CaptureStartDate();
    ShowWait();
    // A box of the start (a file refused, a store that cannot be used) is
    // the user's to answer: the wait window is closed before it shows, and
    // the start goes on without it.
    const BeforeEveryDialog closeWaitFirst([] { HideWait(); });
    MakeFolderPaths();
    try {
        CreateFolders();
    } catch (const AppError& e) {
        HideWait();
        MsgBox(e.description());
        return false;
    }
    SetVersionDefaults();
    // The program runs on its defaults when its settings file cannot be
    // used for what lies in its place; the user is told what and where.
    settings::TellSettingsFileRefused();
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
