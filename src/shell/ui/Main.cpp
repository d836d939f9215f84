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
#include "viewer/DataSelect.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>

namespace kv {

namespace {
// The pool's worker count before the hold; 0 while there is no hold.
int gHeldPaintThreads = 0;

// The warming begins this long after the menu's first paint: after a first
// press on the menu has been answered, long before the user reaches a list
// window through it.
constexpr int kWarmingAfterPaintMs = 300;

// The header rows of the user's first stored scenes read ahead, in slices,
// at most as many as the database's cache keeps beside the thumbnails' rows.
constexpr int kHeaderSlice = 250;
constexpr int kHeaderSlices = 2;
int gHeaderSlicesRead = 0;
// How many of the user's first stored scenes have their thumbnails' rows
// read ahead: about what a list window shows at its first opening.
constexpr int kThumbnailsReadAhead = 8;
int gThumbnailsReadAhead = 0;
bool gTablePaintingWarmed = false;

// Draws a small grid once where no one sees it: a list window's first paint
// then finds the table's drawing (style, captions, item texts in the
// program's fonts) ready.
void warmTablePainting()
{
    QTableWidget table(4, 3);
    table.resize(320, 140);
    table.setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("名称"), QStringLiteral("日付")});
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            table.setItem(r, c, new QTableWidgetItem(QStringLiteral("戦術の場面 0123.456789 あア")));
    QImage picture(table.size(), QImage::Format_ARGB32_Premultiplied);
    table.render(&picture);
    // The windows' bold captions.
    QFont caption = table.font();
    caption.setPointSize(14);
    caption.setBold(true);
    QPainter painter(&picture);
    painter.setFont(caption);
    painter.drawText(picture.rect(), QStringLiteral("戦術分析のテーマ 全てのデータ"));
}

// One slice of the warming per turn of the event loop: the heap's next
// block, then a slice of the scene headers, then the rows of one thumbnail,
// last the table's drawing. A press is answered between two slices. Once the
// menu has made way for an area's window, that window needs the memory: the
// warming ends there.
void warmSlice(QWidget* menu)
{
    if (!menu->isVisible()) {
        EndHeapWarming();
        return;
    }
    if (WarmHeapStep()
        || (gHeaderSlicesRead < kHeaderSlices
            && ReadAheadSceneHeaders(kHeaderSlice * gHeaderSlicesRead++, kHeaderSlice))
        || (gThumbnailsReadAhead < kThumbnailsReadAhead && ReadAheadThumbnailRows(gThumbnailsReadAhead++))) {
        QTimer::singleShot(0, menu, [menu] { warmSlice(menu); });
        return;
    }
    if (!gTablePaintingWarmed) {
        gTablePaintingWarmed = true;
        warmTablePainting();
    }
}

// Starts the warming a moment after the first paint of the window it watches.
class WarmingAfterPaint final : public QObject {
public:
    explicit WarmingAfterPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* menu = static_cast<QWidget*>(watched);
            QTimer::singleShot(kWarmingAfterPaintMs, menu, [menu] { warmSlice(menu); });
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
        // The first opening of a list window then finds its memory mapped,
        // its first thumbnails' rows read and the table's drawing ready.
        new WarmingAfterPaint(menu);
        menu->Form_Load();
    } else
        EndStartupPaintThreadHold();
    HideWait();
    return true;
}

}  // namespace kv
