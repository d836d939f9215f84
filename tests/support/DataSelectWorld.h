#pragma once
// The data selection on its own: the scene, store, theme, view and
// data-selection state fresh, the built-in content registered, the databases
// open, and the data-selection window in the catalogue with a plain theme menu
// and a board stand-in the test gives, on the System theme of eleven-a-side
// at level 3.
#include <functional>

class QWidget;

namespace kv::test {

void EnterDataSelectWorld(const std::function<QWidget*()>& boardStandIn);

// Forgets the windows and the state again.
void LeaveDataSelectWorld();

}  // namespace kv::test
