/*
 * Works out the fitted size of a photo, kept in gPicPlacement, and where it starts along one axis.
 */
#include "render/PhotoPlacement.h"

#include "platform/Text.h"
#include "render/PhotoState.h"

namespace kv {

void FitPhotoSize(short srcWidth, short srcHeight)
{
    PicPlacement& p = gPicPlacement;
    p.srcWidth = srcWidth;
    p.srcHeight = srcHeight;
    p.digitiserSrcWidth = srcWidth;
    p.digitiserSrcHeight = srcHeight;
    // A zero height gives aspect 0, so the height branch below sets fit to 0 without dividing. A
    // 2000 x 1000 photo has aspect 2, fit 0.505 and size 1010 x 505.
    p.aspect = srcHeight != 0 ? float(srcWidth) / float(srcHeight) : 0.0f;
    // An aspect of exactly 1.8 is fitted by the height.
    if (p.aspect > kPhotoAspectLimit)
        p.fit = kPhotoBoxWidth / float(srcWidth);
    else
        p.fit = srcHeight != 0 ? kPhotoBoxHeight / float(srcHeight) : 0.0f;
    p.destWidth = RoundToShort(float(srcWidth) * p.fit);
    p.destHeight = RoundToShort(float(srcHeight) * p.fit);
}

short PhotoDestinationStart(int pictureLength, int photoLength, bool scrollShown, int scrollLength,
                            int scrollValue)
{
    double start;
    if (scrollShown) {
        // For picture 2000, visible 1000, photo 800 and value 50, the offset is 500 and the start
        // 100 + 500 = 600.
        const long long offset = RoundHalfEven(double(scrollValue) * double(pictureLength - scrollLength) / 100.0);
        start = double(scrollLength - photoLength) / 2.0 + double(offset);
    } else {
        start = double(pictureLength - photoLength) / 2.0;
    }
    return RoundToShort(start);
}

}  // namespace kv
