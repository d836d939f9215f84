#pragma once
// The picture management panel, window-free: the points of the working range
// whose photo file exists, the preview geometry, and the removal of a point's
// photo.
#include <vector>

namespace kv {

class PictureCanvas;

// Preview box of the panel.
inline constexpr int kPreviewMinWidth = 1010;
inline constexpr int kPreviewMinHeight = 647;
inline constexpr int kPreviewTop = 69;
inline constexpr int kPreviewMoveRange = 633;
inline constexpr int kPreviewChosenHeight = 560;

// The points gStartPoint..gEndPoint whose photo path names an existing photo
// file, in order. While gPicPath is empty it takes the first such path.
std::vector<short> PhotoListPoints();

// Where the preview shows the photo of the source size at the zoom, with the
// position fractions (0..1) across and down.
struct PreviewBox {
    int width = 0;        // the box (at least 1010 x 647)
    int height = 0;
    int left = 0;         // place of the box within the panel
    int top = 0;
    int photoX = 0;       // the photo within the box
    int photoY = 0;
    int photoWidth = 0;
    int photoHeight = 0;
};
PreviewBox BackgroundPreviewBox(short srcWidth, short srcHeight, float zoom, float fracAcross, float fracDown);

// Width of the preview of a chosen photo shown 560 high.
int ChosenPreviewWidth(int photoWidth, int photoHeight);

// Moves a preview position fraction by a step, kept within 0..1.
float StepPreviewFraction(float fraction, float step);

// What removing a point's photo left.
enum class PhotoRemoval {
    NothingChosen,     // no valid point: nothing removed
    PhotoInUse,        // another photo governs the current point; it is in the holder
    NoPhotoHere,       // photos remain, none governs the current point
    NoneLeft,          // the working range has no photo any more
};

// Removes the photo of point p: its path goes; when it was the photo in use,
// the photo path and the pitch picture and holder are cleared. With photos
// left, the photo points are recomputed and the photo governing the current
// point (if any) becomes the one in use and is loaded into the holder with
// its size; with none left, column 0 of the whole working range becomes -1.
// The scene counts as changed.
PhotoRemoval RemovePointPhoto(short p, PictureCanvas& pitch, PictureCanvas& holder);

}  // namespace kv
