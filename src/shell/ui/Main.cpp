#include "shell/ui/Main.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/PaintThreads.h"
#include "platform/Settings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "app/HelpText.h"
#include "shell/Startup.h"
#include "shell/ui/frmMainMenu.h"
#include "shell/ui/frmWait.h"

#include <QtGlobal>

#include <cstdlib>

namespace kv {

bool Main()
{
    // Paints use one paint thread, started now and kept (see PaintThreads.h);
    // without it every large paint would wait for ever.
    if (!LimitPaintThreads()) {
        // No window is opened: its paint would wait for that thread. The
        // end is immediate, as the pool would wait at the program's end for
        // the worker that never started.
        qCritical("Korvanta: no thread could be started for painting; end other programs and start again.");
        std::_Exit(1);
    }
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
