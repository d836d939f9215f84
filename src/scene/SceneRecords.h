#pragma once
// Records of the current scene. Each record mirrors a row of its scene table
// field for field: dtNNN is the column named after the record's table with
// the suffix _dtNNN. Widths: "text n" fields are fixed-length texts of n
// characters (the writers pad or cut them with PadTo, readers compare them
// without trailing blanks); "text" fields have no fixed length. One blank
// stands for no text. short = 16-bit, int = 32-bit, float = single, double.
#include <QString>

namespace kv {

// One scene header: one row of PwData05Tbl01.
struct SceneHeader {
    QString Scene_ID;   // text 35
    QString Game_ID;    // text 35
    short dt001 = 0;    // number
    float dt002 = 0;    // order
    short dt003 = 0;    // in-point time class
    double dt004 = 0;   // video in-point
    short dt005 = 0;    // out-point time class
    double dt006 = 0;   // video out-point
    double dt007 = 0;   // play time in seconds
    short dt008 = 0;
    short dt009 = 0;    // marker size class
    short dt010 = 0;    // point count
    int dt011 = 0;      // team-1 colour
    int dt012 = 0;      // team-2 colour
    double dt013 = 0;
    double dt014 = 0;
    float dt015 = 0;    // scaling factors of stored player coordinates
    float dt016 = 0;
    float dt017 = 0;
    float dt018 = 0;    // game category
    float dt019 = 0;    // pitch length (m)
    float dt020 = 0;    // pitch width (m)
    short dt021 = 0;
    short dt022 = 0;
    QString dt023;      // text 60: scene name
    QString dt024;      // text 60: subject
    QString dt025;      // explanations 1..5
    QString dt026;
    QString dt027;
    QString dt028;
    QString dt029;
    short dt030 = 0;
    short dt031 = 0;
    QString dt032;      // text 40: category key of the theme selection
    QString dt033;      // text 250: theme list
    QString dt034;      // text 40: data kind ("PAT", "MODEL", "PwData", "Tactics", "Tboard")
    QString dt035;      // text 40
    QString dt036;      // text 40
    QString dt037;      // tasks 1..3
    QString dt038;
    QString dt039;
    QString dt040;      // remarks 1 and 2
    QString dt041;
    short dt042 = 0;    // sections marker (2 when a point after 0 starts a section)
    QString dt043;      // pitch name
    QString dt044;      // illustration picture
    QString dt045;      // animation
    QString dt046;      // video file
    float dt047 = 0;
    short dt048 = 0;
    short dt049 = 0;
    QString dt050;      // text 40: display flags, forty "0"/"1"
    int dt051 = 0;      // theme flag
    int dt052 = 0;
    float dt053 = 0;
    float dt054 = 0;
    QString dt055;      // text 250: installation identifier

    // Of a scene-list entry: only the columns that place it in the list
    // were read (Scene_ID, Game_ID, dt001, dt002, dt033, dt042 and the data
    // kind dt034); the others are read when the entry is first used.
    bool keysOnly = false;

    bool operator==(const SceneHeader&) const = default;
};

// An entry of the scene list has exactly the layout of a scene header.
using SceneListEntry = SceneHeader;

// One time point: one row of PwData05Tbl04.
struct TimePointRec {
    QString Scene_ID;   // text 35
    int dt001 = 0;      // point number
    short dt002 = 0;    // key flag (above 0: key point)
    QString dt003;      // text 10
    int dt004 = 0;
    float dt005 = 0;
    short dt006 = 0;    // section-start flag
    QString dt007;      // text 40: section title
    QString dt008;      // text 40: section subtitle
    short dt009 = 0;    // section start in force
    float dt010 = 0;    // section play time (s), 0 = header's time
    short dt011 = 0;    // key ordinal (key point) or governing key point (plain point)
    short dt012 = 0;    // next key point
    short dt013 = 0;
    short dt014 = 0;
    QString dt015;      // text 60
    QString dt016;      // text 60
    short dt017 = 0;    // left/right factor in force
    short dt018 = 0;    // half-turn in force

    bool operator==(const TimePointRec&) const = default;
};

// The note of one point: one row of PwData05Tbl02.
struct FrameNoteRec {
    QString Scene_ID;   // text 35
    int dt001 = 0;      // point number
    QString dt002;      // note lines 1..9, text 40 each
    QString dt003;
    QString dt004;
    QString dt005;
    QString dt006;
    QString dt007;
    QString dt008;
    QString dt009;
    QString dt010;
    short dt011 = 0;    // note mode: 0 none, 1 team-1 player, 2 team-2 player
    short dt012 = 0;    // note player
    QString dt013;      // text 60: comment

    // Note line k (1..9).
    QString& Line(int k);
    const QString& Line(int k) const;

