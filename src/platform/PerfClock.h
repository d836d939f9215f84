#pragma once
// The high-resolution counter of the timed tests: ticks of the monotonic
// clock (QElapsedTimer), behind a seam so tests can drive it by hand.
#include <QtGlobal>
#include <functional>
#include <optional>

namespace kv {

// The counter now, in ticks since an arbitrary start.
qint64 PerfCounterRead();
// Ticks per second.
qint64 PerfCounterFrequency();

// The counter at the start of a millisecond of the system's monotonic clock,
// given as its low 32 bits (the time stamp the X server puts on an input
// event). Nothing when that millisecond does not lie in the last ten
// seconds, or while a test drives the counter.
std::optional<qint64> PerfCounterAtMonotonicMs(quint32 monotonicMs);

// Tests: PerfCounterRead gives what read returns, at frequency ticks per
// second; an empty function restores the real counter.
void SetPerfCounterForTest(std::function<qint64()> read, qint64 frequency = 1'000'000'000);

}  // namespace kv
