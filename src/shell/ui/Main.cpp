#include "shell/ui/Main.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "app/HelpText.h"
#include "shell/Startup.h"
#include "shell/ui/frmMainMenu.h"
#include "shell/ui/frmWait.h"

#include <QEvent>
#include <QThreadPool>
#include <QTimer>

namespace kv {

namespace {
// The pool's worker count before the hold; 0 while there is no hold.
int gHeldPaintThreads = 0;

// The heap is warmed this long after the menu's first paint: after a first
// press on the menu has been answered, long before the user reaches a list
// window through it.
constexpr int kHeapWarmingAfterPaintMs = 300;

// One slice of the heap's warming per turn of the event loop: a press is
// answered between two slices. Once the menu has made way for an area's
// window, that window needs the memory: the warming ends there.
void warmHeapSlice(QWidget* menu)
{
    if (!menu->isVisible()) {
        EndHeapWarming();
        return;
    }
    if (WarmHeapStep())
        QTimer::singleShot(0, menu, [menu] { warmHeapSlice(menu); });
}

// Starts the heap's warming a moment after the first paint of the window it watches.
class HeapWarmingAfterPaint final : public QObject {
public:
    explicit HeapWarmingAfterPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* menu = static_cast<QWidget*>(watched);
            QTimer::singleShot(kHeapWarmingAfterPaintMs, menu, [menu] { warmHeapSlice(menu); });
            deleteLater();
        }
        return false;
    }
};
}  // namespace

void HoldPaintThreadsForStartup()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (gHeldPaintThreads == 0)
        gHeldPaintThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
}

void EndStartupPaintThreadHold()
{
    if (gHeldPaintThreads == 0)
        return;
    QThreadPool::globalInstance()->setMaxThreadCount(gHeldPaintThreads);
    gHeldPaintThreads = 0;
}

bool Main()
{
    HoldPaintThreadsForStartup();
    PreloadStyleImages();
    CaptureStartDate();
    ShowWait();
    MakeFolderPaths();
    try {
        CreateFolders();
    } catch (const AppError& e) {
        HideWait();
        EndStartupPaintThreadHold();
        MsgBox(e.description());
        return false;
    }
    SetVersionDefaults();
    // A new installation starts with the help file that ships with the program.
    InstallShippedHelpFile();
    // The menu's load sequence brings the program to its first usable state
    // and ends with the menu shown.
    if (auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"))) {
        // The first opening of a list window then finds its memory mapped.
        new HeapWarmingAfterPaint(menu);
        menu->Form_Load();
    } else
        EndStartupPaintThreadHold();
    HideWait();
    return true;
}

}  // namespace kv
