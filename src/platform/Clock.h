#pragma once
// The clock and the random source, behind one seam so tests can fix them.
#include <QDateTime>
#include <functional>
#include <optional>

namespace kv {

// The current local date and time.
QDateTime Now();
// Tests: make Now() return what fn gives; an empty function restores the real clock.
void SetClockForTest(std::function<QDateTime()> fn);

// Milliseconds of a steady clock that never goes back (play clocks time
// with it); the start is arbitrary.
qint64 MonotonicMs();
// Tests: make MonotonicMs() return what fn gives; an empty function restores
// the real clock.
void SetMonotonicClockForTest(std::function<qint64()> fn);

// A uniform random number in [0, 1), the Rnd the random choices use.
double Rnd();
// Integer part of n * Rnd(): 0..n-1.
int RandomBelow(int n);
// Round-half-to-even of n * Rnd(): 0..n.
int RandomUpTo(int n);
// Reseed the generator (tests fix the seed for repeatable runs).
void SeedRandom(unsigned seed);
// Reseeds the generator from the clock, as a test run does before it draws.
// While a test holds the seed it leaves the generator alone, so a seeded run
// stays repeatable.
void Randomize();
// Tests: SeedRandom(seed) and hold it against Randomize; nullopt lets go.
void HoldRandomSeedForTest(std::optional<unsigned> seed);

}  // namespace kv
