#pragma once
// The high-resolution counter of the timed tests: ticks of the monotonic
// clock (QElapsedTimer), behind a seam so tests can drive it by hand.
#include <QtGlobal>
#include <functional>

namespace kv {

// The counter now, in ticks since an arbitrary start.
qint64 PerfCounterRead();
// Ticks per second.
qint64 PerfCounterFrequency();

// Tests: PerfCounterRead gives what read returns, at frequency ticks per
// second; an empty function restores the real counter.
void SetPerfCounterForTest(std::function<qint64()> read, qint64 frequency = 1'000'000'000);

}  // namespace kv
