/*
 * Replaces the ten points of one tactic with those of another in the shared scene arrays, one kind
 * of data after the other. The values that stay with the destination are set aside before the
 * overwrite and put back after it. Neither number is range-checked here, so both must be 0..9.
 */
#include "board/BoardStepCopy.h"

#include "scene/FrameNotes.h"
#include "scene/SceneState.h"
#include "store/RowBuffers.h"

namespace kv {

void CopyBoardStep(short source, short destination)
{
    // Copying tactic 2 to tactic 5 reads points 20..29 and writes 50..59.
    const short from = static_cast<short>(source * 10);
    const short to = static_cast<short>(destination * 10);

    const QString firstLine = gFrameNotes[to].dt002;
    for (short i = 0; i < 10; ++i)
        CopyFrameNote(static_cast<short>(from + i), static_cast<short>(to + i));
    gFrameNotes[to].dt002 = firstLine;

    for (short i = 0; i < 10; ++i) {
        TimePointRec& dst = gTimePoints[to + i];
        const QString id = dst.Scene_ID;
        const int point = dst.dt001;
        dst = gTimePoints[from + i];
        dst.Scene_ID = id;
        dst.dt001 = point;
    }

    // The ball travels through the row buffers, so a point's read must be followed directly by its
    // write.
    for (short i = 0; i < 10; ++i) {
        BallDataToRowData(static_cast<short>(from + i));
        RowDataToBallData(static_cast<short>(to + i));
    }

    for (short p = 1; p <= gTeam1Size; ++p)
        for (short i = 0; i < 10; ++i)
            gTeam1Motion(p, to + i) = gTeam1Motion(p, from + i);
    for (short p = 1; p <= gTeam2Size; ++p)
        for (short i = 0; i < 10; ++i)
            gTeam2Motion(p, to + i) = gTeam2Motion(p, from + i);

    for (short slot = 0; slot <= 4; ++slot)
        for (short i = 0; i < 10; ++i)
            gSpaces(slot, to + i) = gSpaces(slot, from + i);
}

}  // namespace kv
