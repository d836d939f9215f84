#pragma once
// The scene store's own digitise-file reader and writer (store/DigitizeFile.h),
// which its loads and saves call through these hooks. The program installs
// them at start-up (InstallDigitizeFileHooks, called from shell/); until then
// the store reads and writes no digitise file (noted at each hook), as in
// tests that leave them out. Tests call ResetStoreHooks().
#include <QString>

#include <functional>

namespace kv {

// The digitise data file of a scene. The reader returns 1 after reading the
// whole file, -1 when it refused it; the writer writes the file and returns 1.
// Unset: no file is read or written.
inline std::function<int(const QString& path)> gReadPitchImageFileHook;
inline std::function<int(const QString& path, int flag)> gWritePitchImageFileHook;

inline void ResetStoreHooks()
{
    gReadPitchImageFileHook = nullptr;
    gWritePitchImageFileHook = nullptr;
}

}  // namespace kv
