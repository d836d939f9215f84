#include "platform/PaintThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace kv {

namespace {

// How long the start-up waits for the worker to run: far longer than a
// thread takes to start on any machine; a thread that could not start never
// runs.
constexpr int kWorkerStartMs = 10000;

}  // namespace

bool LimitPaintThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // A worker that never expires, and never a second one: the pool starts
    // a thread only while it has fewer than its most, and it keeps this one.
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    const auto ran = std::make_shared<QSemaphore>();
    pool->start([ran] { ran->release(); });
    return ran->tryAcquire(1, kWorkerStartMs);
}

}  // namespace kv
