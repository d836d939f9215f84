#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>

namespace kv {

namespace {

// The folders the dynamic loader searches for a library the executable
// names (its own run path, LD_LIBRARY_PATH, the system's folders), in the
// loader's order. A bare name given to dlopen is searched by the run path
// of the code that calls it; a sanitizer runtime that wraps dlopen in a
// library of its own becomes that caller, and the executable's run path
// would go unread. Asking for the executable's own list keeps the search
// what the executable's would be, whoever calls dlopen.
QStringList ExecutableSearchFolders()
{
    QStringList folders;
    void* self = dlopen(nullptr, RTLD_NOW);
    if (!self)
        return folders;
    Dl_serinfo size{};
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        std::unique_ptr<void, decltype(&std::free)> buffer(std::malloc(size.dls_size), &std::free);
        auto* info = static_cast<Dl_serinfo*>(buffer.get());
        if (info) {
            *info = size;
            if (dlinfo(self, RTLD_DI_SERINFOSIZE, info) == 0 && dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
                for (unsigned i = 0; i < info->dls_cnt; ++i)
                    folders << QFile::decodeName(info->dls_serpath[i].dls_name);
            }
        }
    }
    dlclose(self);
    return folders;
}

// The files of that name beside the executable and in the folders of its
// library search path, in that order.
QStringList ProgramFiles(const char* file)
{
    const QString name = QString::fromLatin1(file);
    QStringList found;
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
        if (QFileInfo(beside).isFile())
            found << beside;
    }
    for (const QString& folder : ExecutableSearchFolders()) {
        const QString path = folder + u'/' + name;
        if (QFileInfo(path).isFile())
            found << path;
    }
    return found;
}

}  // namespace

QString ProgramFilePath(const char* file)
{
    const QStringList found = ProgramFiles(file);
    return found.isEmpty() ? QString() : found.first();
}

void* OpenProgramModule(const char* file)
{
    for (const QString& path : ProgramFiles(file)) {
        if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace kv
