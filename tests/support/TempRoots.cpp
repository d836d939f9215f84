/*
 * Points the program's roots at a temporary folder for as long as an object lives, and builds the
 * environment of a program started there. Live objects form a chain through m_before, with
 * gLiveRoots at the newest.
 */
#include "support/TempRoots.h"

#include "platform/Settings.h"
#include "app/AppState.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace kv::test {

namespace {
const TempRoots* gLiveRoots = nullptr;

QString folderTemplate(const QString& parent)
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("qt_temp");
    // QTemporaryDir replaces the six X with characters that make the name unique.
    return (parent.isEmpty() ? QDir::tempPath() : parent) + u'/' + name + QStringLiteral("-XXXXXX");
}
}  // namespace

const TempRoots* TempRoots::Live() { return gLiveRoots; }

TempRoots::TempRoots(bool createFolders, const QString& parent)
    : m_dir(folderTemplate(parent)), m_before(gLiveRoots)
{
    gLiveRoots = this;
    settings::OverrideRoots(programRoot(), dataRoot());
    MakeFolderPaths();
    if (createFolders)
        CreateFolders();
}

TempRoots::~TempRoots()
{
    // This fits objects destroyed in the reverse order of their making, as nested scopes do.
    gLiveRoots = m_before;
    settings::ClearOverrides();
    ResetAppState();
}

QString TempRoots::programRoot() const { return m_dir.path() + QStringLiteral("/Korvanta"); }
QString TempRoots::dataRoot() const { return m_dir.path() + QStringLiteral("/Plenwood"); }

ProgramEnvironment::ProgramEnvironment(const TempRoots& roots)
    : m_texts{"QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8",
              "HOME=" + QFile::encodeName(roots.base()).toStdString(),
              "KORVANTA_ROOT=" + QFile::encodeName(roots.programRoot()).toStdString(),
              "PLENWOOD_ROOT=" + QFile::encodeName(roots.dataRoot()).toStdString()}
{
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            m_texts.push_back(std::string(name) + '=' + value);
    // Pointers are taken after the last text is added, because a growing vector moves its strings
    // and a short string holds its characters inside itself.
    for (std::string& t : m_texts)
        m_pointers.push_back(t.data());
    m_pointers.push_back(nullptr);
}

}  // namespace kv::test
