#include "support/TempRoots.h"

#include "platform/Settings.h"
#include "app/AppState.h"
#include "shell/Startup.h"

namespace kv::test {

namespace {
const TempRoots* gLiveRoots = nullptr;
}

const TempRoots* TempRoots::Live() { return gLiveRoots; }

TempRoots::TempRoots(bool createFolders) : m_before(gLiveRoots)
{
    gLiveRoots = this;
    settings::OverrideRoots(programRoot(), dataRoot());
    MakeFolderPaths();
    if (createFolders)
        CreateFolders();
}

TempRoots::~TempRoots()
{
    gLiveRoots = m_before;
    settings::ClearOverrides();
    ResetAppState();
}

QString TempRoots::programRoot() const { return m_dir.path() + QStringLiteral("/Korvanta"); }
QString TempRoots::dataRoot() const { return m_dir.path() + QStringLiteral("/Plenwood"); }

}  // namespace kv::test
