/*
 * Resets the shared play state and the default scene id.
 */
#include "viewer/ViewerState.h"

namespace kv {

void ResetViewerState()
{
    ResetScenePlay();
    gDefaultSceneId.clear();
}

}  // namespace kv
