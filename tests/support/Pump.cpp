/*
 * Lets queued Qt events run while a test waits, through local event loops that a single-shot timer
 * ends.
 */
#include "support/Pump.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace kv::test {

bool PumpUntil(const std::function<bool()>& pred, int ms)
{
    QElapsedTimer t;
    t.start();
    // Tested before the first slice, so a predicate that already holds returns without running any
    // event.
    while (!pred() && t.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pred();
}

void Pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kv::test
