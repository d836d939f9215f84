#pragma once

namespace kv {

// Registers every window of the program with the window registry under its
// name. Called once at start-up (and by window tests).
void RegisterForms();

}  // namespace kv
