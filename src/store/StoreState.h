#pragma once
// State of the scene store: the two scene databases, the text of the last
// statement the store built and the row buffers.
#include "scene/SceneRecords.h"
#include "store/RowBuffers.h"
#include "store/SceneDatabase.h"

#include <QString>

namespace kv {

inline SceneDatabase gUserDb;    // "PwData05.mdb", read and write
inline SceneDatabase gSampleDb;  // "PwData06.mdb", read only
inline QString gSqlText;         // last statement built by the store (for error handlers)

// Row buffers.
inline PlayerHeaderRec gPlayerHeaderRow;
inline FrameNoteRec gFrameNoteRow;
inline TimePointRec gTimePointRow;
inline BallRow gBallRow;
inline PlayerMotionRow gPlayerMotionRow;
inline ScaledMotion gScaledMotion;
inline SpaceRow gSpaceRow;
inline AreaRow gAreaRow;
inline LinkRow gLinkRow;

// Closes both databases and clears the store state (tests).
void ResetStoreState();

}  // namespace kv
