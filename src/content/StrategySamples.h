#pragma once
// Built-in strategy-board samples: boards of ten strategies of ten
// placements each (strategy n on points 10(n-1) to 10(n-1)+9, named and
// timed by its first point). The header procedures fill the current header;
// the build procedures make no key test of their own, the strategy-board
// dispatch runs them by key into a cleared scene. The merged boards pack
// whole lessons into their strategies through the builder's append mode.

namespace kv {

// Build procedures into the strategy-board dispatch and the sample lists of
// categories 11, 5, 8 and 3.
void RegisterStrategySamples();

// ---- Sample lists (appended to the scene list in normal mode) -------------
void SakusenSampleListSet();
void FsSakusenSampleListSet();
void M8SakusenSampleListSet();
void BsSakusenSampleListSet();

// ---- Eleven-a-side ----------------------------------------------------------
void Sakusen01HeaderSet();
void Sakusen01DataMake();
void Sakusen01Team1Roster();
void Sakusen01Team2Roster();
void Sakusen02HeaderSet();
void Sakusen02DataMake();

// ---- Small-sided ------------------------------------------------------------
void BsSakusen01HeaderSet();
void BsSakusen01DataMake();
void FsSakusen01HeaderSet();
void FsSakusen01DataMake();
void FsSakusen02HeaderSet();
void FsSakusen02DataMake();
void M8Sakusen01HeaderSet();
void M8Sakusen01DataMake();
void M8Sakusen02HeaderSet();
void M8Sakusen02DataMake();

// ---- Throw-in board ---------------------------------------------------------
void SakusenThrowIn01HeaderSet();
void SakusenThrowIn01Base();
void SakusenThrowIn01Team1Moves();
void SakusenThrowIn01Team2Moves();

}  // namespace kv
