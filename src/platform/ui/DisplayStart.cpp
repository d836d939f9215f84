#include "platform/ui/DisplayStart.h"

#include <QByteArray>
#include <QtGlobal>

#include <dlfcn.h>

namespace kv {

namespace {
const char kNoSharedSurfaces[] = "QT_XCB_NO_MITSHM";

// Loads the font configuration through the font library Qt itself uses (it
// is loaded with Qt's GUI library already); nothing when it is not there.
void LoadFontConfiguration()
{
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library)
        return;
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(library, "FcInit")))
        init();
    dlclose(library);
}
}  // namespace

DisplayStart::DisplayStart()
{
    if (!qEnvironmentVariableIsSet(kNoSharedSurfaces)) {
        qputenv(kNoSharedSurfaces, QByteArrayLiteral("1"));
        m_surfaceSettingOurs = true;
    }
    m_fonts = std::thread(LoadFontConfiguration);
}

// The font thread reads the environment: it has ended before the setting goes.
void DisplayStart::ApplicationMade()
{
    if (m_fonts.joinable())
        m_fonts.join();
    if (m_surfaceSettingOurs) {
        qunsetenv(kNoSharedSurfaces);
        m_surfaceSettingOurs = false;
    }
}

DisplayStart::~DisplayStart() { ApplicationMade(); }

}  // namespace kv
