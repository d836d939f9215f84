// The sound module (korvanta_sound): the only code of the program that links
// Qt Multimedia. The program loads it the first time a sound is made.
#include "platform/ui/SoundModule.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

QObject* MakeEffect(const QString& url, QObject* parent)
{
    auto* effect = new QSoundEffect(parent);
    effect->setSource(QUrl(url));
    return effect;
}

void Play(QObject* effect)
{
    if (auto* e = qobject_cast<QSoundEffect*>(effect))
        e->play();
}

const kv::SoundModuleApi kApi{kv::kSoundModuleVersion, &MakeEffect, &Play};

}  // namespace

extern "C" Q_DECL_EXPORT const kv::SoundModuleApi* kvSoundModuleApi() { return &kApi; }
