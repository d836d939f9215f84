/*
 * Hands out time and random numbers through replaceable sources held in function-local statics,
 * each built on first use. Now and MonotonicMs ask the installed function first and otherwise read
 * the real clock. The random functions share one engine, so each draw moves the sequence on for
 * the next.
 */
#include "platform/Clock.h"

#include "platform/Text.h"

#include <QElapsedTimer>

#include <random>

namespace kv {

namespace {
std::function<QDateTime()>& clockFn()
{
    static std::function<QDateTime()> fn;
    return fn;
}
bool& seedHeld()
{
    static bool held = false;
    return held;
}
std::function<qint64()>& monotonicFn()
{
    static std::function<qint64()> fn;
    return fn;
}
std::mt19937& engine()
{
    static std::mt19937 e{std::random_device{}()};
    return e;
}
}  // namespace

QDateTime Now()
{
    if (clockFn())
        return clockFn()();
    return QDateTime::currentDateTime();
}

void SetClockForTest(std::function<QDateTime()> fn) { clockFn() = std::move(fn); }

qint64 MonotonicMs()
{
    if (monotonicFn())
        return monotonicFn()();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

void SetMonotonicClockForTest(std::function<qint64()> fn) { monotonicFn() = std::move(fn); }

double Rnd()
{
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(engine());
}

int RandomBelow(int n) { return static_cast<int>(IntPart(n * Rnd())); }
int RandomUpTo(int n) { return RoundToInt(n * Rnd()); }
void SeedRandom(unsigned seed) { engine().seed(seed); }

void Randomize()
{
    if (seedHeld())
        return;
    const QDateTime now = Now();
    // Seeds from Now(), so a clock fixed by a test gives a repeatable seed too.
    SeedRandom(static_cast<unsigned>(now.toMSecsSinceEpoch()));
}

void HoldRandomSeedForTest(std::optional<unsigned> seed)
{
    seedHeld() = seed.has_value();
    if (seed)
        SeedRandom(*seed);
}

}  // namespace kv
