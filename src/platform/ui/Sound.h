#pragma once
// Short sounds of the program, played from its own resources through the
// sound module (platform/ui/SoundModule.h), which the first clip loads.
#include <QObject>
#include <QString>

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
    QObject* m_effect = nullptr;  // the module's sound effect; none without the module
    int m_playCount = 0;
};

}  // namespace kv
