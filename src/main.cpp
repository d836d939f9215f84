#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SessionBusStart.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kv::PrepareHeap();
    QApplication app(argc, argv);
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
