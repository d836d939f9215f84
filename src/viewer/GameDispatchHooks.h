#pragma once
// Wires the game-category dispatch (store/GameDispatch.h) into the hooks of
// the scene store and the viewer that call it.
namespace kv {

// Gives the scene store and the viewer the dispatch procedures they call
// (sample headers of the strategy board, default scene, entry loading).
// Start-up calls it once.
void InstallGameDispatchHooks();

}  // namespace kv
