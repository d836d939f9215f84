#include "shell/ui/frmWait.h"

#include "platform/InputGate.h"
#include "platform/ui/Controls.h"

#include "platform/ui/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

namespace {
// What the wait window needs to be drawn: the window system's events and
// posted paints. The timers stay queued until the work the window stands
// for is done. The user's clicks and keys are taken from the window system
// and dropped (platform/InputGate.h) from the window's show to its hide:
// handled, they would start a second piece of work within the first (a
// click's release running the click's handler again inside the press's);
// kept for afterwards, they would act on what the work leads to (answer the
// question that follows it, open a board from a row).
constexpr QEventLoop::ProcessEventsFlags kPaintOnly = QEventLoop::X11ExcludeTimers;

// Whether the input is being dropped for the wait window, from its show to
// its hide.
bool gInputDropped = false;
}  // namespace

frmWait::frmWait(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("コルヴァンタ"));
    setFixedSize(7125 / gTwipsPerPixel, 4830 / gTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    setPalette(pal);

    // The rounded Gothic face where it is installed. Where it is not, the
    // captions ask for the program's usual face, which is what Qt's search
    // for the missing face ends with: the same pixels, without a fallback
    // search for a missing face at start-up.
    QFont font;
    if (QFontDatabase::hasFamily(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO")))
        font.setFamily(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"));
    font.setPointSizeF(21.75);
    font.setBold(true);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("処理中です。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("少しお待ちください。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - rect().center());
    }
}

void ShowWait()
{
    forms::Show(QStringLiteral("frmWait"));
    if (!gInputDropped) {
        BeginInputWait();
        gInputDropped = true;
    }
    QApplication::processEvents(kPaintOnly);
}

void HideWait()
{
    if (gInputDropped) {
        // What the window system still holds from the wait is dropped now,
        // not delivered after it.
        QApplication::processEvents(kPaintOnly);
        gInputDropped = false;
        EndInputWait();
    }
    forms::Hide(QStringLiteral("frmWait"));
}

void KeepWaitPainted()
{
    // Only while the wait window is up (its work is then the user's only
    // one), and a few times a second: a copy calls this after every piece.
    const QWidget* wait = forms::Find(QStringLiteral("frmWait"));
    if (!wait || !wait->isVisible())
        return;
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 40)
        return;
    QApplication::processEvents(kPaintOnly);
    since.start();
}

}  // namespace kv
