#include "support/TempRoots.h"

#include "platform/Settings.h"
#include "app/AppState.h"
#include "shell/Startup.h"

namespace kv::test {

TempRoots::TempRoots(bool createFolders)
{
    settings::OverrideRoots(programRoot(), dataRoot());
    MakeFolderPaths();
    if (createFolders)
        CreateFolders();
}

TempRoots::~TempRoots()
{
    settings::ClearOverrides();
    ResetAppState();
}

QString TempRoots::programRoot() const { return m_dir.path() + QStringLiteral("/Korvanta"); }
QString TempRoots::dataRoot() const { return m_dir.path() + QStringLiteral("/Plenwood"); }

}  // namespace kv::test
