#pragma once
// The scene's display-flag string and the board's overlay switches.
//
// gDisplayFlags holds 40 characters "0"/"1"; a position counts as on only
// when it holds "1". Positions 1 and 2 record the defence-line and view-line
// boxes (never read back: those lines come back from link entries 10 and 11),
// 3 to 12 mirror the overlay switches of gOverlayFlags, 13 to 40 stay "0".
//
// A board's overlay options are restored from a loaded scene by operation
// level and working area. The window-free part here lists the restoring
// steps in their order (DisplayRestoreSteps); the board layer sets each
// control, which runs its own handler, and then the switch named.
#include "render/RenderState.h"

#include <QList>
#include <QString>

namespace kv {

// Positions in the display-flag string (1-based).
enum DisplayFlagPosition : int {
    kFlagDefenseLines = 1,
    kFlagViewLines = 2,
    kFlagCoachWords = 3,
    kFlagShotLines = 4,
    kFlagOffside1 = 5,
    kFlagOffside2 = 6,
    kFlagFreeSpaces = 7,
    kFlagCompactAreas = 8,
    kFlagLinkLines = 9,
    kFlagBallCourse = 10,
    kFlagTriangles1 = 11,
    kFlagTriangles2 = 12,
};
inline constexpr int kDisplayFlagLength = 40;

// Entries of the scene's link and area records that hold overlay state.
inline constexpr int kLinkChainLines = 8;     // link entries 0..7: the chain
inline constexpr int kLinkDefenseEntry = 10;  // first end: the defence-line player
inline constexpr int kLinkViewEntry = 11;     // first end: the view-line player
inline constexpr int kAreaOffsideEntry = 6;   // 6 team 1, 7 team 2: dt002 ticked
inline constexpr int kAreaBlockEntry = 8;     // team block
inline constexpr int kAreaFixedEntry = 9;     // fixed area

// True when position (1..40) of gDisplayFlags holds "1".
bool DisplayFlagOn(int position);
// Writes "1" or "0" at position (1..40); a shorter string is first filled up
// with "0" to 40 characters. Other positions are ignored.
void SetDisplayFlag(int position, bool on);

// Every analysis-overlay switch off: defence and view lines, both offside
// lines, shot lines, compact areas, free spaces, link lines, coaching words,
// ball course and both teams' triangles. The area team, the areas and their
// hatching keep their values.
void ResetOverlayFlags();

// The analysis-line panel's "登録" on the viewer and the strategy board: the
// offside switches go into the offside area entries and flags 5 and 6, the
// triangles into flags 11 and 12, the shot lines into flag 4, and the scene
// counts as changed.
void StoreAnalysisLineSwitches(const bool offside[2], bool triangle1, bool triangle2, bool shoot);

// The board controls the restoration sets.
enum class OverlayControl {
    optArDsp,       // area team, index 0 / 1
    chkArea,        // 0 block, 1 fixed area, 2 block hatched, 3 fixed area hatched
    shpCompactFill, // fill style of shpCompact(index): 1 transparent, 2 / 3 hatched
    chkRectangle,
    txtLinkPlayer,  // chain points 0..8
    chkLink,        // lines 0..7
    chkLinkLine,
    chkSpace,       // 5 is the free-space display box
    txtDefPlayer,
    chkDefDsp,
    txtViewPlayer,
    chkViewDsp,
    chkShoot,
    chkBall,
    chkOffSide,     // 0 team 1, 1 team 2
    chkTriangle,    // 0 team 1, 1 team 2
    chkCoach,
};

// One step: set the control (a check box or option to value, a text box to
// text, a shape's fill style to value), then, when a switch is named, set it.
struct RestoreStep {
    OverlayControl control;
    int index = 0;
    int value = 0;
    QString text;
    short OverlayFlags::*overlaySwitch = nullptr;
    short switchValue = 0;

    bool operator==(const RestoreStep&) const = default;
};

// The steps that restore the current board's overlay options from the scene
// (gDisplayFlags, the link and area records, the rosters), by gOperationLevel
// and gMenuArea. Also takes the defence- and view-line players of link
// entries 10 and 11 into gDefenseLineTeam / gDefenseLinePlayer and
// gViewLineTeam / gViewLinePlayer when those entries are on. Level 0 gives no
// steps.
QList<RestoreStep> DisplayRestoreSteps();

// True when a player is shown: kind 1 needs gShowTeam1 = 1 and a display
// class above gDisplayThreshold1, kind 2 the same for team 2; any other kind
// (the ball, -1) is false, as is a number outside the roster.
bool PieceShown(short kind, short player);

}  // namespace kv
