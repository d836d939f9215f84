/*
 * Lists the photos of the working range, works out preview geometry in whole pixels and takes a
 * point's photo away. The removal leans on the listing: it empties the path first, so the list it
 * then builds holds just the remaining photos. From there it either resets column 0 of the range,
 * or has the photo points set anew and reads from column 0 which row's photo goes into the holder.
 */
#include "board/PictureList.h"

#include "board/BoardState.h"
#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "board/Photo.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"

namespace kv {

namespace {

int Round(double v)
{
    return RoundToInt(v);
}

}  // namespace

std::vector<short> PhotoListPoints()
{
    std::vector<short> points;
    for (int p = gStartPoint; p <= gEndPoint && p <= 100; ++p) {
        // A start point below 0 would index before the path array, so those points are passed
        // over.
        if (p < 0)
            continue;
        const QString path = Trim(gDigitizePicPath[p]);
        if (path.isEmpty() || !IsPhotoFile(path))
            continue;
        points.push_back(static_cast<short>(p));
        if (gPicPath.isEmpty())
            gPicPath = path;
    }
    return points;
}

PreviewBox BackgroundPreviewBox(short srcWidth, short srcHeight, float zoom, float fracAcross, float fracDown)
{
    PreviewBox b;
    b.photoWidth = Round(float(srcWidth) * zoom);
    b.photoHeight = Round(float(srcHeight) * zoom);
    // A photo narrower than the box is centred in it: 810 wide gives photoX (1010 - 810) / 2 =
    // 100. A wider one stretches the box and starts at 0.
    if (b.photoWidth <= kPreviewMinWidth) {
        b.width = kPreviewMinWidth;
        b.photoX = Round((kPreviewMinWidth - b.photoWidth) / 2.0);
    } else {
        b.width = b.photoWidth;
        b.photoX = 0;
    }
    if (b.photoHeight > kPreviewMinHeight) {
        b.height = b.photoHeight;
        b.photoY = 0;
    } else {
        b.height = kPreviewMinHeight;
        b.photoY = Round((kPreviewMinHeight - b.photoHeight) / 2.0);
    }
    // The box is at least as large as the minimum, so this factor is 0 or negative and the
    // fraction slides the box left: width 1510 at 0.5 gives -250. Down works alike from 69: height
    // 1033 at 0.5 gives 69 - 200 = -131.
    b.left = Round(double(kPreviewMinWidth - b.width) * double(fracAcross));
    b.top = Round(kPreviewTop + double(fracDown) * double(kPreviewMoveRange - b.height));
    return b;
}

int ChosenPreviewWidth(int photoWidth, int photoHeight)
{
    if (photoHeight <= 0)
        return 0;
    // The aspect is taken in floating point before scaling: 800 x 600 gives 1.333 * 560, so 747.
    return Round(double(photoWidth) / double(photoHeight) * kPreviewChosenHeight);
}

float StepPreviewFraction(float fraction, float step)
{
    float f = fraction + step;
    if (f < 0.0f)
        f = 0.0f;
    if (f > 1.0f)
        f = 1.0f;
    return f;
}

PhotoRemoval RemovePointPhoto(short p, PictureCanvas& pitch, PictureCanvas& holder)
{
    if (p < 0 || p > 100)
        return PhotoRemoval::NothingChosen;
    gDigitizePicPath[p].clear();
    if (p == gPhotoPoint) {
        gPicPath.clear();
        gMatchedPhotoPath.clear();
        pitch.Cls();
        holder.Cls();
    }
    // Must follow the clearing above: the removed path no longer counts, and an emptied gPicPath
    // takes the first photo left.
    const std::vector<short> left = PhotoListPoints();
    gSceneDirty = 1;
    if (left.empty()) {
        for (int q = gStartPoint; q <= gEndPoint && q <= 100; ++q)
            if (q >= 0)
                gDigitizeTbl[q][0] = -1.0;
        holder.Cls();
        gPhotoLoadedPoint = -2;
        return PhotoRemoval::NoneLeft;
    }
    SetFramePictureData(gStartPoint, gEndPoint);
    // Column 0 names the photo row of the current point, so it is read after the photo points were
    // recomputed; before that it could still name the removed row.
    const short r = gCurrentPoint >= 0 && gCurrentPoint <= 100
                        ? RoundToShort(gDigitizeTbl[gCurrentPoint][0])
                        : short(-1);
    if (r < 0 || r > 100) {
        holder.Cls();
        gPhotoLoadedPoint = -2;
        return PhotoRemoval::NoPhotoHere;
    }
    gPicPath = gDigitizePicPath[r];
    if (LoadPhotoIntoHolder(holder, Trim(gPicPath))) {
        PicPlacement& pl = gPicPlacement;
        pl.srcWidth = static_cast<short>(holder.SourceWidth());
        pl.srcHeight = static_cast<short>(holder.SourceHeight());
        pl.digitiserSrcWidth = pl.srcWidth;
        pl.digitiserSrcHeight = pl.srcHeight;
        pl.aspect = pl.srcHeight != 0 ? float(pl.srcWidth) / float(pl.srcHeight) : 0.0f;
        // The holder is marked with row r just when the load succeeded; wherever it is cleared in
        // this function after the listing, the mark is -2.
        gPhotoLoadedPoint = r;
    } else {
        holder.Cls();
        gPhotoLoadedPoint = -2;
    }
    return PhotoRemoval::PhotoInUse;
}

}  // namespace kv
