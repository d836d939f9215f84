#pragma once
// The pitch size with which a list window opens a board: the standard size
// of the game category, and the length and width a user typed beside the
// pitch previews.
#include <QString>

namespace kv {

// The pitch size of the game category as the window starts: gPitchLength,
// gPitchWidth and gPitchRatio.
void DataSelectPitchSize(short category);

// The pitch size typed for the board: both texts must be numbers above 0,
// else "データを数値で入力してください。" is shown and false returned (nothing
// changed). On success gPitchLength, gPitchWidth, gPitchRatio and the
// header's pitch size and category are set.
bool TakeTypedPitchSize(const QString& lengthText, const QString& widthText);

}  // namespace kv
