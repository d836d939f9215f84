#pragma once
// Row writers and readers of the detail tables. A writer inserts its filled
// row buffer as one row (values bound to the statement; the statement text
// stays in gSqlText); a reader copies the current row of an open cursor into
// its buffer. Failures throw to the caller's error handling.
#include "scene/SceneRecords.h"
#include "store/RowBuffers.h"
#include "store/RowLayout.h"

namespace kv {

class SceneCursor;
class SceneDatabase;

// Column layouts of the buffers (shared with the scene loaders).
const RowLayout<FrameNoteRec>& FrameNoteLayout();        // PwData05Tbl02
const RowLayout<PlayerHeaderRec>& PlayerHeaderLayout();  // PwData05Tbl03
const RowLayout<TimePointRec>& TimePointLayout();        // PwData05Tbl04
const RowLayout<BallRow>& BallLayout();                  // PwData05Tbl05
const RowLayout<PlayerMotionRow>& PlayerMotionLayout();  // PwData05Tbl06
const RowLayout<AreaRow>& AreaLayout();                  // PwData05Tbl07
const RowLayout<LinkRow>& LinkLayout();                  // PwData05Tbl08
const RowLayout<SpaceRow>& SpaceLayout();                // Space

// Writers, on gUserDb unless told otherwise. Scene_ID: from the buffer for
// frame notes, player headers and player motion; from gSceneHeader for the
// others.
void InsertFrameNote();
void InsertPlayerHeader();
void InsertTimePoint();
void InsertTbl05Row(SceneDatabase& db);
void InsertPlayerMotion();  // stores x, y and facing scaled (ScaleMotionRow)
void InsertSpaceRow();
void InsertTbl07Row();
void InsertTbl08Row();

// gScaledMotion from gPlayerMotionRow and the factors of gSceneHeader.
void ScaleMotionRow();

// Readers of the current row of a cursor over the table.
void ReadTbl05Row(const SceneCursor& cursor);   // every field of gBallRow
void ReadSpaceRow(const SceneCursor& cursor);   // Space_No..Space_Z2; Scene_ID kept
void ReadTbl08Row(const SceneCursor& cursor);   // dt001..dt006; Scene_ID kept

}  // namespace kv
