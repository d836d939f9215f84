/*
 * Points the program's service settings at the local test server while the object lives, then
 * clears the deadlines and hooks and resets the program state.
 */
#include "support/OnlineEnv.h"
#include "support/ProgramState.h"

#include "platform/Settings.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "shell/WebClient.h"
#include "shell/WebState.h"
#include "store/StoreState.h"

namespace kv::test {

OnlineEnv::OnlineEnv()
{
    settings::OverrideService(server.url(QStringLiteral("sys/")), server.url(QStringLiteral("dl/")),
                              QStringLiteral("KV"));
    roots = std::make_unique<TempRoots>();
    gWebOwner = 1;
    SetWebTimeouts({2000, 400, 1500, 400});
}

OnlineEnv::~OnlineEnv()
{
    ResetProgramState();
    SetWebTimeouts({});
    SetWaitWindow({}, {});
    SetProgramEnd({});
    // The folders go last, so the reset above still has them in place.
    roots.reset();
}

void OnlineEnv::UseDeadServer()
{
    const QString dead = QStringLiteral("http://127.0.0.1:%1/").arg(HttpTestServer::ClosedPort());
    settings::OverrideService(dead + QStringLiteral("sys/"), dead + QStringLiteral("dl/"), QStringLiteral("KV"));
    // gBaseUrl is filled from the settings, so it is read again after the override.
    gBaseUrl = settings::BaseUrl();
}

}  // namespace kv::test
