#include "viewer/ViewerState.h"

namespace kv {

void ResetViewerState()
{
    ResetScenePlay();
    gDefaultSceneId.clear();
    gViewerHooks = ViewerHooks{};
}

}  // namespace kv
