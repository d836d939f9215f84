#pragma once
// Photo work of the current board: which point's photo is in use and in the
// holder, how the photo is placed on the pitch picture, what is drawn over
// it, and the progress of the photo-to-pitch matching. The panel switches
// gPhotoMode and gPhotoPanelOpen live with the pitch view
// (scene/PitchView.h); the placing and loaded flags, the photo path and
// the click counters with the board's working state (board/BoardState.h).
#include <QString>

namespace kv {

// Where and how large the photo is painted: pixels of the pitch picture.
struct PicPlacement {
    short destX = 0;          // top left corner of the painted photo
    short destY = 0;
    short destWidth = 0;      // painted size
    short destHeight = 0;
    short srcWidth = 0;       // the photo's own size (the holder's size after loading)
    short srcHeight = 0;
    short previewX = 0;       // offsets of the photo inside the preview
    short previewY = 0;
    float zoom = 1.0f;        // preview zoom (hsPicSize / 10)
    float aspect = 0.0f;      // srcWidth / srcHeight
    float fit = 0.0f;         // fit factor of the last load
    short digitiserSrcWidth = 0;   // copy of the source size for the digitiser
    short digitiserSrcHeight = 0;
};
inline PicPlacement gPicPlacement;

// The key point whose photo and mapping apply to the current point (-1 none)
// and the point whose photo the holder holds (-2 none).
inline short gPhotoPoint = -1;
inline short gPhotoLoadedPoint = -2;
// Findings of the last look-up of the current point's photo (0 or -1).
inline short gPhotoRowFound = 0;
inline short gPhotoRowLoaded = 0;
inline short gPhotoPathKnown = 0;
inline short gPhotoFileExists = 0;
inline short gPhotoInHolder = 0;
// The photo the matching in force was made for: solved for it, or restored
// with it from its point's row. Empty when the matching in force belongs to
// no photo (none made yet, or a new photo loaded over it).
inline QString gMatchedPhotoPath;

// Drawings over the photo: the plain pitch (chkPitchDisp(1)), the pitch
// projected onto the photo (chkPitchDisp(0)), and grass-stripe lines on the
// projected (0) and the plain (1) pitch.
inline short gPlainPitchShown = 0;
inline short gPhotoPitchShown = 0;
inline short gTurfLines[2] = {0, 0};
// 1 while the projected pitch is drawn even over the plain pitch (the
// digitiser's chkPitchDisp(0) and its mark mode).
inline short gPhotoPitchActive = 0;

// 1 while the matching by dragged marks runs.
inline short gMarkMatching = 0;
// The pair (0..3) being clicked in the eight-click matching.
inline short gCalibPairIndex = 0;

// Values kept while the photo panel is open and given back when it closes.
struct PhotoPanelSaved {
    short pitchLineWidth = 2;
    short markerStyle = 0;
    short markerSizeChoice = 0;
};
inline PhotoPanelSaved gPhotoPanelSaved;

// Back to the values at program start.
void ResetPhotoState();

}  // namespace kv
