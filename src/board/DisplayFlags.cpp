/*
 * Turns the display state stored with a scene into an ordered list of control settings, and writes
 * panel choices back into that state. DisplayRestoreSteps reads the flag string, the link and area
 * records and the rosters, then picks steps by operation level and working area. It sets no
 * control or overlay switch itself; the caller applies the steps in list order. Its one direct
 * effect is to take over the defence- and view-line players.
 */
#include "board/DisplayFlags.h"

#include "board/OverlayState.h"
#include "platform/Text.h"
#include "render/MarkerState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

namespace kv {

namespace {

bool ValidPosition(int position) { return position >= 1 && position <= kDisplayFlagLength; }

// Roster name of a player, empty for a number outside the roster.
QString PlayerName(short team, short player)
{
    // Any team other than 1 reads the second roster, so callers must settle the team number first.
    const SceneArray<PlayerHeaderRec>& header = team == 1 ? gTeam1Header : gTeam2Header;
    if (player < 0 || player > header.UpperBound())
        return QString();
    return Trim(header[player].dt006);
}

// Display name of a chain end: "ボール", a player's name or nothing.
QString EndName(short kind, short player)
{
    if (kind == 0)
        return QStringLiteral("ボール");
    if (kind == 1 || kind == 2)
        return PlayerName(kind, player);
    return QString();
}

// The tick and the switch value come from the same bool, so control and overlay cannot disagree.
// Without a member pointer only the control is set.
RestoreStep Box(OverlayControl control, int index, bool ticked, short OverlayFlags::*sw = nullptr)
{
    RestoreStep s{control, index, ticked ? 1 : 0, {}, sw, static_cast<short>(ticked ? 1 : 0)};
    return s;
}

RestoreStep Text(OverlayControl control, int index, const QString& text)
{
    RestoreStep s{control, index, 0, text, nullptr, 0};
    return s;
}

// Defence or view line from its link entry.
void RestorePlayerLine(QList<RestoreStep>& steps, int entry, short& team, short& player, OverlayControl textBox,
                       OverlayControl box, short OverlayFlags::*sw)
{
    const LinkLineRec& rec = gLinkLines[entry];
    if (rec.dt002 == 1) {
        team = rec.dt003;
        player = rec.dt004;
        // The name step precedes the box step, so the text is in place when the tick's handler
        // runs. A team other than 1 or 2 gives no text step, but the box is still ticked.
        if (team == 1 || team == 2)
            steps << Text(textBox, 0, PlayerName(team, player));
        steps << Box(box, 0, true, sw);
    } else {
        steps << Box(box, 0, false, sw);
    }
}

}  // namespace

bool DisplayFlagOn(int position)
{
    // Positions count from 1 and characters from 0. The size test must come before the index,
    // since a loaded string may be shorter than 40; a position beyond its end reads as off.
    return ValidPosition(position) && position <= gDisplayFlags.size() && gDisplayFlags[position - 1] == u'1';
}

void SetDisplayFlag(int position, bool on)
{
    if (!ValidPosition(position))
        return;
    // Padding goes on the right, so existing positions keep their meaning: "11" becomes "11"
    // followed by 38 zeros. A string longer than 40 keeps its tail.
    if (gDisplayFlags.size() < kDisplayFlagLength)
        gDisplayFlags = gDisplayFlags.leftJustified(kDisplayFlagLength, u'0');
    gDisplayFlags[position - 1] = on ? u'1' : u'0';
}

void ResetOverlayFlags()
{
    // Only the live switches change. The scene's flag string and link records stay, so
    // DisplayRestoreSteps can bring the overlays back.
    OverlayFlags& f = gOverlayFlags;
    f.gDefenseLineOn = 0;
    f.gViewLineOn = 0;
    f.gOffsideOn1 = 0;
    f.gOffsideOn2 = 0;
    f.gShotLinesOn = 0;
    f.gCompactOn = 0;
    f.gFreeSpacesOn = 0;
    f.gLinkLinesOn = 0;
    f.gCoachWordsOn = 0;
    f.gBallCourseOn = 0;
    f.gTriangleOn1 = 0;
    f.gTriangleOn2 = 0;
}

QList<RestoreStep> DisplayRestoreSteps()
{
    using C = OverlayControl;
    QList<RestoreStep> steps;
    const short level = gOperationLevel;
    // These steps depend on the level alone, not on the working area, and come before the area's
    // own steps.
    if (level == 3) {
        const AreaRec& block = gAreaSettings[kAreaBlockEntry];
        const AreaRec& fixed = gAreaSettings[kAreaFixedEntry];
        // A nonzero dt005 means team 2: option index 1 and gAreaTeam 2. Zero gives index 0 and
        // gAreaTeam 1.
        const int t = block.dt005 != 0.0f ? 1 : 0;
        steps << RestoreStep{C::optArDsp, t, 1, {}, &OverlayFlags::gAreaTeam, static_cast<short>(t + 1)};
        // Hatching is recorded by a different number per area: exactly 2 for the block, exactly 3
        // for the fixed area. Anything else gives the transparent fill, even a 2 in the fixed
        // area.
        const bool blockHatch = block.dt008 == 2.0f;
        steps << Box(C::chkArea, 2, blockHatch);
        steps << RestoreStep{C::shpCompactFill, 0, blockHatch ? 2 : 1, {}, &OverlayFlags::gTeamBlockHatch,
                             static_cast<short>(blockHatch ? 1 : 0)};
        const bool fixedHatch = fixed.dt008 == 3.0f;
        steps << Box(C::chkArea, 3, fixedHatch);
        steps << RestoreStep{C::shpCompactFill, 1, fixedHatch ? 3 : 1, {}, &OverlayFlags::gFixedAreaHatch,
                             static_cast<short>(fixedHatch ? 1 : 0)};
        steps << Box(C::chkArea, 0, block.dt002 == 1, &OverlayFlags::gTeamBlockOn);
        steps << Box(C::chkArea, 1, fixed.dt002 == 1, &OverlayFlags::gFixedAreaOn);
        steps << Box(C::chkRectangle, 0, DisplayFlagOn(kFlagCompactAreas), &OverlayFlags::gCompactOn);
        for (int i = 0; i < kLinkChainLines; ++i) {
            const LinkLineRec& rec = gLinkLines[i];
            steps << Text(C::txtLinkPlayer, i, EndName(rec.dt003, rec.dt004));
            steps << Text(C::txtLinkPlayer, i + 1, EndName(rec.dt005, rec.dt006));
            // Unlike the other boxes, a line that is off adds no step, so its box keeps the state
            // it had.
            if (rec.dt002 == 1)
                steps << Box(C::chkLink, i, true);
        }
        steps << Box(C::chkLinkLine, 0, DisplayFlagOn(kFlagLinkLines), &OverlayFlags::gLinkLinesOn);
    }
    // The two areas differ in their levels: free spaces come at level 1 here but at level 2 in the
    // other branch, while shot lines, offside and triangles come at level 2 here and level 1
    // there.
    if (gMenuArea == QLatin1String("Senjutu") && level >= 1) {
        steps << Box(C::chkSpace, 5, DisplayFlagOn(kFlagFreeSpaces), &OverlayFlags::gFreeSpacesOn);
        if (level >= 2) {
            RestorePlayerLine(steps, kLinkDefenseEntry, gDefenseLineTeam, gDefenseLinePlayer, C::txtDefPlayer,
                              C::chkDefDsp, &OverlayFlags::gDefenseLineOn);
            RestorePlayerLine(steps, kLinkViewEntry, gViewLineTeam, gViewLinePlayer, C::txtViewPlayer,
                              C::chkViewDsp, &OverlayFlags::gViewLineOn);
            steps << Box(C::chkShoot, 0, DisplayFlagOn(kFlagShotLines), &OverlayFlags::gShotLinesOn);
            steps << Box(C::chkBall, 0, DisplayFlagOn(kFlagBallCourse), &OverlayFlags::gBallCourseOn);
            steps << Box(C::chkOffSide, 0, DisplayFlagOn(kFlagOffside1), &OverlayFlags::gOffsideOn1);
            steps << Box(C::chkOffSide, 1, DisplayFlagOn(kFlagOffside2), &OverlayFlags::gOffsideOn2);
            steps << Box(C::chkTriangle, 0, DisplayFlagOn(kFlagTriangles1), &OverlayFlags::gTriangleOn1);
            steps << Box(C::chkTriangle, 1, DisplayFlagOn(kFlagTriangles2), &OverlayFlags::gTriangleOn2);
            if (level >= 3)
                steps << Box(C::chkCoach, 0, DisplayFlagOn(kFlagCoachWords), &OverlayFlags::gCoachWordsOn);
        }
    } else if (gMenuArea == QLatin1String("Sakusen") && level >= 1) {
        steps << Box(C::chkShoot, 0, DisplayFlagOn(kFlagShotLines), &OverlayFlags::gShotLinesOn);
        steps << Box(C::chkOffSide, 0, DisplayFlagOn(kFlagOffside1), &OverlayFlags::gOffsideOn1);
        steps << Box(C::chkOffSide, 1, DisplayFlagOn(kFlagOffside2), &OverlayFlags::gOffsideOn2);
        steps << Box(C::chkTriangle, 0, DisplayFlagOn(kFlagTriangles1), &OverlayFlags::gTriangleOn1);
        steps << Box(C::chkTriangle, 1, DisplayFlagOn(kFlagTriangles2), &OverlayFlags::gTriangleOn2);
        if (level >= 2)
            steps << Box(C::chkSpace, 5, DisplayFlagOn(kFlagFreeSpaces), &OverlayFlags::gFreeSpacesOn);
    }
    return steps;
}

bool PieceShown(short kind, short player)
{
    if (kind != 1 && kind != 2)
        return false;
    const SceneArray<PlayerHeaderRec>& header = kind == 1 ? gTeam1Header : gTeam2Header;
    // The number is checked against the roster before it is handed on to PlayerShown.
    if (player < 0 || player > header.UpperBound())
        return false;
    return PlayerShown(kind, player);
}

void StoreAnalysisLineSwitches(const bool offside[2], bool triangle1, bool triangle2, bool shoot)
{
    // Only the stored scene state is changed here; the live switches in gOverlayFlags are left
    // alone.
    gSceneDirty = 1;
    for (int i = 0; i < 2; ++i) {
        // Offside is stored twice: i = 0 sets area entry 6 and flag 5, i = 1 sets entry 7 and flag
        // 6. DisplayRestoreSteps reads the flags.
        gAreaSettings[kAreaOffsideEntry + i].dt002 = offside[i] ? 1 : 0;
        SetDisplayFlag(5 + i, offside[i]);
    }
    SetDisplayFlag(11, triangle1);
    SetDisplayFlag(12, triangle2);
    SetDisplayFlag(4, shoot);
}

}  // namespace kv
