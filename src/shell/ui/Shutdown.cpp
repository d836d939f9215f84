#include "shell/ui/Shutdown.h"

#include "platform/ui/Forms.h"
#include "shell/NavState.h"

namespace kv {

void EndProc()
{
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    for (const QString& name : forms::LoadedNames())
        if (name != u"frmMainMenu")
            forms::Unload(name);
    CloseDatabases();
}

}  // namespace kv
