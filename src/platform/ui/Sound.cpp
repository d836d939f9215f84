#include "platform/ui/Sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace kv {

SoundClip::SoundClip(const QString& resourcePath, QObject* parent) : QObject(parent), m_path(resourcePath) {}

SoundClip::~SoundClip() = default;

void SoundClip::PlayAsync()
{
    ++m_playCount;
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        QString path = m_path;
        if (path.startsWith(u':'))
            path.remove(0, 1);
        m_effect->setSource(QUrl(QStringLiteral("qrc") + (path.startsWith(u'/') ? QStringLiteral(":") : QStringLiteral(":/")) + path));
    }
    // A sound still loading plays once it is ready; one that failed stays silent.
    m_effect->play();
}

}  // namespace kv
