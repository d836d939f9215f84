#include "viewer/ViewerState.h"

namespace kv {

void ResetViewerState()
{
    gPlayStartPoint = 0;
    gSliderDrag = 0;
    gMsPerPoint = 0.0f;
    gPlayOrigin = 0;
    gDefaultSceneId.clear();
    gViewerHooks = ViewerHooks{};
}

}  // namespace kv
