#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/ui/DisplayStart.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SessionBusStart.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"

#include <QApplication>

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
    return app.exec();
}
