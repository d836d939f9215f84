#include "shell/ui/Main.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "shell/Startup.h"
#include "shell/ui/frmWait.h"

namespace kv {

bool Main()
{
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
    forms::Show(QStringLiteral("frmMainMenu"));
    HideWait();
    return true;
}

}  // namespace kv
