#include "platform/ui/Sound.h"

#include "platform/ProgramModule.h"
#include "platform/ui/SoundModule.h"


#include <dlfcn.h>

namespace kv {

namespace {

const SoundModuleApi* LoadSoundModule()
{
    void* handle = OpenProgramModule(kSoundModuleFile);
    if (!handle)
        return nullptr;
    using Entry = const SoundModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kSoundModuleEntry));
    const SoundModuleApi* api = entry ? entry() : nullptr;
    // The module stays loaded for the rest of the run: its effects live on.
    if (!api || api->version != kSoundModuleVersion || !api->makeEffect || !api->play)
        return nullptr;
    return api;
}

}  // namespace

const SoundModuleApi* SoundModule()
{
    static const SoundModuleApi* const api = LoadSoundModule();
    return api;
}

SoundClip::SoundClip(const QString& resourcePath, QObject* parent) : QObject(parent), m_path(resourcePath)
{
    // Loaded at once, so the first play finds the sound ready.
    QString path = m_path;
    if (path.startsWith(u':'))
        path.remove(0, 1);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (const SoundModuleApi* api = SoundModule())
        m_effect = api->makeEffect(QStringLiteral("qrc:") + path, this);
}

SoundClip::~SoundClip() = default;

void SoundClip::PlayAsync()
{
    ++m_playCount;
    // A sound still loading plays once it is ready; one that failed stays
    // silent, as does every sound when the sound module is missing.
    if (m_effect)
        SoundModule()->play(m_effect);
}

}  // namespace kv
