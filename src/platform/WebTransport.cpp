/*
 * Finds the module's one exported function, checks the table it returns and keeps the result for
 * all later callers.
 */
#include "platform/WebTransport.h"

#include "platform/ProgramModule.h"

#include <dlfcn.h>

namespace kv {

namespace {

const WebTransportApi* LoadWebTransport()
{
    void* handle = OpenProgramModule(kWebTransportFile);
    if (!handle)
        return nullptr;
    using Entry = const WebTransportApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kWebTransportEntry));
    const WebTransportApi* api = entry ? entry() : nullptr;
    // The version is compared first, since a table of another version may be laid out differently
    // and its later fields must not be read.
    if (!api || api->version != kWebTransportVersion || !api->makeManager || !api->get || !api->post ||
        !api->onFinished || !api->onProgress || !api->isRunning || !api->isFinished || !api->abort ||
        !api->setReadBufferSize || !api->httpStatus || !api->failed)
        return nullptr;
    return api;
}

}  // namespace

const WebTransportApi* WebTransport()
{
    // Initialised once, even with several threads calling; a failed load is kept too, so later
    // calls return nullptr without another try.
    static const WebTransportApi* const api = LoadWebTransport();
    return api;
}

}  // namespace kv
