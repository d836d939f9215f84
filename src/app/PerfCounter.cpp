/*
 * Times intervals in raw counter ticks kept in shared globals; calibration comes first, because
 * MarkedSeconds uses the frequency and read cost it stores.
 */
#include "app/PerfCounter.h"

#include "app/AppState.h"
#include "platform/PerfClock.h"

namespace kv {

qint64 ReadPerfCounter() { return PerfCounterRead(); }

void CalibratePerfCounter()
{
    gPerfFreq = PerfCounterFrequency();
    gPerfCountStart = ReadPerfCounter();
    gPerfCountEnd = ReadPerfCounter();
    gPerfOverhead = gPerfCountEnd - gPerfCountStart;
    if (gPerfOverhead < 0)
        gPerfOverhead = 0;
}

double MarkedSeconds()
{
    // Avoids dividing by zero when no frequency is set.
    if (gPerfFreq <= 0)
        return 0.0;
    return double(gPerfCountEnd - gPerfCountStart - gPerfOverhead) / double(gPerfFreq);
}

}  // namespace kv
