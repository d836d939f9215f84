#include "platform/ui/Sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace kv {

SoundClip::SoundClip(const QString& resourcePath, QObject* parent) : QObject(parent), m_path(resourcePath)
{
    // Loaded at once, so the first play finds the sound ready.
    m_effect = new QSoundEffect(this);
    QString path = m_path;
    if (path.startsWith(u':'))
        path.remove(0, 1);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    m_effect->setSource(QUrl(QStringLiteral("qrc:") + path));
}

SoundClip::~SoundClip() = default;

void SoundClip::PlayAsync()
{
    ++m_playCount;
    // A sound still loading plays once it is ready; one that failed stays silent.
    m_effect->play();
}

}  // namespace kv
