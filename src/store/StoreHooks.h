#pragma once
// The scene store's own digitise-file reader and writer (store/DigitizeFile.h),
// which its loads and saves call through these hooks, and the boards' reset
// of their photo work when another scene becomes current. The program installs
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

// What the boards keep of the photo work of the current scene (the photo of
// the point, its placement, the matching under way), forgotten whenever
// another scene becomes the current one (ForgetScenePhotos, store/SceneLoad.h).
// The program installs it with the windows (InstallScenePhotoWorkReset,
// board/ui/PhotoPanel.h). Unset: only the store's and the scene's part is forgotten.
inline std::function<void()> gScenePhotoWorkResetHook;

inline void ResetStoreHooks()
{
    gReadPitchImageFileHook = nullptr;
    gWritePitchImageFileHook = nullptr;
    gScenePhotoWorkResetHook = nullptr;
}

}  // namespace kv
