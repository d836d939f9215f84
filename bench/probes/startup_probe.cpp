// The program's own start-up, as main() runs it, ending as soon as the main
// menu is shown and has painted: a timed launch of this program measures the
// time from process start to a usable menu. Started by startup_bench.
#include "shell/ui/Main.h"
#include "shell/ui/ProgramStart.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    kv::ProgramStart start(argc, argv);
    if (!kv::Main())
        return 1;
    // The menu is shown; its first paint is queued before this.
    QTimer::singleShot(0, &start.App(), [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
