#pragma once
// Short sounds of the program, played from its own resources.
#include <QObject>
#include <QString>

class QSoundEffect;

namespace kv {

// One sound, loaded from a resource path (":/sounds/kick.wav") when the clip
// is made. PlayAsync starts it and returns at once; a sound that cannot
// be played (no audio device, a missing resource) is skipped without a word.
class SoundClip : public QObject {
    Q_OBJECT
public:
    explicit SoundClip(const QString& resourcePath, QObject* parent = nullptr);
    ~SoundClip() override;

    void PlayAsync();
    // Times PlayAsync was called (tests read it).
    int PlayCount() const { return m_playCount; }

private:
    QString m_path;
    QSoundEffect* m_effect = nullptr;
    int m_playCount = 0;
};

}  // namespace kv
