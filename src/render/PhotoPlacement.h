#pragma once
// Size and place of a photo on the pitch picture (gPicPlacement). A photo
// fills the board's 1010 x 560 pitch box: a photo wider than 1.8 to 1 is
// fitted by its width, any other by its height.
namespace kv {

inline constexpr float kPhotoBoxWidth = 1010.0f;
inline constexpr float kPhotoBoxHeight = 560.0f;
inline constexpr float kPhotoAspectLimit = 1.8f;

// Takes a photo of the given pixel size: source size (and the digitiser's
// copy), aspect and fit factor, and the fitted destination size, rounded.
void FitPhotoSize(short srcWidth, short srcHeight);

// One axis of the destination corner of the fitted photo in the pitch
// picture. With the scroll bar of that axis shown (its length and value in
// percent) the photo is centred in the visible part; without it, centred in
// the picture. Rounded half to even.
short PhotoDestinationStart(int pictureLength, int photoLength, bool scrollShown, int scrollLength,
                            int scrollValue);

}  // namespace kv
