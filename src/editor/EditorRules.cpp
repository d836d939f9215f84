/*
 * Settles by game category what the scene editor calls its help, its first scene and its pitch,
 * with a default for any category not listed. The help key is built on the category suffix. Only
 * LastKeyPointAfter reads shared scene state.
 */
#include "editor/EditorRules.h"

#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"

#include <cmath>

namespace kv {

QString EditorCategorySuffix(short category)
{
    switch (category) {
    case 3:
        return QStringLiteral("BS");
    case 5:
        return QStringLiteral("FS");
    case 8:
        return QStringLiteral("M8");
    default:
        return {};
    }
}

QString EditorHelpKey(short category, bool fromMenu)
{
    return QStringLiteral("frmAnimationMake") + EditorCategorySuffix(category)
        + (fromMenu ? QStringLiteral("01") : QStringLiteral("02"));
}

QString EditorDefaultSceneId(short category, const QString& current)
{
    const QString id = CategorySystemSceneId(category);
    if (!id.isEmpty())
        return id;
    return category == 11 ? QStringLiteral("System01") : current;
}

QString EditorPitchName(short category, const QString& headerPitchName)
{
    switch (category) {
    case 3:
        return QStringLiteral("ビーチサッカー");
    case 5:
        return QStringLiteral("フットサル");
    case 8:
        return QStringLiteral("８人制ピッチ");
    default:
        return Trim(headerPitchName);
    }
}

short LastKeyPointAfter(short from)
{
    short last = -1;
    // Runs to the end instead of stopping at the first hit: with flags at 0, 40 and 70, a start at
    // 10 gives 70 and a start at 70 gives -1.
    for (int p = from + 1; p <= gLastPoint; ++p)
        if (gTimePoints[p].dt002 > 0)
            last = static_cast<short>(p);
    return last;
}

}  // namespace kv
