#pragma once
// The performance counter of the timed tests: the calibration that every
// test run starts from and the trial time taken from its marks. The counter
// values themselves are gPerfFreq .. gPerfTotal (app/AppState.h).
#include <QtGlobal>

namespace kv {

// Reads the counter frequency into gPerfFreq, then the counter into
// gPerfCountStart and at once again into gPerfCountEnd, and sets
// gPerfOverhead to their difference, the cost of one read. The first read
// also serves as a start mark for a caller that times from the call.
void CalibratePerfCounter();
// Reads the performance counter (ticks since an arbitrary start).
qint64 ReadPerfCounter();
// Seconds from the start mark to the end mark with the cost of one counter
// read taken off: (gPerfCountEnd - gPerfCountStart - gPerfOverhead) / gPerfFreq.
double MarkedSeconds();

}  // namespace kv
