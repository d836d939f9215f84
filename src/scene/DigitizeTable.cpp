/*
 * Clears the digitise table and tells whether a row has a photo or a stored matching.
 */
#include "scene/DigitizeTable.h"

#include "platform/Text.h"

namespace kv {

void DigitizeTableClear()
{
    for (int row = 0; row <= kDigitizePitchViewRow; ++row) {
        gDigitizeTbl[row].fill(0.0);
        gDigitizePicPath[row].clear();
        // Comes after the fill, because a 0 left here would name point 0 as the photo's source.
        gDigitizeTbl[row][0] = -1.0;
    }
}

bool DigitizeRowHasPhoto(int row)
{
    return !Trim(gDigitizePicPath.at(row)).isEmpty();
}

bool DigitizeRowHoldsMatching(int row)
{
    if (DigitizeRowHasPhoto(row))
        return true;
    // Columns 0 and 50 are outside the test, as the recomputation writes them even in rows never
    // stored.
    const DigitizeRow& r = gDigitizeTbl.at(row);
    // Columns 28 to 30 of a point's row are no part of a stored matching.
    for (int c = 1; c <= 46; ++c)
        if ((c < 28 || c > 30) && r[c] != 0.0)
            return true;
    return false;
}

void ResetDigitizeState()
{
    for (auto& row : gDigitizeTbl)
        row.fill(0.0);
    for (auto& path : gDigitizePicPath)
        path.clear();
    gDigitizeFilePath.clear();
}

}  // namespace kv
