#pragma once
// Everything an online-service test needs: a local HTTP server serving the
// service pages under "/sys/" and the download area under "/dl/" with the
// marker word "KV", temporary roots, scripted dialogs, short deadlines and
// the menu as receiver of answers. Restores everything after.
#include "support/HttpTestServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <memory>

namespace kv::test {

class OnlineEnv {
public:
    OnlineEnv();
    ~OnlineEnv();

    // Points the service and the download area at a port nothing listens on.
    void UseDeadServer();

    HttpTestServer server;
    ScriptedDialogs dialogs;
    std::unique_ptr<TempRoots> roots;
};

}  // namespace kv::test
