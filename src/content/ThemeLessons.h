#pragma once
// Built-in eleven-a-side theme lessons: corner kicks, throw-ins, centre and
// side attacks, speed soccer, coaching words and free spaces. Same family as
// the team-system lessons: a header procedure (registration), a build
// procedure (builds when the current Scene_ID is its key) and parameterless
// parts that make only builder calls. A key ending in "LR" is the mirrored
// twin of the scene without it: it runs the same parts, then MirrorScene.
// "Coaching01" and "Space01" are also eight-a-side lessons; they build on
// the pitch of the game category in force.

namespace kv {

// Header and build procedures of these lessons into the built-in content
// dispatch.
void RegisterThemeLessons();

// ---- Corner kicks ----------------------------------------------------------------
// "CornerKick01": five kinds of corner kick, one section each.
void CornerKick01HeaderSet();
void CornerKick01LRHeaderSet();
void CornerKick01DataMake();
void CornerKick01LRDataMake();
void CornerKick01Notes();
void CornerKick01Team1Roster();
void CornerKick01Team2Roster();
void CornerKick01TimeKeys();
void CornerKick01BallTrack();
void CornerKick01Team1Moves();
void CornerKick01Team2Moves();

// "CornerKick02": a corner to the far post; "CKsample03": a short corner.
// Both use the rosters of "CornerKick02".
void CornerKick02HeaderSet();
void CornerKick02LRHeaderSet();
void CornerKick02DataMake();
void CornerKick02LRDataMake();
void CornerKick02Team1Roster();
void CornerKick02Team2Roster();
void CornerKick02TimeKeys();
void CornerKick02BallTrack();
void CornerKick02Team1Moves();
void CornerKick02Team2Moves();

void CKsample03HeaderSet();
void CKsample03LRHeaderSet();
void CKsample03DataMake();
void CKsample03LRDataMake();
void CKsample03TimeKeys();
void CKsample03BallTrack();
void CKsample03Team1Moves();
void CKsample03Team2Moves();

// ---- Throw-in --------------------------------------------------------------------
void ThrowIn01HeaderSet();
void ThrowIn01LRHeaderSet();
void ThrowIn01DataMake();
void ThrowIn01LRDataMake();
void ThrowIn01Body();

// ---- Centre and side attack ------------------------------------------------------
void CenterAttack01HeaderSet();
void CenterAttack01DataMake();
void CenterAttack01Notes();
void CenterAttack01Team1Roster();
void CenterAttack01Team2Roster();
void CenterAttack01TimeKeys();
void CenterAttack01BallTrack();
void CenterAttack01Team1Moves();
void CenterAttack01Team2Moves();

void SideAttack01HeaderSet();
void SideAttack01DataMake();
void SideAttack01Notes();
void SideAttack01Team1Roster();
void SideAttack01Team2Roster();
void SideAttack01TimeKeys();
void SideAttack01BallTrack();
void SideAttack01Team1Moves();
void SideAttack01Team2Moves();

// ---- Speed soccer ----------------------------------------------------------------
void SpeedSoccer01HeaderSet();
void SpeedSoccer01DataMake();
void SpeedSoccer01Team1Roster();
void SpeedSoccer01Team2Roster();
void SpeedSoccer01TimeKeyBall();
void SpeedSoccer01Team1Moves();

// ---- Coaching words --------------------------------------------------------------
void Coaching01HeaderSet();
void Coaching01DataMake();
void Coaching01Team1Roster();
void Coaching01Team2Roster();
void Coaching01Section1();
void Coaching01Section2();
void Coaching01Section3();
void Coaching01Section4();

// ---- Free spaces -----------------------------------------------------------------
void Space01HeaderSet();
void Space01DataMake();
void Space01Team1Roster();
void Space01Team2Roster();
void Space01Section1();
void Space01Section2();

}  // namespace kv
