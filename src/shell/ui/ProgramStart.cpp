/*
 * Brings up the application object and its hooks, then registers the windows, so that Main can
 * load them.
 */
#include "shell/ui/ProgramStart.h"

#include "app/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/ui/Looks.h"
#include "shell/ui/FormCatalog.h"

namespace kv {

ProgramStart::PreparedHeap::PreparedHeap() { PrepareHeap(); }

ProgramStart::ProgramStart(int& argc, char** argv) : m_app(argc, argv)
{
    m_display.ApplicationMade();
    m_app.SetUnexpectedErrorHandler(ReportUnexpectedError);
    m_sessionBus.emplace();
    QApplication::setApplicationName(QStringLiteral("Korvanta"));
    // The menu hides itself around opening an area, so having no visible window must not end the
    // program; frmMainMenu::closeEvent calls quit instead.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtJapanese();
    UseReadableCheckBoxes();
    RepaintMovedWidgets();
    SetDialogs(&m_dialogs);
    RegisterForms();
}

}  // namespace kv
