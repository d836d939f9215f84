#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace kv {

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

}  // namespace kv
