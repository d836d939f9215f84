#include "scene/DigitizeTable.h"

#include "platform/Text.h"

namespace kv {

void DigitizeTableClear()
{
    for (int row = 0; row <= kDigitizePitchViewRow; ++row) {
        gDigitizeTbl[row].fill(0.0);
        gDigitizePicPath[row].clear();
        gDigitizeTbl[row][0] = -1.0;
    }
}

bool DigitizeRowHasPhoto(int row)
{
    return !Trim(gDigitizePicPath.at(row)).isEmpty();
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
