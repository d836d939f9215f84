#pragma once
// One reset of the whole program state for tests: every global of the areas
// (the variables declared in the areas' state headers) back to the value it
// has when the program starts, before start-up fills anything in. It calls
// each area's own reset and clears the few globals that have none. The paths
// of a live TempRoots are built again after the reset, so a fixture may hold
// its roots as a member and still reset in SetUp.
//
// Not part of the program state here: the loaded windows and the window
// catalogue (forms::ResetForTest), the built-in scene registry
// (ClearBuiltinRegistry) and the platform's settings overrides.
namespace kv::test {

void ResetProgramState();

}  // namespace kv::test
