#pragma once

#include <functional>

namespace kv::test {

// Runs the event loop until pred holds or ms have passed; returns pred().
bool PumpUntil(const std::function<bool()>& pred, int ms);
// Runs the event loop for ms.
void Pump(int ms);

}  // namespace kv::test
