#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/ui/QtDialogs.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kv::PrepareHeap();
    QApplication app(argc, argv);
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
