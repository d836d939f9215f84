/*
 * Lays out a fixed window with three status lines and drives one updater run while it is shown.
 * RunUpdater and closeEvent share two flags: running_ is true while PgmDownLoad works, and a close
 * request in that time only sets leaveAsked_. The run reads that flag through the cancelled
 * callback, so the window stays until PgmDownLoad returns an outcome for the closing texts.
 */
#include "frmDownLoad.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace updater {

namespace {
// Twips to pixels at the usual 15 twips a pixel.
int px(int twips) { return (twips + 7) / 15; }

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(px(left), px(top), px(width), px(height));
    return label;
}
}  // namespace

frmDownLoad::frmDownLoad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDownLoad"));
    setWindowTitle(QStringLiteral("コルヴァンタの更新プログラム　ダウンロード"));
    // The sizes are twips: px(6675) is 6682 / 15 = 445 and px(1995) is 2002 / 15 = 133 pixels.
    setFixedSize(px(6675), px(1995));
    lblKorvanta = makeLabel(this, "lblKorvanta", 720, 420, 5355, 255);
    lblDownLoad = makeLabel(this, "lblDownLoad", 660, 840, 5415, 255);
    lblWait = makeLabel(this, "lblWait", 660, 1260, 5415, 315);
}

void frmDownLoad::setLines(const QString& first, const QString& second, const QString& third)
{
    lblKorvanta->setText(first);
    lblDownLoad->setText(second);
    lblWait->setText(third);
}

void frmDownLoad::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // The run notices the request at its next wait and ends by itself.
        leaveAsked_ = true;
        // Ignoring the event keeps the window open, so the result can still be written into its
        // lines.
        event->ignore();
    }
    else
        QWidget::closeEvent(event);
}

DownloadOutcome RunUpdater(const UpdaterConfig& config, UpdaterDialogs& dialogs, frmDownLoad& window)
{
    // Without a primary screen the window is not moved. The area's own x and y count because a
    // screen need not start at 0, 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
    }
    window.setLines(QStringLiteral("コルヴァンタのプログラムを"), QStringLiteral("ダウンロード中です。"),
                    QStringLiteral("しばらく お待ちください。"));
    window.show();
    // Lets the window appear before the download takes over; user input stays queued until events
    // are next processed without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    window.running_ = true;
    window.leaveAsked_ = false;
    UpdaterConfig run = config;
    const std::function<bool()> outer = config.cancelled;
    // The caller's config is const, so a copy gets the combined callback. The caller's own
    // callback still counts, and is tested first because calling an empty std::function throws.
    run.cancelled = [&window, outer] { return window.leaveAsked_ || (outer && outer()); };
    const DownloadOutcome outcome = PgmDownLoad(run, dialogs);
    window.running_ = false;

    const QString first = QStringLiteral("コルヴァンタプログラムの");
    if (outcome == DownloadOutcome::Installed) {
        const QString second = QStringLiteral("ダウンロードが終了しました。");
        const QString third = QStringLiteral("新しいコルヴァンタをご利用ください。");
        window.setLines(first, second, third);
        dialogs.Message(first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n") + third);
    } else if (outcome == DownloadOutcome::Refused) {
        const QString second = QStringLiteral("ダウンロードが失敗しました。");
        window.setLines(first, second, QStringLiteral("もう一度、ダウンロードしてください。"));
        dialogs.Message(first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n")
                        + QStringLiteral("もう一度、ダウンロードしてください。。"));
    } else if (outcome == DownloadOutcome::Cancelled) {
        const QString second = QStringLiteral("ダウンロードを中止しました。");
        const QString third = QStringLiteral("プログラムは更新していません。");
        window.setLines(first, second, third);
        dialogs.Message(first + QStringLiteral("\r\n") + second + QStringLiteral("\r\n") + third);
    }
    return outcome;
}

}  // namespace updater
