/*
 * Sets the pitch size globals, either from a game category or from two typed texts, and derives
 * the length-to-width ratio from them each time. The category path leaves the scene header alone;
 * the typed path writes it too.
 */
#include "board/PitchSizeEntry.h"

#include "app/NavState.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "scene/SceneState.h"

namespace kv {

void DataSelectPitchSize(short category)
{
    switch (category) {
    case 3: gPitchLength = 37; gPitchWidth = 28; break;
    case 5: gPitchLength = 40; gPitchWidth = 20; break;
    case 8: gPitchLength = 68; gPitchWidth = 50; break;
    default: gPitchLength = 105; gPitchWidth = 68; break;
    }
    gPitchRatio = gPitchLength / gPitchWidth;
}

bool TakeTypedPitchSize(const QString& lengthText, const QString& widthText)
{
    // Both texts are checked before anything is assigned, so a refusal changes nothing and the
    // width can't be a zero divisor below.
    const bool usable = IsNumeric(lengthText) && IsNumeric(widthText) && Val(lengthText) > 0 && Val(widthText) > 0;
    if (!usable) {
        MsgBox(QStringLiteral("データを数値で入力してください。"));
        return false;
    }
    gPitchLength = float(Val(lengthText));
    gPitchWidth = float(Val(widthText));
    gPitchRatio = gPitchLength / gPitchWidth;
    gSceneHeader.dt019 = gPitchLength;
    gSceneHeader.dt020 = gPitchWidth;
    gSceneHeader.dt018 = float(gGameCategory);
    return true;
}

}  // namespace kv
