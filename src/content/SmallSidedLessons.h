/*
 * Declares the procedures from which the small-sided lessons are put together. None takes an
 * argument or returns a value, so they work through the shared current scene and fit the plain
 * function pointers of the lesson tables. Registration covers the header and build procedures; the
 * roster, time key, ball and position parts are called directly by whichever build needs them.
 * Since scenes share parts, a change to one part can alter another lesson as well.
 */
#pragma once
// Built-in eight-a-side, futsal and beach-soccer lessons. Same family as the
// eleven-a-side lessons: a header procedure (registration), a build procedure
// (builds when the current Scene_ID is its key) and parameterless parts that
// make only builder calls. Futsal and beach-soccer system scenes run each
// other's position parts; "FsRotationMigi02" and "FsRotationHidari02" have no
// header procedure and are built by key only.

namespace kv {

// Header and build procedures of these lessons into the built-in content
// dispatch, and the default scenes of categories 3, 5 and 8.
void RegisterSmallSidedLessons();

// ---- Eight-a-side systems ---------------------------------------------------
void M8System23201HeaderSet();
// Registered three ways: under its key, as the default lesson of category 8 and as that category's
// new-scene default.
void M8System23201DataMake();
void M8System23201Team1Roster();
void M8System23201Team2Roster();
// Having no parameters lets a time key part stand in MergedStrategy::parts, where it must come
// before the other parts.
void M8System23201TimeKeys();
void M8System23201BallTrack();
void M8System23201Team1Moves();
void M8System23201Team2Moves();

void M8System33101HeaderSet();
void M8System33101DataMake();
void M8System33101Team1Roster();
void M8System33101Team2Roster();
void M8System33101TimeKeys();
void M8System33101BallTrack();
void M8System33101Team1Moves();
void M8System33101Team2Moves();

// ---- Futsal systems ---------------------------------------------------------
void FsSystemAllHeaderSet();
void FsSystemAllDataMake();
void FsSystemAllTeam1Roster();
void FsSystemAllTeam2Roster();
void FsSystemAllTimeKeys();
void FsSystemAllBallTrack();
// The only position part under this name, and it places team 2; BsSystemAll has the matching one
// for team 1. Check both scenes when changing either.
void FsSystemAllTeam2Moves();

void FsSystem12101HeaderSet();
// The default of category 5, both as a lesson and for new scenes, so a change here also shows in
// newly made futsal scenes.
void FsSystem12101DataMake();
void FsSystem12101Team1Roster();
void FsSystem12101Team2Roster();
void FsSystem12101TimeKeys();
void FsSystem12101BallTrack();
// The 1-2-1 roster uses slots 1, 3, 8, 9 and 13. Placements for that formation must name those
// slots, not 1 to 5, which are the shirt numbers.
void FsSystem12101Team1Moves();
void FsSystem12101Team2Moves();

void FsSystem2201HeaderSet();
void FsSystem2201DataMake();
void FsSystem2201Team1Roster();
void FsSystem2201Team2Roster();
void FsSystem2201TimeKeys();
// No position parts follow for this formation; the 2-2 placements of both teams are declared under
// BsSystem2201.
void FsSystem2201BallTrack();

void FsSystem21101HeaderSet();
void FsSystem21101DataMake();
void FsSystem21101Team1Roster();
void FsSystem21101Team2Roster();
void FsSystem21101TimeKeys();
void FsSystem21101BallTrack();
// Places team 1 only; the 2-1-1 part for team 2 is BsSystem21101Team2Moves.
void FsSystem21101Team1Moves();

void FsSystem3101HeaderSet();
void FsSystem3101DataMake();
void FsSystem3101Team1Roster();
void FsSystem3101Team2Roster();
void FsSystem3101TimeKeys();
void FsSystem3101BallTrack();
// Places team 1 only; the 3-1 part for team 2 is BsSystem3101Team2Moves.
void FsSystem3101Team1Moves();

void FsSystem4001HeaderSet();
void FsSystem4001DataMake();
void FsSystem4001Team1Roster();
void FsSystem4001Team2Roster();
void FsSystem4001TimeKeys();
// As with the 2-2, the position parts of the 4-0 are found under the beach-soccer name,
// BsSystem4001, for both teams.
void FsSystem4001BallTrack();

// ---- Beach-soccer systems ---------------------------------------------------
void BsSystemAllHeaderSet();
void BsSystemAllDataMake();
void BsSystemAllTeam1Roster();
void BsSystemAllTeam2Roster();
void BsSystemAllTimeKeys();
void BsSystemAllBallTrack();
void BsSystemAllTeam1Moves();

void BsSystem12101HeaderSet();
// The default of category 3, as a lesson and for new scenes.
void BsSystem12101DataMake();
void BsSystem12101Team1Roster();
void BsSystem12101Team2Roster();
void BsSystem12101TimeKeys();
void BsSystem12101BallTrack();
void BsSystem12101Team1Moves();
void BsSystem12101Team2Moves();

void BsSystem2201HeaderSet();
void BsSystem2201DataMake();
void BsSystem2201Team1Roster();
void BsSystem2201Team2Roster();
void BsSystem2201TimeKeys();
void BsSystem2201BallTrack();
// These two parts are the only 2-2 placements declared here, so treat them as shared with the
// futsal scene before moving a player.
void BsSystem2201Team1Moves();
void BsSystem2201Team2Moves();

void BsSystem21101HeaderSet();
void BsSystem21101DataMake();
void BsSystem21101Team1Roster();
void BsSystem21101Team2Roster();
void BsSystem21101TimeKeys();
void BsSystem21101BallTrack();
void BsSystem21101Team2Moves();

void BsSystem3101HeaderSet();
void BsSystem3101DataMake();
void BsSystem3101Team1Roster();
void BsSystem3101Team2Roster();
void BsSystem3101TimeKeys();
void BsSystem3101BallTrack();
void BsSystem3101Team2Moves();

void BsSystem4001HeaderSet();
void BsSystem4001DataMake();
void BsSystem4001Team1Roster();
void BsSystem4001Team2Roster();
void BsSystem4001TimeKeys();
void BsSystem4001BallTrack();
// The 4-0 roster fills slots 1 and 8 to 11, with nobody in the fixo or pivo slots, so placements
// for it must keep to those five.
void BsSystem4001Team1Moves();
void BsSystem4001Team2Moves();

// ---- Futsal passes ----------------------------------------------------------
void FsForwardPass01HeaderSet();
void FsForwardPass01DataMake();
void FsForwardPass01Team1Roster();
void FsForwardPass01Team2Roster();
void FsForwardPass01TimeKeys();
void FsForwardPass01BallTrack();
void FsForwardPass01Team1Moves();
void FsForwardPass01Team2Moves();

void FsWallPass01HeaderSet();
void FsWallPass01DataMake();
void FsWallPass01Team1Roster();
void FsWallPass01Team2Roster();
void FsWallPass01TimeKeys();
void FsWallPass01BallTrack();
void FsWallPass01Team1Moves();
void FsWallPass01Team2Moves();

// ---- Futsal rotations -------------------------------------------------------
void FsRotationMigi01HeaderSet();
void FsRotationMigi01DataMake();
void FsRotationMigi01Team1Roster();
void FsRotationMigi01Team2Roster();
void FsRotationMigi01TimeKeys();
void FsRotationMigi01BallTrack();
void FsRotationMigi01Team1Moves();
void FsRotationMigi01Team2Moves();

// Its table row carries nullptr for the header, which makes RegisterLessons skip the header entry.
// Adding a header procedure means filling in that row too.
void FsRotationMigi02DataMake();
void FsRotationMigi02Team1Roster();
void FsRotationMigi02Team2Roster();
void FsRotationMigi02TimeKeys();
void FsRotationMigi02BallTrack();
void FsRotationMigi02Team1Moves();
void FsRotationMigi02Team2Moves();

void FsRotationHidari01HeaderSet();
void FsRotationHidari01DataMake();
void FsRotationHidari01Team1Roster();
void FsRotationHidari01Team2Roster();
void FsRotationHidari01TimeKeys();
void FsRotationHidari01BallTrack();
void FsRotationHidari01Team1Moves();
void FsRotationHidari01Team2Moves();

// Reached by key alone, like "FsRotationMigi02", so the key in the table is its one link to the
// dispatch.
void FsRotationHidari02DataMake();
void FsRotationHidari02Team1Roster();
void FsRotationHidari02Team2Roster();
void FsRotationHidari02TimeKeys();
void FsRotationHidari02BallTrack();
void FsRotationHidari02Team1Moves();
void FsRotationHidari02Team2Moves();

// ---- Futsal set pieces ------------------------------------------------------
void FsCornerKick01HeaderSet();
void FsCornerKick01DataMake();
void FsCornerKick01Team1Roster();
void FsCornerKick01Team2Roster();
void FsCornerKick01TimeKeys();
void FsCornerKick01BallTrack();
void FsCornerKick01Team1Moves();
void FsCornerKick01Team2Moves();

void FsKickIn01HeaderSet();
void FsKickIn01DataMake();
void FsKickIn01Team1Roster();
void FsKickIn01Team2Roster();
void FsKickIn01TimeKeys();
void FsKickIn01BallTrack();
void FsKickIn01Team1Moves();
void FsKickIn01Team2Moves();

}  // namespace kv
