#pragma once
// Services of other areas that the scene store calls. The owning area sets
// its hook at start-up; until then the store does the least the service
// stands for (noted at each hook). Tests call ResetStoreHooks().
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
