// The banded group box: the same pixels as a plain group box, and no fill
// handed to Qt's thread pool while it paints.
#include "platform/ui/GroupFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QSemaphore>
#include <QStyleFactory>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace kv;

namespace {

struct Case {
    const char* name;
    QSize size;
    int pointSize;
    bool bold;
    bool enabled;
    bool checkable;
    const char* title;
};

// A window like the menu's, holding one frame of the case.
std::unique_ptr<QWidget> frameWindow(const Case& c, bool banded)
{
    auto window = std::make_unique<QWidget>();
    window->resize(c.size + QSize(40, 40));
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    window->setPalette(pal);
    const QString title = QString::fromUtf8(c.title);
    QGroupBox* frame = banded ? new GroupFrame(title, window.get()) : new QGroupBox(title, window.get());
    frame->setGeometry(QRect(QPoint(20, 20), c.size));
    QFont font = frame->font();
    font.setPointSize(c.pointSize);
    font.setBold(c.bold);
    frame->setFont(font);
    frame->setCheckable(c.checkable);
    frame->setEnabled(c.enabled);
    return window;
}

QImage shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

const Case kCases[] = {
    {"menu frame", {230, 400}, 12, true, true, false, "サポート機能"},
    {"menu frame disabled", {230, 400}, 12, true, false, false, "作戦図"},
    {"tall and wide", {600, 700}, 9, false, true, false, "Frame"},
    {"checkable", {300, 250}, 10, false, true, true, "選択"},
    {"short", {120, 60}, 9, false, true, false, "x"},
    {"large title", {300, 300}, 40, true, true, false, "大きな見出し"},
};

}  // namespace

TEST(GroupFrame, PaintsThePixelsOfAPlainGroupBox)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto plain = frameWindow(c, false);
        auto banded = frameWindow(c, true);
        const QImage expected = shot(*plain);
        const QImage drawn = shot(*banded);
        ASSERT_EQ(drawn.size(), expected.size());
        EXPECT_TRUE(drawn == expected);
        // A part repainted alone matches too.
        QWidget* frame = banded->findChild<QGroupBox*>();
        const QRect part(10, 150, 100, 90);
        const QImage partDrawn = frame->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage partExpected = plain->findChild<QGroupBox*>()->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(partDrawn == partExpected);
    }
}

// The pool's only thread is kept busy while the menu's frame paints: a fill
// handed to the pool would wait behind it until the busy task gives up.
TEST(GroupFrame, PaintsWithoutThePaintThreads)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore started, release;
    std::atomic<bool> gaveUp{false};
    pool->start([&] {
        started.release();
        gaveUp = !release.tryAcquire(1, 4000);
    });
    started.acquire();

    auto window = frameWindow(kCases[0], true);
    const QImage drawn = shot(*window);

    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    EXPECT_FALSE(gaveUp) << "the frame's paint waited for the thread pool";
    EXPECT_FALSE(drawn.isNull());
}
