/*
 * Unloads the windows by name and then runs the registered closer, so the databases stay open
 * while windows close.
 */
#include "shell/ui/Shutdown.h"

#include "platform/ui/Forms.h"
#include "app/NavState.h"

namespace kv {

namespace {
std::function<void()>& databaseCloser()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

void SetDatabaseCloser(std::function<void()> closer) { databaseCloser() = std::move(closer); }

void EndProc()
{
    gProgramEnding = 1;
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    // The main menu is skipped because EndProc runs inside its closeEvent.
    for (const QString& name : forms::LoadedNames())
        if (name != u"frmMainMenu")
            forms::Unload(name);
    if (databaseCloser())
        databaseCloser()();
}

}  // namespace kv
