/*
 * Puts the shared photo globals back to one fixed starting state.
 */
#include "render/PhotoState.h"

namespace kv {

void ResetPhotoState()
{
    gPicPlacement = PicPlacement{};
    gPhotoPoint = -1;
    // Differs from gPhotoPoint's -1, so the two are unequal right after a reset.
    gPhotoLoadedPoint = -2;
    gPhotoRowFound = 0;
    gPhotoRowLoaded = 0;
    gPhotoPathKnown = 0;
    gPhotoFileExists = 0;
    gPhotoInHolder = 0;
    gMatchedPhotoPath.clear();
    gPlainPitchShown = 0;
    gPhotoPitchShown = 0;
    gTurfLines[0] = gTurfLines[1] = 0;
    gPhotoPitchActive = 0;
    gMarkMatching = 0;
    gCalibPairIndex = 0;
    gPhotoPanelSaved = PhotoPanelSaved{};
}

}  // namespace kv
