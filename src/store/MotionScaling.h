#pragma once
// Stored player positions and facings are scaled: the stored value is the
// value times the scene's factor (header dt015 for x, dt016 for y, dt017 for
// the facing) times a fixed multiplier of the program. Every writer and
// reader of stored player values (database rows, scene data file, scene
// thumbnails) uses these multipliers.
namespace kv {

inline constexpr double kMotionXMultiplier = 100.0;
inline constexpr double kMotionYMultiplier = 100.0;
inline constexpr double kMotionFacingMultiplier = 10.0;

// (factor x value) x multiplier, formed in double and kept in double: the
// stored column holds it as it is, so that unscaling it gives back the very
// single value that was written (a product rounded to single would lose the
// last bit of some values for some factors). A result beyond the single
// range raises an overflow error.
double ScaleMotionValue(float factor, double value, double multiplier);
// stored / (factor x multiplier); a zero divisor raises "Division by zero".
double UnscaleMotionValue(double stored, float factor, double multiplier);
// A stored facing back in whole degrees (rounded half to even, 16-bit).
short UnscaleMotionFacing(double stored, float factor);

}  // namespace kv
