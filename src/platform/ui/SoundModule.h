#pragma once
// The seam between the program and its sound module. Playing sounds needs Qt
// Multimedia, and with it the audio server's client and the codec libraries:
// two dozen libraries that would otherwise be loaded at every start. They sit
// in a small module of their own (korvanta_sound), loaded the first time a
// sound is made. The module hands out one table of plain functions.
#include <QObject>
#include <QString>

namespace kv {

struct SoundModuleApi {
    int version;
    // Makes a sound effect, a child of parent, that starts loading the sound
    // at url ("qrc:/sounds/kick.wav") at once.
    QObject* (*makeEffect)(const QString& url, QObject* parent);
    // Starts the effect; one still loading plays once it is ready, one that
    // failed to load stays silent.
    void (*play)(QObject* effect);
};

inline constexpr int kSoundModuleVersion = 1;

// The module's file name and the name of its one exported function, which
// returns the table: extern "C" const SoundModuleApi* kvSoundModuleApi().
inline constexpr char kSoundModuleFile[] = "libkorvanta_sound.so";
inline constexpr char kSoundModuleEntry[] = "kvSoundModuleApi";

// The table of the loaded module, loading it on the first call; nullptr when
// the module cannot be found or does not fit (then the program stays silent).
const SoundModuleApi* SoundModule();

}  // namespace kv
