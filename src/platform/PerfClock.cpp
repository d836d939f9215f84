#include "platform/PerfClock.h"

#include <QElapsedTimer>

namespace kv {

namespace {
struct CounterSeam {
    std::function<qint64()> read;
    qint64 frequency = 1'000'000'000;
};
CounterSeam& seam()
{
    static CounterSeam s;
    return s;
}
const QElapsedTimer& since()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
}  // namespace

qint64 PerfCounterRead()
{
    if (seam().read)
        return seam().read();
    return since().nsecsElapsed();
}

qint64 PerfCounterFrequency() { return seam().read ? seam().frequency : 1'000'000'000; }

void SetPerfCounterForTest(std::function<qint64()> read, qint64 frequency)
{
    seam().read = std::move(read);
    seam().frequency = frequency;
}

}  // namespace kv
