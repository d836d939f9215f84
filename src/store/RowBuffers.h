#pragma once
// Row buffers: one flat record per scene table, through which rows travel
// between the scene databases and the in-memory scene. Each field mirrors a
// column of its table (fixed-width texts are kept blank-filled to their
// width). The player-header, frame-note and time-point buffers have exactly
// the layout of their scene records.
#include "scene/SceneRecords.h"

#include <QString>

namespace kv {

// A row of PwData05Tbl05 (the ball at one point).
struct BallRow {
    QString Scene_ID;   // text 35
    int dt001 = 0;      // point
    short dt002 = 0;
    float dt003 = 0;    // x
    float dt004 = 0;    // y
    float dt005 = 0;
    short dt006 = 0;    // curve flag
    float dt007 = 0;    // curve control point
    float dt008 = 0;
    float dt009 = 0;
    int dt010 = 0;
    short dt011 = 0;
    float dt012 = 0;
    int dt013 = 0;
    short dt014 = 0;
    short dt015 = 0;
    short dt016 = 0;
    QString dt017;      // text 35
    QString dt018;      // text 40
    QString dt019;      // text 40
    short dt020 = 0;
    short dt021 = 0;
    QString dt022;      // text 20: colour name

    bool operator==(const BallRow&) const = default;
};

// A row of PwData05Tbl06 (one player at one key point).
struct PlayerMotionRow {
    QString Scene_ID;   // text 35
    int dt001 = 0;      // team 1 or 2 (a 16-bit column)
    short dt002 = 0;    // player number
    float dt003 = 0;    // the player's header dt004
    QString dt004;      // text 35: player id
    int dt005 = 0;      // point
    short dt006 = 0;
    float dt007 = 0;    // x
    float dt008 = 0;    // y
    float dt009 = 0;
    short dt010 = 0;    // curve flag
    float dt011 = 0;    // facing in whole degrees
    float dt012 = 0;
    int dt013 = 0;
    short dt014 = 0;
    short dt015 = 0;
    float dt016 = 0;    // curve control point
    float dt017 = 0;
    float dt018 = 0;
    QString dt019;      // text 40
    QString dt020;      // text 40
    QString dt021;      // text 60
    QString dt022;      // text 20: colour name
    short dt023 = 0;    // shown flag

    bool operator==(const PlayerMotionRow&) const = default;
};

// The stored (scaled) x, y and facing of the last motion row written.
struct ScaledMotion {
    double x = 0;
    double y = 0;
    double facing = 0;
};

// A row of table Space (one free-space slot at one key point).
struct SpaceRow {
    QString Scene_ID;   // text 35
    short Space_No = 0;   // slot
    int Time_No = 0;      // point
    short Space_KeyFr = 0;
    short Space_Type1 = 0;
    short Space_Type2 = 0;
    short Space_Disp = 0;
    float Space_X1 = 0;
    float Space_Y1 = 0;
    float Space_Z1 = 0;
    float Space_X2 = 0;
    float Space_Y2 = 0;
    float Space_Z2 = 0;

    bool operator==(const SpaceRow&) const = default;
};

// A row of PwData05Tbl07 (one area setting).
struct AreaRow {
    QString Scene_ID;   // text 35
    short dt001 = 0;    // area index
    short dt002 = 0;
    float dt003 = 0;
    float dt004 = 0;
    float dt005 = 0;
    float dt006 = 0;
    float dt007 = 0;
    float dt008 = 0;

    bool operator==(const AreaRow&) const = default;
};

// A row of PwData05Tbl08 (one link-line entry).
struct LinkRow {
    QString Scene_ID;   // text 35
    short dt001 = 0;    // entry index
    short dt002 = 0;
    short dt003 = 0;
    short dt004 = 0;
    short dt005 = 0;
    short dt006 = 0;

    bool operator==(const LinkRow&) const = default;
};

// ---- Clears of the buffers ---------------------------------------------------
// Every field, Scene_ID included: numbers 0, texts blanks.
void ClearPlayerHeaderRow();
// Every field but Scene_ID.
void ClearTimePointRow();
// Every field, Scene_ID included.
void ClearPlayerMotionRow();
// Every field but Scene_ID.
void ClearBallRow();

// ---- Copies between the buffers and the current scene -------------------------
// Player indexes 0..30, points 0..100, free-space slots 0..10; an index
// outside its array raises "subscript out of range".
void Team1ToPlayerHeaderRow(short player);
void Team2ToPlayerHeaderRow(short player);
void PlayerHeaderRowToTeam1(short player);
void PlayerHeaderRowToTeam2(short player);
// The player's header entry, his motion record at the point and the scene
// header into gPlayerMotionRow (texts cleaned of quotes).
void Team1MotionToRow(short player, int point);
void Team2MotionToRow(short player, int point);
// A type word outside -32768..32767 fails with an overflow error.
void SpaceToRow(short slot, int point);
void RowToSpace(short slot, int point);
void FrameNoteToRowData(short point);
void RowDataToFrameNote(short point);
void BallDataToRowData(short point);
void RowDataToBallData(short point);

}  // namespace kv
