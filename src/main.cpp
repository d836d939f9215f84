/*
 * Runs the start-up steps in order and enters the Qt event loop only if both checks pass.
 */
#include "platform/FileSizeLimit.h"
#include "shell/ui/Main.h"
#include "shell/ui/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kv::WritesPastTheSizeLimitFail();
    if (!kv::RoomForThreads())
        return 1;
    kv::ProgramStart start(argc, argv);
    if (!kv::Main())
        return 1;
    return QApplication::exec();
}
