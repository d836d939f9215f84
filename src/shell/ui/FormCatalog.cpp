#include "shell/ui/FormCatalog.h"

#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "shell/ui/frmWait.h"

namespace kv {

void RegisterForms()
{
    forms::Register(QStringLiteral("frmWait"), [] { return new frmWait; });
    forms::Register(QStringLiteral("frmMainMenu"), [] { return new frmMainMenu; });
}

}  // namespace kv
