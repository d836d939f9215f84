#include "shell/ui/Main.h"
#include "shell/ui/ProgramStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kv::ProgramStart start(argc, argv);
    if (!kv::Main())
        return 1;
    return QApplication::exec();
}
