#pragma once
// A test of the built windows: each test starts on the real window
// catalogue with no window loaded, the viewer, theme and data-selection
// state fresh and the service pointed at a port where nothing listens, in
// temporary roots with scripted dialogs; the state is forgotten again at the
// end.
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <gtest/gtest.h>

namespace kv::test {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Deferred deletions done and pending events handled.
    static void settle();

    TempRoots roots;
    ScriptedDialogs dialogs;
};

}  // namespace kv::test