    bool operator==(const FrameNoteRec&) const = default;
};

// The ball at one point: columns dt002..dt022 of PwData05Tbl05.
struct BallFrameRec {
    short dt002 = 0;
    float dt003 = 0;    // x (m) along the pitch length
    float dt004 = 0;    // y (m) across the pitch
    float dt005 = 0;
    short dt006 = 0;    // curve flag
    float dt007 = 0;    // control point x
    float dt008 = 0;    // control point y
    float dt009 = 0;
    int dt010 = 0;
    short dt011 = 0;
    float dt012 = 0;
    float dt013 = 0;
    short dt014 = 0;    // curve-edit flag
    short dt015 = 0;
    short dt016 = 0;
    QString dt017;      // text 35
    QString dt018;      // text 40: first ball text
    QString dt019;      // text 40: second ball text
    short dt020 = 0;
    short dt021 = 0;
    QString dt022;      // text 20: colour name
    short extraWord = 0;  // not stored

    bool operator==(const BallFrameRec&) const = default;
};

// One player at one point: columns dt006..dt023 of PwData05Tbl06.
struct PlayerMotionRec {
    short dt006 = 0;
    float dt007 = 0;    // x (m)
    float dt008 = 0;    // y (m)
    float dt009 = 0;
    short dt010 = 0;    // curve flag
    short dt011 = 0;    // facing in whole degrees (not normalised)
    float dt012 = 0;
    int dt013 = 0;
    short dt014 = 0;    // curve-edit flag
    short dt015 = 0;
    float dt016 = 0;    // control point x
    float dt017 = 0;    // control point y
    float dt018 = 0;
    QString dt019;      // text 40: first player text
    QString dt020;      // text 40: second player text
    QString dt021;      // text 60: third player text
    QString dt022;      // text 20: marker colour name
    short dt023 = 0;    // shown flag
    short extraWord = 0;  // not stored

    bool operator==(const PlayerMotionRec&) const = default;
};

// One player of a team: one row of PwData05Tbl03.
struct PlayerHeaderRec {
    QString Scene_ID;   // text 35
    QString dt001;      // text 35: player id
    short dt002 = 0;    // team 1 or 2
    short dt003 = 0;    // player number 1..17
    float dt004 = 0;    // order
    short dt005 = 0;    // shirt number
    QString dt006;      // text 40: name
    QString dt007;      // text 20: short name
    QString dt008;      // text 20: position
    QString dt009;      // text 20: icon colour ("Team1", "Team2", "GK", ...)
    short dt010 = 0;
    short dt011 = 0;
    QString dt012;      // text 20
    QString dt013;      // text 40
    QString dt014;      // text 40
    short dt015 = 0;    // named flag
    short dt016 = 0;
    short dt017 = 0;
    short dt018 = 0;    // display class 0..3 ("非表示", "表示", "必要", "重要")

    bool operator==(const PlayerHeaderRec&) const = default;
};

// One free-space slot at one point: the columns of table Space without
// Scene_ID, Space_No and Time_No.
struct SpaceRec {
    short Space_KeyFr = 0;  // key flag of the slot at this point
    int Space_Type1 = 0;    // type words (16-bit in the table)
    int Space_Type2 = 0;
    short Space_Disp = 0;   // shown flag
    float Space_X1 = 0;     // centre (m)
    float Space_Y1 = 0;
    float Space_Z1 = 0;
    float Space_X2 = 0;     // width and height (m)
    float Space_Y2 = 0;
    float Space_Z2 = 0;
    short extraWord = 0;    // not stored; 0 whenever a row is read into the slot

    bool operator==(const SpaceRec&) const = default;
};

// One area setting: columns dt002..dt008 of PwData05Tbl07.
struct AreaRec {
    short dt002 = 0;    // on switch
    float dt003 = 0;
    float dt004 = 0;
    float dt005 = 0;
    float dt006 = 0;
    float dt007 = 0;
    float dt008 = 0;

    bool operator==(const AreaRec&) const = default;
};

// One link-line entry: columns dt002..dt006 of PwData05Tbl08
// (on, first end's kind, first end's player, second end's kind, second end's player).
struct LinkLineRec {
    short dt002 = 0;
    short dt003 = 0;
    short dt004 = 0;
    short dt005 = 0;
    short dt006 = 0;

    bool operator==(const LinkLineRec&) const = default;
};

// Display and hold state of one player: the point at which the piece is held
// on a board (-1 while it is free), the held position and facing, and whether
// the roster slot holds a player of the loaded scene (-1, set by the scene
// loader; 0 otherwise).
struct PieceStateRec {
    short holdPoint = 0;
    float heldX = 0;
    float heldY = 0;
    float heldFacing = 0;
    short inUse = 0;

    bool operator==(const PieceStateRec&) const = default;
};

}  // namespace kv
