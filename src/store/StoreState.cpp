/*
 * Closes both databases and empties the store's shared globals.
 */
#include "store/StoreState.h"

#include "store/SceneSchema.h"

namespace kv {

void ResetStoreState()
{
    // Also ends the reopening by name, which closing gUserDb alone would leave active.
    CloseDatabases();
    gSqlText.clear();
    gPlayerHeaderRow = {};
    gFrameNoteRow = {};
    gTimePointRow = {};
    gBallRow = {};
    gPlayerMotionRow = {};
    gScaledMotion = {};
    gSpaceRow = {};
    gAreaRow = {};
    gLinkRow = {};
    gDigitizeFilesSeen.clear();
}

}  // namespace kv
