#pragma once
// Built-in eleven-a-side tactics lessons: wall pass, wedge pass, side change
// and offside trap. Same family as the team-system lessons: a header
// procedure (registration), a build procedure (builds when the current
// Scene_ID is its key) and parameterless parts that make only builder calls.

namespace kv {

// Header and build procedures of these lessons into the built-in content
// dispatch.
void RegisterTacticsLessons();

// ---- Wall pass -------------------------------------------------------------------
// "WallPass01": the basic wall pass, two forwards against one defender.
void WallPass01HeaderSet();
void WallPass01DataMake();
void WallPass01Team1Roster();
void WallPass01Team2Roster();
void WallPass01TimeKeys();
void WallPass01BallTrack();
void WallPass01Team1Moves();
void WallPass01Team2Moves();
void WallPass01Notes();

// "WallPass02": the wall pass against the goalkeeper and two defenders.
void WallPass02HeaderSet();
void WallPass02DataMake();
void WallPass02Team1Roster();
void WallPass02Team2Roster();
void WallPass02TimeKeys();
void WallPass02BallTrack();
void WallPass02Team1Moves();
void WallPass02Team2Moves();
void WallPass02Notes();

// "WallPass03": a wall pass through the centre.
void WallPass03HeaderSet();
void WallPass03DataMake();
void WallPass03Team1Roster();
void WallPass03Team2Roster();
void WallPass03TimeKeyBall();
void WallPass03Team1Moves();
void WallPass03Team2Moves();

// "WallPass10": three wall passes in three sections.
void WallPass10HeaderSet();
void WallPass10DataMake();
void WallPass10Team1Roster();
void WallPass10Team2Roster();
void WallPass10TimeKeys();
void WallPass10BallTrack();
void WallPass10Team1Moves();
void WallPass10Team2Moves();

// "WallPass20": the parts of "WallPass01", "WallPass02" and "WallPass01"
// laid one after another in time-scaled mode.
void WallPass20HeaderSet();
void WallPass20DataMake();
void WallPass20Team1Roster();
void WallPass20Team2Roster();

// ---- Wedge pass ------------------------------------------------------------------
void ForwardPass01HeaderSet();
void ForwardPass01DataMake();
void ForwardPass01Team1Roster();
void ForwardPass01Team2Roster();
void ForwardPass01TimeKeys();
void ForwardPass01BallTrack();
void ForwardPass01Team1Moves();
void ForwardPass01Team2Moves();

void ForwardPass02HeaderSet();
void ForwardPass02DataMake();
void ForwardPass02Team1Roster();
void ForwardPass02Team2Roster();
void ForwardPass02TimeKeys();
void ForwardPass02BallTrack();
void ForwardPass02Team1Moves();
void ForwardPass02Team2Moves();

// ---- Side change -----------------------------------------------------------------
void SideChange01HeaderSet();
void SideChange01DataMake();
void SideChange01Team1Roster();
void SideChange01Team2Roster();
void SideChange01TimeKeys();
void SideChange01BallTrack();
void SideChange01Team1Moves();
void SideChange01Team2Moves();

void SideChange02HeaderSet();
void SideChange02DataMake();
void SideChange02Team1Roster();
void SideChange02Team2Roster();
void SideChange02TimeKeys();
void SideChange02BallTrack();
void SideChange02Team1Moves();
void SideChange02Team2Moves();

void SideChange03HeaderSet();
void SideChange03DataMake();
void SideChange03Team1Roster();
void SideChange03Team2Roster();
void SideChange03TimeKeys();
void SideChange03BallTrack();
void SideChange03Team1Moves();
void SideChange03Team2Moves();

// ---- Offside trap ----------------------------------------------------------------
void OffsideTrap01HeaderSet();
void OffsideTrap01DataMake();
void OffsideTrap01Team1Roster();
void OffsideTrap01Team2Roster();
void OffsideTrap01TimeKeys();
void OffsideTrap01BallTrack();
void OffsideTrap01Team1Moves();
void OffsideTrap01Team2Moves();

void OffsideTrap02HeaderSet();
void OffsideTrap02DataMake();
void OffsideTrap02Team1Roster();
void OffsideTrap02Team2Roster();
void OffsideTrap02TimeKeys();
void OffsideTrap02BallTrack();
void OffsideTrap02Team1Moves();
void OffsideTrap02Team2Moves();

}  // namespace kv
