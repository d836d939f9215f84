#include "platform/WebTransport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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
    if (!api || api->version != kWebTransportVersion || !api->makeManager || !api->get || !api->post ||
        !api->onFinished || !api->onProgress || !api->isRunning || !api->isFinished || !api->abort ||
        !api->setReadBufferSize || !api->httpStatus || !api->failed)
        return nullptr;
    return api;
}

}  // namespace

void* OpenProgramModule(const char* file)
{
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(file);
        if (QFileInfo(beside).isFile()) {
            if (void* handle = dlopen(QFile::encodeName(beside).constData(), RTLD_NOW | RTLD_LOCAL))
                return handle;
        }
    }
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

const WebTransportApi* WebTransport()
{
    static const WebTransportApi* const api = LoadWebTransport();
    return api;
}

}  // namespace kv
