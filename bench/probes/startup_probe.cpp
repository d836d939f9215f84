// The program's own start-up, as main() runs it, ending as soon as the main
// menu is shown and has painted: a timed launch of this program measures the
// time from process start to a usable menu. Started by startup_bench.
#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/ui/DisplayStart.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SessionBusStart.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    kv::PrepareHeap();
    kv::DisplayStart display;
    QApplication app(argc, argv);
    display.ApplicationMade();
    const kv::SessionBusStart sessionBus;
    QApplication::setApplicationName(QStringLiteral("Korvanta"));
    QApplication::setQuitOnLastWindowClosed(false);
    kv::InstallQtJapanese();
    kv::QtDialogs dialogs;
    kv::SetDialogs(&dialogs);
    kv::RegisterForms();
    if (!kv::Main())
        return 1;
    // The menu is shown; its first paint is queued before this.
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
