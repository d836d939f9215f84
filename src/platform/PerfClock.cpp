#include "platform/PerfClock.h"

#include <QElapsedTimer>

#include <time.h>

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

std::optional<qint64> PerfCounterAtMonotonicMs(quint32 monotonicMs)
{
    if (seam().read)
        return std::nullopt;
    // The counter runs on the same monotonic clock (QElapsedTimer): the two
    // are read as one moment. A thread put aside between the two readings (a
    // busy machine) would shift the answer by that pause, so the readings are
    // taken again until they lie close together, and the closest pair is used.
    qint64 counter = 0;
    qint64 nowNs = 0;
    qint64 bestGap = -1;
    for (int attempt = 0; attempt < 8 && (bestGap < 0 || bestGap > 50'000); ++attempt) {
        const qint64 before = since().nsecsElapsed();
        timespec ts{};
        if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
            return std::nullopt;
        const qint64 after = since().nsecsElapsed();
        if (bestGap < 0 || after - before < bestGap) {
            bestGap = after - before;
            counter = before + bestGap / 2;
            nowNs = qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
        }
    }
    const qint64 nowMs = nowNs / 1'000'000;
    const qint32 agoMs = qint32(quint32(nowMs) - monotonicMs);
    if (agoMs < 0 || agoMs > 10'000)
        return std::nullopt;
    return counter - (nowNs - (nowMs - agoMs) * 1'000'000);
}

void SetPerfCounterForTest(std::function<qint64()> read, qint64 frequency)
{
    seam().read = std::move(read);
    seam().frequency = frequency;
}

}  // namespace kv
