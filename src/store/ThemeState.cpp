/*
 * Clears the shared selection globals together, so nothing of an earlier theme stays behind.
 */
#include "store/ThemeState.h"

namespace kv {

void ResetThemeState()
{
    gThemeNo = 0;
    gSelGameIdPattern.clear();
    gDefaultSceneId.clear();
    gSearchName.clear();
    gSearchSubject.clear();
    gSelThemeTitle.clear();
    gSceneListWhere = {};
}

}  // namespace kv
