#pragma once
// Dimensioning, start-up defaults and clears of the current scene, the new
// scene header and the default rosters with their player labels.
namespace kv {

// Dimensions every scene array with its bounds; previous content is discarded.
void DimMotionArrays();
// Start-up defaults: points, colours, team sizes, the theme catalogue, cleared
// notes and ball, default free spaces and link lines.
void InitMotionDefaults();

// Header to its cleared values; ids, number, order, name and subject are kept.
void ClearSceneHeader();
// ClearSceneHeader, then the values of a new scene of the current category and area.
void NewSceneHeader();
// The header of a built-in scene about to be listed: NewSceneHeader, and no
// number or order (those stay from whatever scene was current before, and a
// built-in scene has none of its own).
void NewBuiltinSceneHeader();
// Makes the header fit for writing: blank texts become one blank, a blank
// pitch name "標準ピッチ", blank display flags forty "0".
void NormalizeSceneHeader();

// Free-space slots 0..10 at every point: centre (slot * 10 - 20, 0), 5 x 5, not shown.
void SetSpaceDefaults();
// Area entries 0..10: dt002, dt005 and dt008 to 0.
void ClearAreaSettings();
// Slots 0..4 of the shown point: not shown, centre (5 * slot - 20, 3), 4 x 4.
void SetDefaultSpaceSlots();
// Link-line entries 0..20: 0, -1, -1, -1, -1.
void ClearLinkLines();

// Point clears. The range clears run from point 0 up to last (none when last
// is negative); ClearTimePoints then makes point 0 a key point and a section start.
void ClearTimePoints(short last);
void ClearTimePoint(short point);
void ClearFrameNotes(short last);
void ClearFrameNote(short point);
void ClearBallFrames(short last);
void ClearBallFrame(short point);

// Default roster entry n (1..17) of team 1 / team 2 (new player id, labels
// of the game category, display class 0).
void DefaultTeam1Header(short n);
void DefaultTeam2Header(short n);
// Default name, short name and position of player n of the game category,
// numbered on from the running label counters.
void SetDefaultPlayerLabels1(short n);
void SetDefaultPlayerLabels2(short n);
// The three label counters back to 0.
void ResetLabelCounters();
// Default players 1..17 of one team, counters reset first.
void DefaultTeam1Roster();
void DefaultTeam2Roster();
// Both default rosters as those two give them, except that every entry keeps
// the scene and player ids it had: for reading a stored scene's players into
// them, where no new id is wanted (and none is reserved in the settings).
void DefaultRostersKeepingIds();

}  // namespace kv
